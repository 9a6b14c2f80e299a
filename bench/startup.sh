#!/usr/bin/env bash
# Start-up cost of the module: whole host processes started to idle and quit,
# bare against with Zembrika loaded, repeated; prints medians and their ratio.
# Usage: bench/startup.sh [runs]   (after scripts/test.sh or scripts/run.sh has built)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
runs=${1:-15}
zk_display
zk_wine_prefix
host="$ZK_BUILD/win/Host/host.exe"
scripts="$ZK_SRC/bench"

median_ms() {  # script -> median wall time in ms over $runs runs
  local script; script=$(zk_winpath "$1")
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    wine "$host" /script "$script" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
}

wine "$host" /script "$(zk_winpath "$scripts/bare.scr")" >/dev/null 2>&1  # warm caches
bare=$(median_ms "$scripts/bare.scr")
loaded=$(median_ms "$scripts/loaded.scr")
echo "runs: $runs"
echo "bare host, median:          ${bare} ms"
echo "host with Zembrika, median: ${loaded} ms"
awk -v a="$loaded" -v b="$bare" 'BEGIN {printf "ratio: %.3f\n", a / b}'
