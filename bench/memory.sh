#!/usr/bin/env bash
# Resident memory of the client idle at the start screen and seated at a full
# table (nine of nine: six bots, the measured client and two headless fillers),
# windowed (under a private Xvfb unless DISPLAY is set) and headless.
# usage: bench/memory.sh [TABLE_SECONDS]   (default 60: how long to sit before
# the table figure; the figure is the largest RSS seen in the last half)
# Extra client options (e.g. --renderer software) in HP_CLIENT_OPTIONS.
set -u
. "$(dirname "$0")/lib.sh"
need_build
TABLE_S=${1:-60}
read -r -a OPTS <<<"${HP_CLIENT_OPTIONS:-}"
IDLE_TARGET=48 TABLE_TARGET=64
start_xvfb
start_devserver mem_ds --deal --starting-chips 500000
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do stop_pid "$p"; done
  stop_pid "$DS_PID"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID"
}
trap cleanup EXIT

printf 'wait 20\nquit\n' >"$BENCH_OUT/idle.script"
idle() { # MODE -> RSS kB 5 s after start
  start_client "idle_$1" "$1" "$BENCH_OUT/idle.script" "${OPTS[@]+"${OPTS[@]}"}"
  local c=$CLIENT_PID
  sleep 5
  echo "$(rss_kb $c) $(anon_kb $c) $(threads_of $c)"
  stop_pid $c
}
report() { # LABEL KB TARGET_MIB
  local m
  m=$(mib "$2")
  awk -v m="$m" -v t="$3" -v l="$1" 'BEGIN {printf "%-34s %7.1f MiB   target <= %d MiB   %s\n", l, m, t, (m <= t ? "met" : "NOT MET")}'
}
for mode in windowed headless; do
  read -r r a t < <(idle $mode)
  report "RSS idle at the start, $mode" "$r" $IDLE_TARGET
  echo "    (anonymous $(mib "$a") MiB, $t threads)"
done

write_sit_script "$BENCH_OUT/sit_mem.script" $((TABLE_S + 60))
start_client mem_hw windowed "$BENCH_OUT/sit_mem.script" "${OPTS[@]+"${OPTS[@]}"}"
HW=$CLIENT_PID; PIDS+=($HW)
wait_seated mem_hw || exit 1
start_client mem_hl headless "$BENCH_OUT/sit_mem.script"
HL=$CLIENT_PID; PIDS+=($HL)
wait_seated mem_hl || exit 1
start_client mem_f1 headless "$BENCH_OUT/sit_mem.script"
PIDS+=($CLIENT_PID)
start_client mem_f2 headless "$BENCH_OUT/sit_mem.script"
PIDS+=($CLIENT_PID)
mhw=0 mhl=0
for ((s = 0; s < TABLE_S; s += 5)); do
  sleep 5
  if ((s >= TABLE_S / 2)); then
    a=$(rss_kb $HW) b=$(rss_kb $HL)
    ((a > mhw)) && mhw=$a
    ((b > mhl)) && mhl=$b
  fi
done
report "RSS at a full table, windowed" $mhw $TABLE_TARGET
echo "    (anonymous $(mib "$(anon_kb $HW)") MiB, $(threads_of $HW) threads)"
report "RSS at a full table, headless" $mhl $TABLE_TARGET
echo "    (anonymous $(mib "$(anon_kb $HL)") MiB, $(threads_of $HL) threads)"
echo "hands started at the table: $(grep -c ROOMSTART "$BENCH_OUT/mem_hl.err")"
