#!/usr/bin/env bash
# Plays every scenario script (*.scr) in the host and compares its transcript
# with the expected one (*.out beside it). Usage: run.sh <host.exe>
set -uo pipefail
host=$1
dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The toolbox's settings files in Wine's Windows folder and the toolbar layout beside
# the module outlive a host: each scenario starts without them, as on a new machine.
forget_settings() {
  rm -f "${WINEPREFIX:-$HOME/.wine}/drive_c/windows/VK50.INI" "${WINEPREFIX:-$HOME/.wine}/drive_c/windows/QxJGHT.INI" \
        "$(dirname "$host")/../root/Sys/VK50.BAR"
}
pass=0; fail=0
for script in "$dir"/*.scr; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .scr)
  actual="$work/$name.txt"
  forget_settings
  timeout 300 wine "$host" /script "$(winepath -w "$script")" /out "$(winepath -w "$actual")" >/dev/null 2>&1
  if diff -u --strip-trailing-cr "$dir/$name.out" "$actual"; then
    pass=$((pass + 1)); echo "scenario $name: ok"
  else
    fail=$((fail + 1)); echo "scenario $name: FAILED"
  fi
done
echo "scenarios: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
