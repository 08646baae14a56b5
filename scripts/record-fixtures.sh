#!/usr/bin/env bash
# Records the kept sessions again: tests/sessions/NAME.hprec from
# tests/sessions/NAME.script, played headless against a development server
# with a fixed seed. Run it after a change of the screens; ./check replays them.
#   scripts/record-fixtures.sh [NAME...]     (default: every script there)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${HP_BIN:-build/default}
[ -x "$BIN/harlowpine" ] && [ -x "$BIN/harlowpine-devserver" ] || {
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target harlowpine harlowpine-devserver
}
DIR=tests/sessions
NAMES=("$@")
[ ${#NAMES[@]} -gt 0 ] || NAMES=($(cd "$DIR" && ls *.script | sed 's/\.script$//'))
WORK=$(mktemp -d)
SERVER=
cleanup() { [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
for name in "${NAMES[@]}"; do
  PORTS="$WORK/$name.ports"
  "$BIN/harlowpine-devserver" --port 0 --ports-file "$PORTS" --deal --seed 5 --think 0.1 --hand-pause 1 \
    --bonus WELCOME=50000 >"$WORK/$name.devserver.log" 2>&1 &
  SERVER=$!
  for _ in $(seq 200); do grep -q '^ready' "$PORTS" 2>/dev/null && break; sleep 0.05; done
  port() { awk -v k="$1" '$1 == k {print $2}' "$PORTS"; }
  # A fresh data folder: no prefs of the one who records.
  mkdir -p "$WORK/$name.data"
  start=$(date +%s.%N)
  (cd "$WORK" && HARLOWPINE_DATA_DIR="$WORK/$name.data" "$OLDPWD/$BIN/harlowpine" --headless \
    --server "127.0.0.1:$(port first)" --graph "http://127.0.0.1:$(port http)" \
    --topup "http://127.0.0.1:$(port http)" --web "127.0.0.1:$(port web)" \
    --envelope "127.0.0.1:$(port envelope)" --script "$OLDPWD/$DIR/$name.script" \
    --record "$OLDPWD/$DIR/$name.hprec" >"$WORK/$name.out" 2>"$WORK/$name.err") || {
    echo "$name: the client failed:" >&2
    tail -20 "$WORK/$name.err" >&2
    exit 1
  }
  end=$(date +%s.%N)
  kill "$SERVER" 2>/dev/null || true
  wait "$SERVER" 2>/dev/null || true
  SERVER=
  bytes=$(stat -c %s "$DIR/$name.hprec")
  awk -v n="$name" -v b="$bytes" -v s="$start" -v e="$end" \
    'BEGIN { printf "%s: %d bytes for %.1f s of play (%.0f bytes a minute)\n", n, b, e - s, b * 60 / (e - s) }'
done
