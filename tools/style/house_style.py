#!/usr/bin/env python3
"""The house style, kept by tools: clang-format for the layout, clang-tidy for the checks.

  house_style.py format [--fix] BUILD_DIR   files of BUILD_DIR's compile_commands.json and the headers
                                            beside them; without --fix only reports and fails on a change
  house_style.py tidy BUILD_DIR             clang-tidy over every source the build compiles; fails on a finding

A clang-tidy run over the whole tree is slow, so a clean file is remembered (under ~/.cache/tessel-tidy): the
key is a hash of the contents of every file its last compile read, as ninja recorded them (the source and each
header), its compile command, .clang-tidy and the clang-tidy version. Whatever changes what a compile reads
changes one of those files or the command, so the key moves with it. Only files whose key is new are checked
again, and only clean results are kept, so a finding is reported on every run until it is mended. A file the
build holds no record of is checked every time.
"""

import argparse
import concurrent.futures
import functools
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The folders whose files the house style covers; generated files under build/ are not ours to style.
FOLDERS = ("src", "tests", "emulator", "hidraw", "tools", "bench")
# Headers of our folders in this clone only: the moc output under build/src/... is generated, not ours.
HEADER_FILTER = "^" + re.sub(r"([.\[\]()*+?^$|\\{}])", r"\\\1", str(ROOT)) + "/(" + "|".join(FOLDERS) + ")/"
CACHE = pathlib.Path(os.environ.get("XDG_CACHE_HOME", pathlib.Path.home() / ".cache")) / "tessel-tidy"
ROOT_BYTES = str(ROOT).encode()
# Part of every key: changed whenever the way keys are made changes, so entries made the old way stop counting.
KEY_SCHEME = b"reads"


def compiled_sources(build_dir):
    """(file, directory, arguments) of each compile command for a file of our folders."""
    with open(pathlib.Path(build_dir) / "compile_commands.json", encoding="utf-8") as commands:
        entries = json.load(commands)
    sources = []
    for entry in entries:
        path = pathlib.Path(entry["directory"], entry["file"]).resolve()
        try:
            relative = path.relative_to(ROOT)
        except ValueError:
            continue
        if relative.parts[0] not in FOLDERS:
            continue
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        sources.append((path, entry["directory"], arguments))
    return sources


def styled_files(build_dir):
    """The compiled sources and every header in their folders, sorted."""
    sources = {path for path, _, _ in compiled_sources(build_dir)}
    headers = set()
    for folder in {path.parent for path in sources}:
        headers.update(folder.glob("*.h"))
    return sorted(sources | headers)


def run_format(build_dir, fix):
    files = [str(path) for path in styled_files(build_dir)]
    command = ["clang-format", "-i"] if fix else ["clang-format", "--dry-run", "--Werror"]
    failed = False
    for start in range(0, len(files), 100):
        if subprocess.run(command + files[start:start + 100], cwd=ROOT).returncode != 0:
            failed = True
    if failed:
        print("house style: the layout differs from .clang-format; run `make format` to rewrite it", file=sys.stderr)
    return 1 if failed else 0


def tidy_version():
    return subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout


def recorded_reads(build_dir):
    """Each object file the build made -> the files its compile read, from ninja's record; only records ninja
    holds valid (made by the compile that wrote the object as it is now)."""
    listed = subprocess.run(["ninja", "-C", str(build_dir), "-t", "deps"], capture_output=True, text=True)
    reads = {}
    current = None
    for line in listed.stdout.splitlines() if listed.returncode == 0 else []:
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target, _, status = line.partition(": #deps")
            current = [] if status.endswith("(VALID)") else None
            if current is not None:
                reads[target] = current
        elif current is not None:
            current.append(line.strip())
    return reads


@functools.lru_cache(maxsize=None)
def content_digest(path):
    try:
        text = pathlib.Path(path).read_bytes()
    except OSError:
        return None
    return hashlib.sha256(text.replace(ROOT_BYTES, b"<root>")).hexdigest()


def object_file(arguments):
    return arguments[arguments.index("-o") + 1] if "-o" in arguments else None


def reads_key(source, config_key, reads):
    _, directory, arguments = source
    files = reads.get(object_file(arguments))
    if not files:
        return None
    # The clone's folder is taken out of the command, the paths and the texts (__FILE__ in the test macros,
    # folders given to the tests as definitions), so one clone's clean files count for the next.
    digest = hashlib.sha256(config_key + KEY_SCHEME)
    digest.update(" ".join(arguments).replace(str(ROOT), "<root>").encode())
    for name in files:
        full = os.path.normpath(os.path.join(directory, name))
        content = content_digest(full)
        if content is None:
            return None
        digest.update(full.replace(str(ROOT), "<root>").encode() + b"\0" + content.encode())
    return digest.hexdigest()


def check_one(source, build_dir, config_key, reads):
    path = source[0]
    key = reads_key(source, config_key, reads)
    if key is not None and (CACHE / key).exists():
        return path, True, ""
    result = subprocess.run(["clang-tidy", "--quiet", f"--header-filter={HEADER_FILTER}", "-p", str(build_dir),
                             str(path)], cwd=ROOT, capture_output=True, text=True)
    clean = result.returncode == 0 and ": warning:" not in result.stdout and ": error:" not in result.stdout
    if clean and key is not None:
        CACHE.mkdir(parents=True, exist_ok=True)
        (CACHE / key).touch()
    return path, clean, result.stdout + result.stderr


def run_tidy(build_dir, jobs):
    config_key = (ROOT / ".clang-tidy").read_bytes() + tidy_version().encode()
    sources = compiled_sources(build_dir)
    reads = recorded_reads(build_dir)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for done, (path, clean, output) in enumerate(pool.map(lambda s: check_one(s, build_dir, config_key, reads),
                                                              sources), start=1):
            if not clean:
                failed.append(path)
                print(output, end="")
            if done % 50 == 0:
                print(f"house style: clang-tidy {done} of {len(sources)} files", file=sys.stderr, flush=True)
    print(f"house style: clang-tidy checked {len(sources)} files, {len(failed)} with findings", file=sys.stderr)
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tool", choices=("format", "tidy"))
    parser.add_argument("build_dir")
    parser.add_argument("--fix", action="store_true", help="format: rewrite the files instead of checking them")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    options = parser.parse_args()
    build_dir = pathlib.Path(options.build_dir).resolve()
    if options.tool == "format":
        return run_format(build_dir, options.fix)
    return run_tidy(build_dir, options.jobs)


if __name__ == "__main__":
    sys.exit(main())
