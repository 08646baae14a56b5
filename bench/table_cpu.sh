#!/usr/bin/env bash
# CPU of the client at a full dealt table, windowed and headless, beside
# PokerTH (when installed) playing a local game against nine computer players
# in the same run, on the same Xvfb.
# usage: bench/table_cpu.sh [WINDOWS] [SECONDS]   (default 6 windows of 30 s)
# The table: devserver --deal, room 3 of the first class (six bots), the
# measured windowed client, the measured headless one and a headless filler.
# The clients do not act: the server's turn timer checks or folds for them.
# Per window: CPU (on-CPU time of all threads, from schedstat) of each; then
# min / median / max, frames, regions and pixels drawn per 30 s, and the
# targets (no more than half PokerTH's CPU windowed, a third headless). The
# filler counts the pixels that really changed on its screen (the driver's
# count-changes): its redrawn pixels against them, and the floor for a
# software-drawn client: what a memcpy of those bytes costs on this machine
# (bench_MemcpyFloor), with the clients' CPU as a multiple of it. Extra client options (for example
# --renderer software) in HP_CLIENT_OPTIONS. Starts its own Xvfb unless
# DISPLAY is set (BENCH_XVFB=1 forces one).
set -u
. "$(dirname "$0")/lib.sh"
need_build
NW=${1:-6}
SEC=${2:-30}
read -r -a OPTS <<<"${HP_CLIENT_OPTIONS:-}"
for t in xdotool; do command -v $t >/dev/null || { echo "$t is not installed" >&2; exit 2; }; done
start_xvfb
PT=
PT_BIN=${POKERTH:-/usr/games/pokerth}
PIDS=()
cleanup() {
  [ -n "${PILOT:-}" ] && stop_pid "$PILOT"
  [ -n "$PT" ] && stop_pid "$PT"
  for p in "${PIDS[@]}"; do stop_pid "$p"; done
  stop_pid "$DS_PID"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID"
}
trap cleanup EXIT

# The driver prints the draw counters on `stats`; a script that asks every
# SECONDS lets the windows be matched with them.
script="$BENCH_OUT/sit_cpu.script"
write_sit_head "$script"
{
  for ((i = 0; i < NW * SEC / 5 + 30; i++)); do printf 'stats\nwait 5\n'; done
  echo quit
} >>"$script"

# The filler also counts what changes on its screen.
fscript="$BENCH_OUT/sit_cpu_count.script"
write_sit_head "$fscript"
{
  echo count-changes
  for ((i = 0; i < NW * SEC / 5 + 30; i++)); do printf 'stats\nwait 5\n'; done
  echo quit
} >>"$fscript"

start_devserver cpu_ds --deal --starting-chips 500000
start_client cpu_hw windowed "$script" "${OPTS[@]+"${OPTS[@]}"}"
HW=$CLIENT_PID; PIDS+=($HW)
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name '^[Hh]arlowpine$' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.05
done
# PokerTH's table takes the left 1280 pixels.
[ -n "${wid:-}" ] && xdotool windowmove "$wid" 1280 0
wait_seated cpu_hw || exit 1
start_client cpu_hl headless "$script"
HL=$CLIENT_PID; PIDS+=($HL)
wait_seated cpu_hl || exit 1
start_client cpu_hf headless "$fscript"
PIDS+=($CLIENT_PID)

