#!/usr/bin/env bash
# Helpers for the benchmark scripts (source it). Figures come from /proc.
# HP_BIN: folder of the built programs (default build/default of this clone).
# BENCH_OUT: scratch folder for logs and homes (default /tmp/harlowpine-bench).

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
HP_BIN=${HP_BIN:-$BENCH_ROOT/build/default}
BENCH_OUT=${BENCH_OUT:-/tmp/harlowpine-bench}
mkdir -p "$BENCH_OUT"

# On-CPU time of every live thread of a process, in nanoseconds.
sched_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status 2>/dev/null; }
anon_kb() { awk '/^RssAnon/ {print $2}' /proc/"$1"/status 2>/dev/null; }
threads_of() { awk '/^Threads/ {print $2}' /proc/"$1"/status 2>/dev/null; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# Stops a process we started: TERM, then KILL after 5 s.
stop_pid() {
  local p=$1 t=0
  kill "$p" 2>/dev/null || return 0
  while kill -0 "$p" 2>/dev/null && [ $t -lt 100 ]; do sleep 0.05; t=$((t + 1)); done
  kill -0 "$p" 2>/dev/null && kill -9 "$p" 2>/dev/null
  wait "$p" 2>/dev/null
  return 0
}

# Needs the built programs.
need_build() {
  for b in harlowpine harlowpine-devserver; do
    if [ ! -x "$HP_BIN/$b" ]; then
      echo "missing $HP_BIN/$b: build first (cmake --preset default && cmake --build --preset default)" >&2
      exit 2
    fi
  done
}

# start_devserver NAME [options...]: a devserver on free ports; sets DS_PID,
# DS_FIRST (the first server's port) and DS_HTTP.
start_devserver() {
  local name=$1
  shift
  local ports="$BENCH_OUT/$name.ports"
  rm -f "$ports"
  "$HP_BIN/harlowpine-devserver" --port 0 --ports-file "$ports" "$@" >"$BENCH_OUT/$name.out" 2>"$BENCH_OUT/$name.err" &
  DS_PID=$!
  for _ in $(seq 200); do grep -q '^ready' "$ports" 2>/dev/null && break; sleep 0.05; done
  if ! grep -q '^ready' "$ports" 2>/dev/null; then
    echo "devserver did not start (see $BENCH_OUT/$name.err)" >&2
    exit 1
  fi
  DS_FIRST=$(awk '/^first / {print $2}' "$ports")
  DS_HTTP=$(awk '/^http / {print $2}' "$ports")
}

# write_sit_head FILE: a driver script that signs in as a guest, opens the
# room list of the first class, takes the third room (six bots), sits and
# prints the state (the scripts wait for it).
write_sit_head() {
  { cat "$BENCH_ROOT/bench/sit.script"; echo state; } >"$1"
}

# write_sit_script FILE SECONDS: sits (above), stays SECONDS, prints the
# draw counters and quits.
write_sit_script() {
  write_sit_head "$1"
  printf 'wait %s\nstats\nquit\n' "$2" >>"$1"
}

# start_client NAME MODE SCRIPT [options...]: MODE headless or windowed (on
# $DISPLAY); sets CLIENT_PID. Output goes to $BENCH_OUT/NAME.out and .err.
start_client() {
  local name=$1 mode=$2 script=$3
  shift 3
  local home="$BENCH_OUT/home_$name"
  rm -rf "$home"
  mkdir -p "$home"
  if [ "$mode" = headless ]; then
    (cd "$BENCH_OUT" && exec env -u DISPLAY HOME="$home" "$HP_BIN/harlowpine" --server "127.0.0.1:$DS_FIRST" \
      --graph "http://127.0.0.1:$DS_HTTP" --headless --script "$script" "$@" \
      >"$BENCH_OUT/$name.out" 2>"$BENCH_OUT/$name.err") &
  else
    (cd "$BENCH_OUT" && exec env HOME="$home" "$HP_BIN/harlowpine" --server "127.0.0.1:$DS_FIRST" \
      --graph "http://127.0.0.1:$DS_HTTP" --script "$script" "$@" \
      >"$BENCH_OUT/$name.out" 2>"$BENCH_OUT/$name.err") &
  fi
  CLIENT_PID=$!
}

# wait_seated NAME: until the client's state dump shows it at the table (30 s).
wait_seated() {
  for _ in $(seq 300); do
    grep -q '"GameManager"' "$BENCH_OUT/$1.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "$1 did not sit down (see $BENCH_OUT/$1.out and .err)" >&2
  return 1
}

# start_xvfb: a private Xvfb on a free display number unless DISPLAY is set
# and BENCH_XVFB is not 1; sets DISPLAY and XVFB_PID (empty when not ours).
start_xvfb() {
  XVFB_PID=
  if [ -n "${DISPLAY:-}" ] && [ "${BENCH_XVFB:-0}" != 1 ]; then return 0; fi
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (apt-get install xvfb)" >&2
    exit 2
  fi
  local n
  for n in $(seq 140 190); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
    Xvfb :$n -screen 0 "${BENCH_SCREEN:-2560x720x24}" -nolisten tcp >"$BENCH_OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.05; done
    if kill -0 $XVFB_PID 2>/dev/null; then
      export DISPLAY=:$n
      return 0
    fi
  done
  echo "could not start Xvfb" >&2
  exit 1
}

# median of the numbers on stdin
median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.12g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
