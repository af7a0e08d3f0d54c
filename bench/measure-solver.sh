#!/usr/bin/env bash
# The level tool's solve on boards far from the start, as whole processes: wall time and peak
# memory per board, beside the answer. Run from the source tree after a release build:
#   bench/measure-solver.sh [build/release] [SWIPES]
set -euo pipefail
build=${1:-build/release}
swipes=${2:-300}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/railslide_far_boards" "$folder" "$swipes" > "$folder/names.txt"
printf '%-28s %8s %8s  %s\n' board seconds "peak MB" answer
while read -r file name; do
  file=${file%:}
  line=$( { /usr/bin/time -f '%e %M' "$build/tools/railslide-levels" solve "$file" 2>&1 >&3 | tail -1; } 3>"$folder/out")
  read -r seconds kb <<<"$line"
  answer=$(sed -e 's/^[^:]*: //' -e 's/: [a-z ]*(states/ (states/' "$folder/out")
  printf '%-28s %8s %8.1f  %s\n' "$name" "$seconds" "$(echo "$kb / 1024" | bc -l)" "$answer"
done < "$folder/names.txt"
