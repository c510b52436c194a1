#!/usr/bin/env bash
# The kit run on Delaware gives the demo installation's county files byte for byte.
# usage: kit_reproduces_demo.sh <countyxy> <demo folder> <scratch folder>
set -euo pipefail
countyxy=$1
demo=$2
out=$3
kit=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
node "$kit/countykit.js" --state DE --cq 5 --itu 8 --utc 5 --out "$out"
"$countyxy" "$out/Polygons"
party=$demo/ContestDefns/DE_QSOParty
status=0
for file in "$out"/Polygons/*; do
  cmp "$file" "$party/Polygons/$(basename "$file")" || status=1
done
[ "$(ls "$party"/Polygons/*_Poly*.txt | wc -l)" -eq "$(ls "$out"/Polygons | wc -l)" ] ||
  { echo "the demo holds other polygon files than the kit writes"; status=1; }
cmp "$out/DE_Counties.txt" "$party/DE_Counties.txt" || status=1
cmp "$out/StateRanges.txt" "$demo/ContestDefns/StateRanges.txt" || status=1
cmp "$out/StateAbbrevs.txt" "$demo/ContestDefns/StateAbbrevs.txt" || status=1
grep '^MAX_' "$party.def" | cmp - "$out/DE_MaxLines.txt" || status=1
[ $status -eq 0 ] && echo "countykit: Delaware matches the demo installation"
exit $status
