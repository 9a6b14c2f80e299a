#!/usr/bin/env bash
# Cost of the toolbars: whole host processes that load Zembrika with no toolbar built
# ("CurToolBarShow" 0, no layout file), then either go idle and quit, or first run QXSETBAR,
# which builds all 33 toolbars and opens the selection dialog; repeated and alternated.
# Prints the medians of the wall time, the windows the process holds once idle,
# GetGuiResources' user and GDI counts (Wine keeps none and answers 0), the ratios, the
# breakdown of one QXSETBAR run, and the memory kept per load and unload cycle with all
# toolbars built at load.
# Usage: bench/toolbars.sh [runs] [cycles]   (after scripts/test.sh or scripts/run.sh has built)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
runs=${1:-7}
cycles=${2:-10}
zk_display
zk_wine_prefix
source "$ZK_SRC/bench/common.sh"
none_script=$(zk_winpath "$ZK_SRC/bench/toolbars.scr")
all_script=$(zk_winpath "$ZK_SRC/bench/toolbars-all.scr")

# Wall time of one run with nothing built at load; its "gui:" line goes to $bench_out/gui-<name>.
run() {
  local ms
  prepare 0
  ms=$(run_ms "$2" /out "$(zk_winpath "$bench_out/t.txt")")
  grep '^gui:' "$bench_out/t.txt" > "$bench_out/gui-$1" || true
  echo "$ms"
}
field() { awk -v f="$2" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}' "$bench_out/gui-$1"; }

run none "$none_script" >/dev/null  # warm the caches
none_times=(); all_times=()
for ((i = 0; i < runs; i++)); do
  none_times+=("$(run none "$none_script")")
  all_times+=("$(run all "$all_script")")
done
none=$(printf '%s\n' "${none_times[@]}" | median)
all=$(printf '%s\n' "${all_times[@]}" | median)
echo "toolbars, runs: $runs (load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "no toolbar built:     ${none} ms, windows $(field none windows), user $(field none user), gdi $(field none gdi)"
echo "QXSETBAR, all built:  ${all} ms, windows $(field all windows), user $(field all user), gdi $(field all gdi)"
awk -v a="$all" -v b="$none" 'BEGIN {printf "time ratio: %.3f\n", a / b}'
awk -v a="$(field all windows)" -v b="$(field none windows)" 'BEGIN {printf "window ratio: %.2f\n", a / b}'
prepare 0
breakdown "$all_script" 1 "command QXSETBAR"
echo "memory kept per load and unload, all 33 toolbars built at load ($cycles cycles, heaps after the 2nd and the last):"
memory_growth "$cycles" 1
