#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite: the native unit
# tests, a short run of each fuzz target, the end-to-end programs under Wine, and
# the host scenarios. Ends with each runner's summary; exits non-zero when
# anything failed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zk_install
zk_build_native
zk_build
zk_display
zk_wine_prefix

failed=()
summary=()

zk_log "unit tests (native)"
if ctest --test-dir "$ZK_BUILD/native" --output-on-failure; then
  summary+=("unit: passed")
else
  failed+=(unit); summary+=("unit: FAILED")
fi

# A few seconds per target: enough to replay the seeds and catch what a change broke.
if ! zk_have_clang; then
  summary+=("fuzz: skipped, clang not found")
elif "$ZK_SRC/scripts/fuzz.sh" 3; then
  summary+=("fuzz: passed")
else
  failed+=(fuzz); summary+=("fuzz: FAILED")
fi

for exe in "$ZK_BUILD"/win/Host/e2e_*.exe; do
  [ -e "$exe" ] || continue
  name=$(basename "$exe" .exe)
  zk_log "$name (Wine)"
  # A suite that hangs (a window waiting for a click) fails instead of stalling the run.
  if (cd "$ZK_BUILD/win/Host" && timeout 900 wine "$exe" --gtest_brief=1); then
    summary+=("$name: passed")
  else
    failed+=("$name"); summary+=("$name: FAILED")
  fi
done

zk_log "scenarios"
"$ZK_SRC/tests/scenarios/run.sh" "$ZK_BUILD/win/Host/host.exe" && summary+=("scenarios: passed") \
  || { failed+=(scenarios); summary+=("scenarios: FAILED"); }

printf '\n== summary\n'
printf '  %s\n' "${summary[@]}"
if ((${#failed[@]})); then
  printf 'FAILED: %s\n' "${failed[*]}"
  exit 1
fi
echo "all suites passed"
