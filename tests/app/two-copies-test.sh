#!/usr/bin/env bash
# Two copies of the game on one data folder, as a player with two windows open: B starts
# first and stays open, A finishes levels 1 to 3, then B toggles the sound. The file, and a
# third start, must keep both: A's levels and best counts, B's sound.
# usage: two-copies-test.sh PROGRAM LEVELS-TOOL ASSETS
set -euo pipefail
program=$1
levels_tool=$2
assets=$3
work=$(mktemp -d)
b_pid=
cleanup() {
  [ -n "$b_pid" ] && kill "$b_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
data=$work/data
mkdir -p "$data"
printf '{\n  "settings_rating-done": "1",\n  "settings_first-check": "1"\n}\n' >"$data/prefs.json"

play=$work/play.txt
{
  for n in 1 2 3; do
    moves=$("$levels_tool" solve "$(printf '%s/levels/level_%03d.json' "$assets" "$n")" | sed -n 's/.*swipes: \(.*\) (states.*/\1/p')
    echo "wait-until menuPanel 10"
    echo "tap menuPanel"
    echo "frames 30"
    for m in $moves; do echo "swipe $m"; echo "frames 20"; done
    echo "wait-until nextLevelButton 10"
    echo "tap nextLevelButton"
  done
  echo "frames 10"
} >"$play"

mkfifo "$work/b-in"
"$program" --headless --seed 2 --data-dir "$data" --script - <"$work/b-in" >"$work/b-out" 2>"$work/b-err" &
b_pid=$!
exec 3>"$work/b-in"
echo "frames 30" >&3
echo "state" >&3
for _ in $(seq 100); do grep -q '"scene"' "$work/b-out" && break; sleep 0.1; done
grep -q '"scene"' "$work/b-out" || { echo "two copies: B did not start" >&2; cat "$work/b-err" >&2; exit 1; }

"$program" --headless --seed 1 --level 1 --data-dir "$data" --script "$play" >/dev/null 2>"$work/a-err" ||
  { echo "two copies: A did not finish its levels" >&2; cat "$work/a-err" >&2; exit 1; }

{
  echo "wait-until settingsButton 10"
  echo "tap settingsButton"
  echo "wait-until soundToggle 10"
  echo "tap soundToggle"
  echo "frames 5"
  echo "state"
  echo "quit"
} >&3
exec 3>&-
wait "$b_pid" || { echo "two copies: B failed" >&2; cat "$work/b-err" >&2; exit 1; }
b_pid=

third=$("$program" --headless --data-dir "$data" 2>/dev/null | tail -n 1)
python3 - "$data/prefs.json" "$third" "$(tail -n 1 "$work/b-out")" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
third = json.loads(sys.argv[2])["settings"]
b = json.loads(sys.argv[3])["settings"]
problems = []
if prefs.get("settings_last level") != "4" or prefs.get("settings_current level") != "4":
    problems.append("A's levels are gone from the file: %r" % prefs)
if any(prefs.get("settings_best-swipes-%d" % n) is None for n in (1, 2, 3)):
    problems.append("A's best counts are gone from the file: %r" % prefs)
if prefs.get("settings_volume") != "0":
    problems.append("B's sound is not in the file: %r" % prefs)
if third["last level"] != 4 or third["volume"] != 0:
    problems.append("a third start does not see both: %r" % third)
if b["last level"] != 4:
    problems.append("B did not take in A's levels when it wrote: %r" % b)
for p in problems:
    print("two copies: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "two copies: A's levels 1 to 3 and B's sound both kept"
