# Shared by the whole-process benchmarks (startup.sh, toolbars.sh): sourced after
# scripts/common.sh, with the display and the Wine prefix ready.
host="$ZK_BUILD/win/Host/host.exe"
ini="$WINEPREFIX/drive_c/windows/QxJGHT.INI"
layout="$ZK_BUILD/win/root/Sys/VK50.BAR"
bench_out=$(mktemp -d)
trap 'rm -rf "$bench_out"' EXIT

# The module starts with its toolbar switch at $1 (0: nothing built at load; 1: all 33
# built) and no layout left by an earlier run.
prepare() {
  printf '[CurWorkSeting]\r\nCurToolBarShow=%s\r\n' "$1" > "$ini"
  rm -f "$layout"
}

# Wall time of one whole host process playing a script ($1), in ms; further arguments go
# to the host.
run_ms() {
  local start end script=$1
  shift
  start=$(date +%s%N)
  wine "$host" /script "$script" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# One run of a script with the host's timing breakdown, summarised (bench/breakdown.awk)
# down to depth $2, beside the run's wall time; then the functions of our own code that the
# samples of the span beginning with $3 were charged to (bench/callers.sh). The hooks and the
# sampler slow the run down: its times are for shares, the medians above for speed.
breakdown() {
  local timing="$bench_out/timing.txt" ms
  ms=$(run_ms "$1" /timing "$(zk_winpath "$timing")")
  echo "breakdown of one run with /timing ($ms ms wall; spans start at the process's creation):"
  awk -v depth="$2" -v wall="$ms" -f "$ZK_SRC/bench/breakdown.awk" "$timing" | sed 's/^/  /'
  echo "  where the samples of \"$3\" were charged in our own code (innermost own call):"
  "$ZK_SRC/bench/callers.sh" "$timing" "$3" 10 | cut -c1-140 | sed 's/^/    /'
}

# Memory kept per load and unload of the module ($1 cycles, toolbar switch $2): bench_cycles
# walks the heaps of one host after the 2nd cycle and after the last.
memory_growth() {
  rm -f "$layout"
  wine "$ZK_BUILD/win/Host/bench_cycles.exe" "$1" "$2" 2>&1 | tr -d '\r' | sed 's/^/  /'
  rm -f "$layout"
}
