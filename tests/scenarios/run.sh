#!/usr/bin/env bash
# Plays every scenario script (*.scr) in the host and compares its transcript
# with the expected one (*.out beside it). Usage: run.sh <host.exe>
set -uo pipefail
host=$1
dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pass=0; fail=0
for script in "$dir"/*.scr; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .scr)
  actual="$work/$name.txt"
  timeout 300 wine "$host" /script "$(winepath -w "$script")" /out "$(winepath -w "$actual")" >/dev/null 2>&1
  if diff -u --strip-trailing-cr "$dir/$name.out" "$actual"; then
    pass=$((pass + 1)); echo "scenario $name: ok"
  else
    fail=$((fail + 1)); echo "scenario $name: FAILED"
  fi
done
echo "scenarios: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
