#!/usr/bin/env bash
# Warm start and idle of the client at the start screen, windowed, beside
# PokerTH (when installed) in the same run, on the same Xvfb, interleaved.
# Per run: the time from launch to the window shown and to its first drawn
# content (bench/winwatch.c: the window's pixels first differ from what was
# on screen before), the client's own "start: first frame" log line, RSS 5 s
# later, then CPU (on-CPU time of all threads) and wake-ups (context switches
# of all threads, and of the main thread) over 10 s idle. Then min / median /
# max of each and the targets: first drawn content at most half PokerTH's,
# idle CPU at most PokerTH's, under 5 wake-ups a second.
# usage: bench/start_idle.sh [ROUNDS]   (default 6; each round starts both)
# Starts its own Xvfb unless DISPLAY is set (BENCH_XVFB=1 forces one).
set -u
. "$(dirname "$0")/lib.sh"
need_build
ROUNDS=${1:-6}
PT_BIN=${POKERTH:-/usr/games/pokerth}
command -v cc >/dev/null || { echo "cc is not installed" >&2; exit 2; }
start_xvfb
WW="$BENCH_OUT/winwatch"
if [ ! -x "$WW" ] || [ "$BENCH_ROOT/bench/winwatch.c" -nt "$WW" ]; then
  cc -O2 -o "$WW" "$BENCH_ROOT/bench/winwatch.c" -lX11 || { echo "cannot build winwatch (libx11-dev)" >&2; exit 2; }
fi
cleanup() {
  stop_pid "$DS_PID"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID"
}
trap cleanup EXIT
start_devserver start_ds
wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt/ {s += $2} END {print s + 0}'; }
wakes_main() { awk '/^(non)?voluntary_ctxt/ {s += $2} END {print s + 0}' /proc/"$1"/task/"$1"/status 2>/dev/null; }
results="$BENCH_OUT/start_idle.txt"
: >"$results"
one() { # LABEL APP (pokerth|harlowpine): one line of figures to $results
  local label=$1 app=$2 out pid home="$BENCH_OUT/home_$1"
  if [ "$app" = pokerth ]; then
    # A PokerTH killed while writing its settings may not start again from
    # them: each run starts from the warm-up's.
    rm -rf "$home" && cp -a "$BENCH_OUT/home_pokerth" "$home"
    out=$(cd "$BENCH_OUT" && HOME="$home" "$WW" 'PokerTH' 30 "$PT_BIN" 2>"$BENCH_OUT/$label.err")
  else
    rm -rf "$home" && mkdir -p "$home"
    out=$(cd "$BENCH_OUT" && HOME="$home" "$WW" '^[Hh]arlowpine$' 30 "$HP_BIN/harlowpine" \
      --server "127.0.0.1:$DS_FIRST" --graph "http://127.0.0.1:$DS_HTTP" 2>"$BENCH_OUT/$label.err")
  fi
  pid=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$out")
  local drawn map
  drawn=$(sed -n 's/.*drawn_ms=\(-*[0-9]*\).*/\1/p' <<<"$out")
  map=$(sed -n 's/.*map_ms=\(-*[0-9]*\).*/\1/p' <<<"$out")
  sleep 5
  local ff rss n0 w0 m0 n1 w1 m1
  ff=$(sed -n 's/.*start: first frame \([0-9]*\)ms.*/\1/p' "$BENCH_OUT/$label.err" | head -1)
  rss=$(rss_kb "$pid")
  n0=$(sched_ns "$pid") w0=$(wakes "$pid") m0=$(wakes_main "$pid")
  sleep 10
  n1=$(sched_ns "$pid") w1=$(wakes "$pid") m1=$(wakes_main "$pid")
  if [ -z "$pid" ] || [ "${drawn:--1}" -lt 0 ]; then
    echo "$label: $app did not show its window (see $BENCH_OUT/$label.err)" >&2
  else
    echo "$app $map $drawn ${ff:--} ${rss:-0} $(((n1 - n0) / 1000)) $((w1 - w0)) $((m1 - m0))" >>"$results"
  fi
  [ -n "$pid" ] && stop_pid "$pid"
  sleep 1
}
# The first runs write the programs' settings and warm the page cache: not counted.
have_pt=0
if [ -x "$PT_BIN" ]; then
  have_pt=1
  rm -rf "$BENCH_OUT/home_pokerth" && mkdir -p "$BENCH_OUT/home_pokerth"
  out=$(cd "$BENCH_OUT" && HOME="$BENCH_OUT/home_pokerth" "$WW" 'PokerTH' 30 "$PT_BIN" 2>/dev/null)
  sleep 3
  stop_pid "$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$out")"
