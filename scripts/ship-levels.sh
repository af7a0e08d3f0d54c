#!/usr/bin/env bash
# Writes src/grid/ShippedLevels.cpp: the records of the daily levels from FIRST for DAYS days
# and of endless levels 1 to COUNT, each generated and proven with --fresh, eight at a time.
# A release build's railslide-levels takes a few minutes; a debug one, much longer.
#   scripts/ship-levels.sh [path/to/railslide-levels] [FIRST DAYS COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/release/tools/railslide-levels}
first=${2:-2027-01-01}
days=${3:-1095}
count=${4:-400}
jobs=${JOBS:-8}

if [[ ! -x $tool ]]; then
  echo "ship-levels: no railslide-levels at $tool; build first or pass its path" >&2
  exit 2
fi

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

# One line per level, "KEY ATTEMPT DRAW FEWEST", from the tool's own report.
record() {
  local tool=$1 command=$2 key=$3 staging=$4
  local line
  line=$("$tool" "$command" "$key" --fresh --force "$staging/$command-$key.json")
  read -r _ fewest _ _ _ _ _ attempt _ draw <<<"${line//,/}"
  echo "$key $attempt $draw $fewest"
}
export -f record

for ((i = 0; i < days; i++)); do date -u -d "$first + $i days" +%F; done >"$staging/dates"
seq 1 "$count" >"$staging/numbers"
xargs -P "$jobs" -I{} bash -c 'record "$@"' _ "$tool" daily {} "$staging" <"$staging/dates" | sort >"$staging/daily"
xargs -P "$jobs" -I{} bash -c 'record "$@"' _ "$tool" endless {} "$staging" <"$staging/numbers" | sort -n >"$staging/endless"
[[ $(wc -l <"$staging/daily") == "$days" && $(wc -l <"$staging/endless") == "$count" ]] || {
  echo "ship-levels: some level had no record" >&2
  exit 1
}

pack() { awk '{ printf "    0x%06x,\n", $2 * 1048576 + $3 * 256 + $4 }' "$1"; }
day_number=$(($(date -u -d "$first" +%s) / 86400))
{
  echo "// Written by scripts/ship-levels.sh; do not edit."
  echo "#include \"grid/ShippedLevels.h\""
  echo
  echo "namespace railslide {"
  echo
  echo "namespace {"
  echo
  echo "constexpr std::int64_t FirstDay = $day_number;  // $first"
  echo "constexpr std::uint32_t Daily[] = {"
  pack "$staging/daily"
  echo "};"
  echo "constexpr std::uint32_t Endless[] = {"
  pack "$staging/endless"
  echo "};"
  echo
  echo "}  // namespace"
  echo
  echo "std::int64_t ShippedDailyFirstDay() { return FirstDay; }"
  echo "std::span<const std::uint32_t> ShippedDaily() { return Daily; }"
  echo "std::span<const std::uint32_t> ShippedEndless() { return Endless; }"
  echo
  echo "}  // namespace railslide"
} >src/grid/ShippedLevels.cpp
echo "ship-levels: $days daily levels from $first and endless levels 1 to $count"