# PokerTH: a local game of ten, our seat on auto check/fold, and a helper
# that presses Fold whenever it shows (the clicks suit PokerTH 1.1.2 at its
# default window size at 0,0 of an unmanaged screen).
start_pokerth() {
  [ -x "$PT_BIN" ] || return 1
  local home="$BENCH_OUT/home_pokerth"
  mkdir -p "$home"
  win() { for _ in $(seq 600); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.05; done; return 1; }
  (cd "$BENCH_OUT" && exec env HOME="$home" "$PT_BIN" >"$BENCH_OUT/pokerth.log" 2>&1) &
  PT=$!
  win 'PokerTH 1.1.2' || return 1
  sleep 1
  xdotool mousemove 225 94 click 1 # Start Local Game
  win 'Start Local Game' || return 1
  sleep 0.5
  xdotool mousemove 197 262 click 1 # OK: ten players
  win 'Open-Source Texas Holdem' || return 1
  sleep 1
  xdotool mousemove 835 425 click 1 # the Away tab
  xdotool mousemove 784 480 click 1 # Auto-Check / Auto-Fold
  (
    for ((i = 0; i < NW * SEC + 300; i++)); do
      # The Fold button's caption shows (bright green) only on our turn.
      if command -v import >/dev/null; then
        g=$(import -window root -crop 60x16+481+559 +repage txt:- 2>/dev/null |
          awk -F'[(,)]' 'NR > 1 {g = $4 + 0; if (g > m) m = g} END {print m + 0}')
        [ "${g:-0}" -gt 30000 ] && xdotool mousemove 511 567 click 1
      fi
      sleep 1
    done
  ) &
  PILOT=$!
  return 0
}
if start_pokerth; then
  echo "PokerTH $PT_BIN: local game of ten against the computer"
else
  echo "PokerTH not available ($PT_BIN): its column stays empty"
  [ -n "$PT" ] && stop_pid "$PT"
  PT=
fi
for _ in $(seq 300); do grep -q ROOMSTART "$BENCH_OUT/cpu_hl.err" && break; sleep 0.1; done
sleep 5

# The draw counters of a client's last `stats` line: frames regions pixels changed.
last_stats() { grep '^{"frames":' "$BENCH_OUT/$1.out" | tail -1 | tr -c '0-9\n' ' ' | awk '{print $1, $2, $3, $5}'; }
echo "window  pokerth_ms  windowed_ms  headless_ms  hands  windowed_frames/regions/pixels  headless_frames"
rows="$BENCH_OUT/cpu_rows.txt"
: >"$rows"
for ((w = 1; w <= NW; w++)); do
  h0=$(grep -c ROOMSTART "$BENCH_OUT/cpu_hl.err")
  read -r f0 r0 p0 _ < <(last_stats cpu_hw)
  read -r g0 _ _ _ < <(last_stats cpu_hl)
  read -r _ _ q0 c0 < <(last_stats cpu_hf)
  pt0=0
  [ -n "$PT" ] && pt0=$(sched_ns $PT)
  hw0=$(sched_ns $HW) hl0=$(sched_ns $HL)
  sleep "$SEC"
  pt1=0
  [ -n "$PT" ] && pt1=$(sched_ns $PT)
  hw1=$(sched_ns $HW) hl1=$(sched_ns $HL)
  read -r f1 r1 p1 _ < <(last_stats cpu_hw)
  read -r g1 _ _ _ < <(last_stats cpu_hl)
  read -r _ _ q1 c1 < <(last_stats cpu_hf)
  h1=$(grep -c ROOMSTART "$BENCH_OUT/cpu_hl.err")
  pt=$(((pt1 - pt0) / 1000000)) hw=$(((hw1 - hw0) / 1000000)) hl=$(((hl1 - hl0) / 1000000))
  [ -z "$PT" ] && pt=-
  printf '%6d  %10s  %11d  %11d  %5d  %d/%d/%d  %d\n' $w "$pt" $hw $hl $((h1 - h0)) \
    $((${f1:-0} - ${f0:-0})) $((${r1:-0} - ${r0:-0})) $((${p1:-0} - ${p0:-0})) $((${g1:-0} - ${g0:-0}))
  echo "$pt $hw $hl $((${f1:-0} - ${f0:-0})) $((${p1:-0} - ${p0:-0})) $((${g1:-0} - ${g0:-0}))" \
    "$((${c1:-0} - ${c0:-0})) $((${q1:-0} - ${q0:-0})) $((h1 - h0))" >>"$rows"