else
  echo "PokerTH is not installed ($PT_BIN): harlowpine alone, no ratios"
fi
one warmup harlowpine && : >"$results"
for ((i = 1; i <= ROUNDS; i++)); do
  if ((have_pt && i % 2)); then
    one "p$i" pokerth; one "h$i" harlowpine
  elif ((have_pt)); then
    one "h$i" harlowpine; one "p$i" pokerth
  else
    one "h$i" harlowpine
  fi
done
figs() { # APP COLUMN -> "min median max"
  local v
  v=$(awk -v a="$1" -v c="$2" '$1 == a && $c != "-" {print $c}' "$results" | sort -n)
  [ -z "$v" ] && { echo "- - -"; return; }
  echo "$(head -1 <<<"$v") $(median <<<"$v") $(tail -1 <<<"$v")"
}
# Columns of $results: app, window shown (ms), first drawn (ms), own log's
# first frame (ms), RSS (kB), idle CPU over 10 s (us), wake-ups over 10 s
# (all threads, main thread).
echo
printf '%-44s %-28s %s\n' "figure (min / median / max)" "harlowpine" "PokerTH"
row() { # LABEL COLUMN SCALE
  read -r a b c < <(figs harlowpine "$2")
  read -r d e f < <(figs pokerth "$2")
  awk -v l="$1" -v s="$3" -v a="$a" -v b="$b" -v c="$c" -v d="$d" -v e="$e" -v f="$f" '
    function v(x) { return x == "-" ? "-" : sprintf("%.1f", x * s) }
    BEGIN { printf "%-44s %-28s %s\n", l, v(a) " / " v(b) " / " v(c), v(d) " / " v(e) " / " v(f) }'
}
row "window shown after launch (ms)" 2 1
row "first drawn content after launch (ms)" 3 1
row "own log: start: first frame (ms)" 4 1
row "RSS 5 s after launch (MiB)" 5 0.0009765625
row "idle CPU per 10 s at the start screen (ms)" 6 0.001
row "wake-ups per second idle, whole process" 7 0.1
row "wake-ups per second idle, main thread" 8 0.1
echo
med() { figs "$1" "$2" | awk '{print $2}'; }
awk -v hd="$(med harlowpine 3)" -v pd="$(med pokerth 3)" -v hc="$(med harlowpine 6)" -v pc="$(med pokerth 6)" \
  -v hw="$(med harlowpine 7)" '
  function ok(c) { return c ? "met" : "NOT MET" }
  BEGIN {
    if (pd != "-" && pd > 0) printf "first drawn content: %.2f x PokerTH'"'"'s (medians)   target <= 0.5   %s\n", hd / pd, ok(hd / pd <= 0.5)
    if (pc != "-") printf "idle CPU per 10 s: %.1f ms against PokerTH'"'"'s %.1f ms   target <= PokerTH'"'"'s   %s\n", hc / 1000, pc / 1000, ok(hc <= pc)
    if (hw != "-") printf "wake-ups idle: %.1f a second   target < 5   %s\n", hw / 10, ok(hw / 10 < 5)
  }'
