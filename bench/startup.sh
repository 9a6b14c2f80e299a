#!/usr/bin/env bash
# Start-up cost of the module: whole host processes started to idle and quit, bare against
# with Zembrika loaded, alternating; prints the medians and their ratio, the breakdown of one
# loaded run, and the memory kept per load and unload cycle.
# Usage: bench/startup.sh [runs] [cycles]   (after scripts/test.sh or scripts/run.sh has built)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
runs=${1:-21}
cycles=${2:-10}
zk_display
zk_wine_prefix
source "$ZK_SRC/bench/common.sh"

bare_script=$(zk_winpath "$ZK_SRC/bench/bare.scr")
loaded_script=$(zk_winpath "$ZK_SRC/bench/loaded.scr")
prepare 0  # the module starts without toolbars
run_ms "$bare_script" >/dev/null  # warm the caches
# Bare and loaded runs alternate, so a slow spell of the machine hits both alike.
bare_times=(); loaded_times=()
for ((i = 0; i < runs; i++)); do
  bare_times+=("$(run_ms "$bare_script")")
  loaded_times+=("$(run_ms "$loaded_script")")
done
bare=$(printf '%s\n' "${bare_times[@]}" | median)
loaded=$(printf '%s\n' "${loaded_times[@]}" | median)
echo "start-up, runs: $runs (load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "bare host, median:          ${bare} ms"
echo "host with Zembrika, median: ${loaded} ms"
awk -v a="$loaded" -v b="$bare" 'BEGIN {printf "ratio: %.3f\n", a / b}'
breakdown "$loaded_script" 1 "message 1 Zembrika.arx"
echo "memory kept per load and unload, no toolbar built ($cycles cycles, heaps after the 2nd and the last):"
memory_growth "$cycles" 0
