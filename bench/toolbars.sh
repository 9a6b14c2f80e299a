#!/usr/bin/env bash
# Cost of the toolbars: whole host processes that load Zembrika with no toolbar built
# ("CurToolBarShow" 0, no layout file), then either go idle and quit, or first run QXSETBAR,
# which builds all 33 toolbars and opens the selection dialog; repeated and alternated.
# Prints the medians of the wall time, the windows the process holds once idle,
# GetGuiResources' user and GDI counts (Wine keeps none and answers 0), and the ratios.
# Usage: bench/toolbars.sh [runs]   (after scripts/test.sh or scripts/run.sh has built)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
runs=${1:-11}
zk_display
zk_wine_prefix
host="$ZK_BUILD/win/Host/host.exe"
none_script=$(zk_winpath "$ZK_SRC/bench/toolbars.scr")
all_script=$(zk_winpath "$ZK_SRC/bench/toolbars-all.scr")
ini="$WINEPREFIX/drive_c/windows/QxJGHT.INI"
layout="$ZK_BUILD/win/root/Sys/VK50.BAR"
out=$(mktemp -d)

# Nothing is built at load: the switch is off and no layout is left from a run before.
prepare() {
  printf '[CurWorkSeting]\r\nCurToolBarShow=0\r\n' > "$ini"
  rm -f "$layout"
}

# Wall time of one whole process in ms; its "gui:" line goes to $out/gui-<name>.
run() {
  local start end
  prepare
  start=$(date +%s%N)
  wine "$host" /script "$2" /out "$(zk_winpath "$out/t.txt")" >/dev/null 2>&1
  end=$(date +%s%N)
  grep '^gui:' "$out/t.txt" > "$out/gui-$1" || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
field() { awk -v f="$2" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}' "$out/gui-$1"; }

run none "$none_script" >/dev/null  # warm the caches
none_times=(); all_times=()
for ((i = 0; i < runs; i++)); do
  none_times+=("$(run none "$none_script")")
  all_times+=("$(run all "$all_script")")
done
none=$(printf '%s\n' "${none_times[@]}" | median)
all=$(printf '%s\n' "${all_times[@]}" | median)
echo "runs: $runs"
echo "no toolbar built:     ${none} ms, windows $(field none windows), user $(field none user), gdi $(field none gdi)"
echo "QXSETBAR, all built:  ${all} ms, windows $(field all windows), user $(field all user), gdi $(field all gdi)"
awk -v a="$all" -v b="$none" 'BEGIN {printf "time ratio: %.3f\n", a / b}'
awk -v a="$(field all windows)" -v b="$(field none windows)" 'BEGIN {printf "window ratio: %.2f\n", a / b}'
rm -rf "$out" "$layout"