done
col() { awk -v c="$1" '{print $c}' "$rows" | grep -v -- '-' | sort -n; }
stat3() { # COLUMN -> min / median / max
  local v
  v=$(col "$1")
  [ -z "$v" ] && { echo "-"; return; }
  echo "$(head -1 <<<"$v") / $(median <<<"$v") / $(tail -1 <<<"$v")"
}
echo
echo "CPU per ${SEC} s at a full table (ms, min / median / max over $NW windows):"
echo "  PokerTH (local game of ten)     $(stat3 1)"
echo "  harlowpine windowed             $(stat3 2)"
echo "  harlowpine headless             $(stat3 3)"
# A hand here lasts longer than a window (the three clients each wait out the
# server's turn timer), so most windows see none: the windows where one was
# dealt, apart.
by_hand() { # COLUMN WITH(1|0) -> min / median / max of the windows with / without a new hand
  local v
  v=$(awk -v c="$1" -v w="$2" '($9 > 0) == w && $c != "-" {print $c}' "$rows" | sort -n)
  [ -z "$v" ] && { echo "- (no such window)"; return; }
  echo "$(head -1 <<<"$v") / $(median <<<"$v") / $(tail -1 <<<"$v")  ($(wc -l <<<"$v") windows)"
}
echo "  windows with a new hand: PokerTH $(by_hand 1 1)"
echo "    windowed $(by_hand 2 1)"
echo "    headless $(by_hand 3 1)"
echo "  windows without: windowed $(by_hand 2 0), headless $(by_hand 3 0)"
echo "  frames drawn, windowed          $(stat3 4)"
echo "  frames drawn, headless          $(stat3 6)"
echo "  pixels drawn, windowed          $(stat3 5)  (4 bytes each)"
echo "  pixels changed, filler          $(stat3 7)  (on its screen, counted against the last frame)"
echo "  pixels redrawn, filler          $(stat3 8)"
awk '$7 > 0 {print $8 / $7}' "$rows" | sort -n >"$BENCH_OUT/cpu_redraw.txt"
if [ -s "$BENCH_OUT/cpu_redraw.txt" ]; then
  rr=$(median <"$BENCH_OUT/cpu_redraw.txt")
  awk -v r="$rr" -v lo="$(head -1 "$BENCH_OUT/cpu_redraw.txt")" -v hi="$(tail -1 "$BENCH_OUT/cpu_redraw.txt")" 'BEGIN {
    printf "  redrawn / changed, filler       %.2f / %.2f / %.2f  (target: at most 3: %s)\n", lo, r, hi, (r <= 3 ? "met" : "NOT MET") }'
fi
cm=$(col 7 | median)
if [ "$cm" != "-" ] && [ -x "$HP_BIN/bench_MemcpyFloor" ]; then
  floor_ns=$("$HP_BIN/bench_MemcpyFloor" "$(awk -v c="$cm" 'BEGIN {printf "%.0f", c * 4}')")
  awk -v ns="$floor_ns" -v c="$cm" -v h="$(col 2 | median)" -v l="$(col 3 | median)" 'BEGIN {
    f = ns / 1e6; if (f <= 0) f = 1e-6
    printf "  memcpy floor: %.0f changed pixels (%.1f MB) per %s s copy in %.3f ms here;\n", c, c * 4 / 1e6, "'"$SEC"'", f
    printf "    the client windowed is %.0fx that, headless %.0fx\n", h / f, l / f }'
fi
frames() { grep '^{"frames":' "$BENCH_OUT/$1.out" | tail -1 | sed 's/.*"frame_ms":{\(.*\)}}/\1/; s/"//g; s/,/ /g'; }
echo "  frame times, windowed (ms)      $(frames cpu_hw)  (target: none over 33)"
echo "  frame times, headless (ms)      $(frames cpu_hl)"
pm=$(col 1 | median) hm=$(col 2 | median) lm=$(col 3 | median)
if [ -n "$PT" ] && [ "$pm" != "-" ]; then
  awk -v p="$pm" -v h="$hm" -v l="$lm" 'BEGIN {
    printf "target: windowed CPU at most half PokerTH'"'"'s: %.0f ms against %.0f ms (%.2fx): %s\n", h, p, h / (p > 0 ? p : 1), (2 * h <= p ? "met" : "NOT MET");
    printf "        headless at most a third: %.0f ms (%.2fx PokerTH): %s\n", l, l / (p > 0 ? p : 1), (3 * l <= p ? "met" : "NOT MET") }'
else
  echo "target: no more than PokerTH's CPU in the same run (PokerTH was not measured)"
fi
