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

# Wall time of one whole host process playing a script, in ms.
run_ms() {
  local start end
  start=$(date +%s%N)
  wine "$host" /script "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# The module starts without toolbars: no switch and no layout left by an earlier run.
printf '[CurWorkSeting]\r\nCurToolBarShow=0\r\n' > "$WINEPREFIX/drive_c/windows/QxJGHT.INI"
rm -f "$ZK_BUILD/win/root/Sys/VK50.BAR"

bare_script=$(zk_winpath "$scripts/bare.scr")
loaded_script=$(zk_winpath "$scripts/loaded.scr")
run_ms "$bare_script" >/dev/null  # warm the caches
# Bare and loaded runs alternate, so a slow spell of the machine hits both alike.
bare_times=(); loaded_times=()
for ((i = 0; i < runs; i++)); do
  bare_times+=("$(run_ms "$bare_script")")
  loaded_times+=("$(run_ms "$loaded_script")")
done
bare=$(printf '%s\n' "${bare_times[@]}" | median)
loaded=$(printf '%s\n' "${loaded_times[@]}" | median)
echo "runs: $runs"
echo "bare host, median:          ${bare} ms"
echo "host with Zembrika, median: ${loaded} ms"
awk -v a="$loaded" -v b="$bare" 'BEGIN {printf "ratio: %.3f\n", a / b}'
