#!/usr/bin/env python3
"""Runs clang-tidy with the checks in .clang-tidy on the project's sources
(src, devserver, tools, tests, bench), one process per core, and fails on any
finding.

It reads the compile database of the tidy preset, which compiles every source
on its own (no unity batches, no precompiled header), so each file must also
include what it uses; it only configures, clang-tidy needs no build. A source
that passed is not checked again while its preprocessed text, its compile
command, .clang-tidy and clang-tidy stay the same. The marks are kept outside the
clone (${XDG_CACHE_HOME:-~/.cache}/harlowpine/tidy-passed) and their keys leave the
clone's own path out, so a fresh clone reuses what an earlier one passed.

    scripts/tidy.py                 every source
    scripts/tidy.py src/engine/     the sources whose path (from the top) matches
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "tidy")
PASSED = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "harlowpine",
                      "tidy-passed")
SOURCES = re.compile(r"(src|devserver|tools|tests|bench)/")
FINDING = re.compile(r"^(.+?):(\d+):(\d+): (warning|error): (.*)$")
# A header seen through a layer's include root is the same file in src/.
LAYER_ROOT = re.compile(re.escape(os.path.join(BUILD, "layers")) + r"/[^/]+/")


def preprocessed_key(entry, salt):
    """A hash of everything clang-tidy's verdict on this source depends on, or
    None when the source does not preprocess (clang-tidy then says why)."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    cpp = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c":
            cpp.append(a)
    run = subprocess.run(cpp + ["-E"], cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return None
    h = hashlib.sha256(salt)
    # The clone's path is in the arguments and in the preprocessor's line
    # markers; without it the key is the same in every clone.
    h.update(" ".join(args).replace(ROOT, "@").encode())
    h.update(run.stdout.replace(ROOT.encode(), b"@"))
    return h.hexdigest()


def check(entry, salt):
    key = preprocessed_key(entry, salt)
    mark = os.path.join(PASSED, key) if key else None
    if mark and os.path.exists(mark):
        return entry["file"], True, []
    run = subprocess.run(["clang-tidy", "-p", BUILD, "--quiet", entry["file"]], capture_output=True, text=True)
    lines = (run.stdout + run.stderr).splitlines()
    findings = [LAYER_ROOT.sub("src/", l) for l in lines if FINDING.match(l)]
    if run.returncode == 0 and not findings:
        if mark:
            open(mark, "w").close()
        return entry["file"], False, []
    return entry["file"], False, findings or lines[-20:] or [f"{entry['file']}: clang-tidy exited {run.returncode}"]


def main():
    if not shutil.which("clang-tidy"):
        sys.exit("tidy: clang-tidy is not installed (scripts/install-deps.sh installs it)")
    only = re.compile(sys.argv[1]) if len(sys.argv) > 1 else None
    subprocess.run(["cmake", "--preset", "tidy"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    os.makedirs(PASSED, exist_ok=True)
    with open(os.path.join(BUILD, "compile_commands.json")) as f:
        entries = json.load(f)
    chosen = []
    for e in entries:
        rel = os.path.relpath(os.path.join(e["directory"], e["file"]), ROOT)
        if SOURCES.match(rel) and (only is None or only.search(rel)):
            chosen.append(e)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
        salt = version + f.read()

    start = time.monotonic()
    findings = set()
    skipped = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0)) or 2) as pool:
        for _, cached, found in pool.map(lambda e: check(e, salt), chosen):
            skipped += cached
            findings.update(found)
    spent = time.monotonic() - start
    summary = f"{len(chosen)} sources, {skipped} unchanged since they passed, {spent:.0f} s"
    if findings:
        for line in sorted(findings):
            print(line.replace(ROOT + "/", ""))
        sys.exit(f"tidy: {len(findings)} findings ({summary})")
    print(f"tidy: no findings ({summary})")


if __name__ == "__main__":
    main()
