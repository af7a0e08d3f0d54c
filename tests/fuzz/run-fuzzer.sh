#!/usr/bin/env bash
# Runs one fuzz target a fixed number of times from its seed corpus, in a fresh folder so the
# tree's corpus stays as it is. Any crash, leak, sanitizer report or broken promise fails.
# usage: run-fuzzer.sh TARGET SEED_CORPUS RUNS
set -euo pipefail
target=$1 seeds=$2 runs=$3
# The readers that take files get them in memory where it can, so a flush costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
"$target" -runs="$runs" -seed=1 -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$seeds" 2>"$work/log" || {
  status=$?
  tail -n 60 "$work/log"
  for finding in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [ -e "$finding" ] && { echo "finding: $(basename "$finding")"; base64 -w 0 "$finding"; echo; }
  done
  exit "$status"
}
grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/log" || true
