#!/usr/bin/env python3
"""The house style, kept by tools: clang-format for the layout, clang-tidy for the checks.

  house_style.py format [--fix] BUILD_DIR   files of BUILD_DIR's compile_commands.json and the headers
                                            beside them; without --fix only reports and fails on a change
  house_style.py tidy BUILD_DIR             clang-tidy over every source the build compiles; fails on a finding

A clang-tidy run over the whole tree is slow, so a clean file is remembered (under ~/.cache/tessel-tidy): the
key is a hash of its preprocessed text with its comments (every header it includes, as the build sees them),
its compile command, .clang-tidy and the clang-tidy version. Only files whose key is new are checked again, and only
clean results are kept, so a finding is reported on every run until it is mended.
"""

import argparse
import concurrent.futures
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


def preprocess_command(arguments):
    """The compile command changed to write the preprocessed text to stdout."""
    command = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-c", "-MD", "-MMD") or argument.startswith("-fsanitize"):
            continue
        command.append(argument)
    # Comments stay, so a NOLINT taken away counts as a change; line markers go, as they name the clone's
    # folder.
    return command + ["-E", "-P", "-C", "-o", "-"]


def tidy_version():
    return subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout


def check_one(source, build_dir, config_key):
    path, directory, arguments = source
    preprocessed = subprocess.run(preprocess_command(arguments), cwd=directory, capture_output=True)
    key = None
    if preprocessed.returncode == 0:
        digest = hashlib.sha256(config_key)
        # The clone's folder is taken out of the command and of the text (__FILE__ in the test macros, folders
        # given to the tests as definitions), so one clone's clean files count for the next.
        digest.update(" ".join(arguments).replace(str(ROOT), "<root>").encode())
        digest.update(preprocessed.stdout.replace(str(ROOT).encode(), b"<root>"))
        key = digest.hexdigest()
        if (CACHE / key).exists():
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
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for done, (path, clean, output) in enumerate(pool.map(lambda s: check_one(s, build_dir, config_key),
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
