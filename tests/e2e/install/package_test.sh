#!/bin/sh
# package_test.sh CPACK BUILD_DIR APP_ID
#
# The Debian package made from this build tree, as a user gets it: its control fields and file list read
# with dpkg-deb, its desktop entry and metadata validated, its icons and manual pages in place, and the
# programs unpacked with dpkg -x run from there against an emulated keyboard started from there too.
#
# The package is made from the build tree the test runs in (debug or ASan), not from the release tree that
# `make package` uses: the test checks the install rules and the package description, which are the same
# in every tree, and it must not depend on a second build being present and up to date.
set -u
cpack=$1
build=$2
app_id=$3
failures=0

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
emulator_pid=
cleanup() {
    [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The programs run here must not see the user's own settings or keyboard.
for folder in home config data state cache runtime; do
    mkdir -p "$work/$folder" && chmod 700 "$work/$folder"
done
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export TX90_EMU_SOCKET="$work/emu.sock"

started=$(date +%s)
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL cpack"
    exit 1
fi
echo "cpack took $(($(date +%s) - started)) s"
set -- "$work"/package/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL expected one .deb, found: $*"; exit 1; }
deb=$1

# Control fields: the dependencies come from the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
depended_on=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins; do
    echo "$depended_on" | grep -Fqx "$package" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tessel ] || fail "package name"

# The file list: the program's folder, the command links, the desktop's files. Everything owned by root.
list=$(dpkg-deb -c "$deb")
echo "$list" | grep -qv ' root/root ' && fail "files not owned by root: $(echo "$list" | grep -v ' root/root ')"
in_list() {
    echo "$list" | grep -q "^$1 .* \./$2$" || fail "not in the package as $1: $2"
}
for program in tessel tesselctl tx90-emu tx90-update; do
    in_list -rwxr-xr-x "usr/lib/tessel/$program"
    in_list lrwxrwxrwx "usr/bin/$program -> \.\./lib/tessel/$program"
    in_list -rw-r--r-- "usr/share/man/man1/$program\.1\.gz"
done
for file in libKorvid.so libKorvidHidraw.so hid.conf Lang0409.ini Help/index.html Skins/Main.ini Skins/Composite.ini Skins/Profile.ini \
            kwin/focus-reports.js; do
    in_list -rw-r--r-- "usr/lib/tessel/$file"
done
in_list -rw-r--r-- "usr/share/applications/$app_id\.desktop"
in_list -rw-r--r-- "usr/share/metainfo/$app_id\.metainfo\.xml"
in_list -rw-r--r-- "usr/share/icons/hicolor/scalable/apps/$app_id\.svg"
in_list -rw-r--r-- "usr/share/bash-completion/completions/tesselctl"
for uuid in focus-reports@tessel\.example\.org focus-reports-legacy@tessel\.example\.org; do
    in_list -rw-r--r-- "usr/share/gnome-shell/extensions/$uuid/extension\.js"
    in_list -rw-r--r-- "usr/share/gnome-shell/extensions/$uuid/metadata\.json"
done

root="$work/root"
dpkg -x "$deb" "$root" || { echo "FAIL dpkg -x"; exit 1; }
share="$root/usr/share"

desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --strict "$share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "metadata: $(cat "$work/appstream.log")"

# Each icon is a PNG of its folder's size: width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    read -r width height <<EOF
$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
EOF
    [ "${width:-}" = "$size" ] && [ "${height:-}" = "$size" ] || fail "icon $icon is ${width:-?}x${height:-?}"
done

# Manual pages: made from the programs' help, with the synopsis and tesselctl's command reference.
for program in tessel tesselctl tx90-emu tx90-update; do
    page=$(gzip -dc "$share/man/man1/$program.1.gz")
    echo "$page" | grep -q '^\.SH SYNOPSIS' || fail "$program.1 has no synopsis"
    echo "$page" | grep -q "^$program \\\\- " || fail "$program.1 has no name line"
done
for command in status profile export import validate show; do
    gzip -dc "$share/man/man1/tesselctl.1.gz" | grep -q "^\.SS \"tesselctl $command" ||
        fail "tesselctl.1 does not describe $command"
done

# The unpacked programs run from the package's folders, reached through the command links.
bin="$root/usr/bin"
"$bin/tesselctl" --help | grep -q '^usage: tesselctl' || fail "tesselctl --help"
"$bin/tessel" --help | grep -q '^usage: tessel' || fail "tessel --help"

"$bin/tx90-emu" serve --socket "$TX90_EMU_SOCKET" >"$work/emu.log" 2>&1 &
emulator_pid=$!
tries=0
until "$bin/tx90-emu" dump >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 "$emulator_pid" 2>/dev/null; then
        cat "$work/emu.log"
        echo "FAIL the unpacked emulator does not answer"
        exit 1
    fi
    sleep 0.05
done
status=$("$bin/tesselctl" status 2>&1)
code=$?
[ $code -eq 0 ] || fail "tesselctl status exited $code: $status"
echo "$status" | grep -q '^Keyboard: *present' || fail "tesselctl status: $status"
"$bin/tx90-emu" quit >/dev/null 2>&1 || fail "tx90-emu quit"
wait "$emulator_pid"
emulator_pid=

[ $failures -eq 0 ] && echo "the package holds the program and runs"
exit $((failures > 0))
