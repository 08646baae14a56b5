#!/usr/bin/env bash
# The web client's figures beside their targets: the bytes the page loads
# (gzip), page load to the first drawn frame in headless Chromium (warm) beside
# the native client's start, and CPU per 30 s at a full dealt table in Chromium
# beside the native clients in the same run (see bench/web.py).
# usage: bench/web.sh [--windows N] [--window SECONDS] [--reloads N]
# Needs the default and the web build (cmake --preset web && cmake --build --preset web);
# starts its own Xvfb for the windowed native client unless DISPLAY is set.
set -u
. "$(dirname "$0")/lib.sh"
need_build
exec /usr/bin/python3 "$BENCH_ROOT/bench/web.py" --bin "$HP_BIN" "$@"
