#!/usr/bin/env bash
# Builds the libFuzzer targets of the pure parsers and text builders (tests/fuzz) with
# clang and runs them one at a time, each for the given seconds (default 60), from its
# seed corpus tests/fuzz/corpus/<target>/. New inputs gather in build/fuzz/corpus/; a
# crash, a sanitizer report or a failed property is kept in build/fuzz/findings/ and
# fails the run. Ends with a line per target; without clang it only says so.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds=${1:-60}

if ! zk_have_clang; then
  echo "fuzz: skipped, clang not found"
  exit 0
fi
zk_build_fuzz

out=$ZK_BUILD/fuzz
mkdir -p "$out/corpus" "$out/findings" "$out/logs"
failed=()
lines=()
for exe in "$out"/tests/fuzz/fuzz_*; do
  name=${exe##*/fuzz_}
  log=$out/logs/$name.log
  mkdir -p "$out/corpus/$name"
  zk_log "fuzz_$name (${seconds} s)"
  # The first folder takes what the run finds; the seeds in the tree stay as they are.
  if "$exe" "$out/corpus/$name" "$ZK_SRC/tests/fuzz/corpus/$name" -max_total_time="$seconds" \
       -max_len=8192 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/findings/$name-" \
       -print_final_stats=1 >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    lines+=("fuzz_$name: passed, ${runs:-?} runs")
  else
    failed+=("$name")
    lines+=("fuzz_$name: FAILED, see $log")
    grep -E '^(property failed|SUMMARY|==[0-9]+==ERROR)|Test unit written' "$log" | sed 's/^/    /' >&2 || true
  fi
done

printf '  %s\n' "${lines[@]}"
if ((${#failed[@]})); then
  echo "fuzz: FAILED: ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#lines[@]} targets passed"
