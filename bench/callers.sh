#!/usr/bin/env bash
# Where the program's own code was when a span of a timing breakdown was sampled: the
# innermost own call on the host thread's stack ("caller" lines, see host/README.md) of the
# spans that begin with the given text, summed up by function (the nearest symbol below each
# address in the build's images) and printed with their share of those samples, the largest first.
# Usage: bench/callers.sh timing.txt "message 1 Zembrika.arx" [how many, default 12]
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
timing=$1 span=$2 top=${3:-12}
tools=x86_64-w64-mingw32

# "module offset count" of the caller lines directly under the matching spans.
awk -v span="$span" '
  { match($0, /^ */); depth = RLENGTH; text = substr($0, depth + 1) }
  index(text, span) == 1 && text ~ / at [0-9.]+ ms$/ { inside = depth + 2; next }
  inside && depth < inside { inside = 0 }
  inside && depth == inside && text ~ /^caller / { split(text, w, " "); split(w[2], m, "+"); print m[1], m[2], w[3] }
' "$timing" > "${timing}.callers"

total=$(awk '{s += $3} END {print s + 0}' "${timing}.callers")
for module in $(cut -d' ' -f1 "${timing}.callers" | sort -u); do
  file=$(find "$ZK_BUILD/win/Host" "$ZK_BUILD/win/root/Sys" -maxdepth 1 -name "$module" | head -1)
  [ -n "$file" ] || continue
  base=$($tools-objdump -p "$file" | awk '$1 == "ImageBase" {print $2}')
  # Each address as hex without leading zeros, beside its count; then the function symbols.
  grep "^$module " "${timing}.callers" | while read -r _ offset count; do
    printf 'A %016x %s\n' $((0x$base + offset)) "$count"
  done > "${timing}.addresses"
  $tools-nm -C "$file" | awk '$2 == "T" || $2 == "t" {name = $0; sub(/^[^ ]+ [^ ]+ /, "", name); print "S", $1, name}' |
    cat - "${timing}.addresses" | sort -k2,2 -k1,1r |
    awk -v module="$module" '$1 == "S" {name = substr($0, index($0, $3))} $1 == "A" {print $3, name, "(" module ")"}'
done | awk -v total="$total" '{n = $1; $1 = ""; sum[$0] += n} END {for (f in sum) printf "%5.1f%%%s\n", 100 * sum[f] / total, f}' |
  sort -rn | head -n "$top"
rm -f "${timing}.callers" "${timing}.addresses"
