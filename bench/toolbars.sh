#!/usr/bin/env bash
# Cost of the toolbars: whole host processes that load Zembrika, go idle and quit, with
# all 33 toolbars built at load ("CurToolBarShow" 1, layout of the first preset) against
# none built ("CurToolBarShow" 0); repeated and alternated. Prints the medians of the
# wall time, the windows the process holds once idle, GetGuiResources' user and GDI
# counts (Wine keeps none and answers 0), and the ratios.
# Usage: bench/toolbars.sh [runs]   (after scripts/test.sh or scripts/run.sh has built)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
runs=${1:-11}
zk_display
zk_wine_prefix
host="$ZK_BUILD/win/Host/host.exe"
script=$(zk_winpath "$ZK_SRC/bench/toolbars.scr")
ini="$WINEPREFIX/drive_c/windows/QxJGHT.INI"
layout="$ZK_BUILD/win/root/Sys/VK50.BAR"
out=$(mktemp -d)

# The switch, and for "all" a layout whose preset shows and docks its group.
prepare() {
  printf '[CurWorkSeting]\r\nCurToolBarShow=%s\r\n' "$1" > "$ini"
  rm -f "$layout"
  if [ "$1" = 1 ]; then
    for k in $(seq 0 32); do
      case $k in 0|1|2|3|32) printf '1,153,153\r\n' ;; *) printf '0,153,153\r\n' ;; esac
    done > "$layout"
    printf '0\r\n' >> "$layout"
  fi
}

# Wall time of one whole process in ms; its "gui:" line goes to $out/gui-<name>.
run() {
  local start end
  prepare "$2"
  start=$(date +%s%N)
  wine "$host" /script "$script" /out "$(zk_winpath "$out/t.txt")" >/dev/null 2>&1
  end=$(date +%s%N)
  grep '^gui:' "$out/t.txt" > "$out/gui-$1" || true
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
field() { awk -v f="$2" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}' "$out/gui-$1"; }

run none 0 >/dev/null  # warm the caches
none_times=(); all_times=()
for ((i = 0; i < runs; i++)); do
  none_times+=("$(run none 0)")
  all_times+=("$(run all 1)")
done
none=$(printf '%s\n' "${none_times[@]}" | median)
all=$(printf '%s\n' "${all_times[@]}" | median)
echo "runs: $runs"
echo "no toolbar built:     ${none} ms, windows $(field none windows), user $(field none user), gdi $(field none gdi)"
echo "all toolbars built:   ${all} ms, windows $(field all windows), user $(field all user), gdi $(field all gdi)"
awk -v a="$all" -v b="$none" 'BEGIN {printf "time ratio: %.3f\n", a / b}'
awk -v a="$(field all windows)" -v b="$(field none windows)" 'BEGIN {printf "window ratio: %.2f\n", a / b}'
rm -rf "$out" "$layout"
