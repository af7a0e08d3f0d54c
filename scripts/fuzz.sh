#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), JOBS of them at a time (default 4), each
# on its own corpus in build/fuzz/corpus/TARGET (grown from the seeds in tests/fuzz/corpus and
# kept between runs). What they find stays in build/fuzz/findings/TARGET/; the script fails when
# anything was found.
# usage: scripts/fuzz.sh [SECONDS [JOBS]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-4}
for n in "$seconds" "$jobs"; do
  case $n in '' | *[!0-9]* | 0) echo "usage: scripts/fuzz.sh [SECONDS [JOBS]]" >&2; exit 2 ;; esac
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

out=build/fuzz
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
targets=(fuzz_level_file fuzz_levels_database fuzz_preferences fuzz_service_settings fuzz_cloud_progress
         fuzz_progress_code fuzz_level_code fuzz_script fuzz_command_line)
pids=()
statuses=()
finish() {  # waits for target $1 and keeps its status
  statuses[$1]=0
  wait "${pids[$1]}" || statuses[$1]=$?
}
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  # All run for the same time, so the one started JOBS places earlier ends first.
  if [ "$i" -ge "$jobs" ]; then finish $((i - jobs)); fi
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  "$out/tests/fuzz/$t" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$t/" -print_final_stats=1 \
    "$out/corpus/$t" "tests/fuzz/corpus/$t" >"$out/findings/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  [ -n "${statuses[$i]:-}" ] || finish "$i"
  status=${statuses[$i]}
  runs=$(grep -E '^stat::number_of_executed_units' "$out/findings/$t.log" | awk '{print $2}')
  found=$(find "$out/findings/$t" -type f | wc -l)
  printf '%-24s %12s executions  %3d findings  corpus %5d  status %d\n' "$t" "${runs:-?}" "$found" \
    "$(find "$out/corpus/$t" -type f | wc -l)" "$status"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then failed=1; fi
done
[ "$failed" -eq 0 ] || { echo "findings are in $out/findings/ (logs beside them)" >&2; exit 1; }
