#!/usr/bin/env bash
# Resident memory over a long run of hands: a windowed client (under a
# private Xvfb unless DISPLAY is set) and a headless one seated at a dealt
# table with six quick bots; RSS every minute, then the growth over the last
# half of the run against the target (under 1 MiB over the last 30 minutes of
# an hour). Stops by itself.
# usage: bench/soak.sh [MINUTES]   (default 60)
# Extra options for the windowed client in HP_CLIENT_OPTIONS.
set -u
. "$(dirname "$0")/lib.sh"
need_build
MIN=${1:-60}
read -r -a OPTS <<<"${HP_CLIENT_OPTIONS:-}"
start_xvfb
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do stop_pid "$p"; done
  stop_pid "$DS_PID"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID"
}
trap cleanup EXIT
start_devserver soak_ds --deal --think 0.3 --hand-pause 1 --starting-chips 500000
script="$BENCH_OUT/sit_soak.script"
# Seated, the draw counters every minute: the first starts the frame times.
write_sit_head "$script"
{
  for ((i = 0; i < MIN + 3; i++)); do printf 'stats\nwait 60\n'; done
  echo quit
} >>"$script"
start_client soak_hw windowed "$script" "${OPTS[@]+"${OPTS[@]}"}"
HW=$CLIENT_PID; PIDS+=($HW)
wait_seated soak_hw || exit 1
start_client soak_hl headless "$script"
HL=$CLIENT_PID; PIDS+=($HL)
wait_seated soak_hl || exit 1
series="$BENCH_OUT/soak_series.txt"
echo "minute  hands  windowed_rss_kB  headless_rss_kB" | tee "$series"
for ((m = 1; m <= MIN; m++)); do
  sleep 60
  if ! kill -0 $HW 2>/dev/null || ! kill -0 $HL 2>/dev/null; then
    echo "a client stopped early (see $BENCH_OUT/soak_hw.err, soak_hl.err)" >&2
    exit 1
  fi
  printf '%6d  %5d  %15d  %15d\n' $m "$(grep -c ROOMSTART "$BENCH_OUT/soak_hl.err")" "$(rss_kb $HW)" "$(rss_kb $HL)" | tee -a "$series"
done
half=$(((MIN + 1) / 2))
echo
# The growth is the least-squares slope of RSS over the last half times its
# length (one sample's ups and downs do not decide it); the change between its
# first and last sample beside it.
awk -v h=$half -v n=$MIN 'NR > 1 && $1 >= h {
    k++; x = $1; sx += x; sxx += x * x; sw += $3; sl += $4; sxw += x * $3; sxl += x * $4
    if (k == 1) {w0 = $3; l0 = $4; h0 = $2}
    w1 = $3; l1 = $4; h1 = $2
  }
  END {
    d = k * sxx - sx * sx
    gw = d > 0 ? (k * sxw - sx * sw) / d * (n - h) : w1 - w0
    gl = d > 0 ? (k * sxl - sx * sl) / d * (n - h) : l1 - l0
    printf "growth over the last %d minutes (from minute %d, %d hands), fitted: windowed %+.2f MiB, headless %+.2f MiB\n", n - h, h, h1 - h0, gw / 1024, gl / 1024
    printf "  first to last sample: windowed %+.2f MiB, headless %+.2f MiB\n", (w1 - w0) / 1024, (l1 - l0) / 1024
    printf "target: under 1 MiB over the last half (30 minutes of an hour): %s\n", (gw < 1024 && gl < 1024) ? "met" : "NOT MET"
    printf "RSS at the end: windowed %.1f MiB, headless %.1f MiB (target at the table: 64 MiB)\n", w1 / 1024, l1 / 1024
  }' "$series"
# The frame times at the table (logic and drawing of every frame drawn), from
# the clients' last draw counters.
frames() { grep '^{"frames":' "$BENCH_OUT/$1.out" | tail -1 | sed 's/.*"frame_ms":{\(.*\)}}/\1/; s/"//g; s/,/ /g'; }
echo "frame times at the table (ms): windowed $(frames soak_hw)"
echo "                                headless $(frames soak_hl)"
echo "target: no frame over 33 ms (over33 0)"
