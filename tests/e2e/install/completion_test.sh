#!/bin/bash
# completion_test.sh COMPLETION_SCRIPT TESSELCTL
#
# The bash completion offers what tesselctl itself says it takes: every command `tesselctl --help` lists,
# every option each command's --help lists, profile numbers for `profile`, profile files where a command
# reads one.
set -u
completion=$1
tesselctl=$2
failures=0

# shellcheck source=/dev/null
source "$completion"

# The words offered for the last of the given words, sorted, one a line.
offered() {
    COMP_WORDS=(tesselctl "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _tesselctl tesselctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect_same() {
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL %s\n  expected: %s\n  offered:  %s\n' "$1" "$(echo $2)" "$(echo $3)"
        failures=$((failures + 1))
    fi
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# tesselctl runs without the user's own files.
export HOME="$folder" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" XDG_STATE_HOME="$folder/state" \
    XDG_CACHE_HOME="$folder/cache" XDG_RUNTIME_DIR="$folder"

overview=$("$tesselctl" --help) || { echo "FAIL tesselctl --help"; exit 1; }
commands=$(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p' <<<"$overview" | sort)
[[ -n $commands ]] || { echo "FAIL tesselctl --help lists no commands"; exit 1; }
expect_same "the commands" "$(printf '%s\n' $commands --help | sort)" "$(offered '')"

for command in $commands; do
    help=$("$tesselctl" "$command" --help) || { echo "FAIL tesselctl $command --help"; failures=$((failures + 1)); }
    options=$( (grep -o '^  --*[a-z][a-z-]*' <<<"$help" | tr -d ' '; echo --help) | sort -u)
    expect_same "options of $command" "$options" "$(offered "$command" -)"
done

expect_same "profile numbers and name" "$(printf '%s\n' 0 1 2 name)" "$(offered profile '')"
expect_same "one profile number only" "" "$(offered profile 1 '')"
expect_same "the profile to name" "$(printf '%s\n' 0 1 2)" "$(offered profile name '')"
expect_same "nothing for the name itself" "" "$(offered profile name 1 '')"

mkdir "$folder/files" && cd "$folder/files" || exit 1
mkdir backups
touch keyboard.tsp notes.txt
for command in import validate show; do
    expect_same "files $command reads" "$(printf '%s\n' backups keyboard.tsp)" "$(offered "$command" '')"
done
expect_same "files export may write" "$(printf '%s\n' backups keyboard.tsp notes.txt)" "$(offered export '')"
touch keyboard.json
expect_same "documents restore reads" "$(printf '%s\n' backups keyboard.json)" "$(offered restore '')"
expect_same "documents --file names" "$(printf '%s\n' backups keyboard.json)" "$(offered keys set --file '')"

[[ $failures -eq 0 ]] && echo "completion offers what tesselctl takes"
exit $((failures > 0))
