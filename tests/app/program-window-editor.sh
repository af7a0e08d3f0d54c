#!/bin/sh
# Opens the level editor in a window on a virtual screen, paints a level, solves it, takes a
# screenshot that must show the board, and checks that the same script edits the same level
# headless. Exit code 77 tells CTest to skip when there is no virtual screen or no Python.
#   program-window-editor.sh PROGRAM CHECKER OUT.png
set -eu
. "$(dirname "$0")/window-test-setup.sh"
program=$1
checker=$2
out=$3
skip_without "the editor's window test" xvfb-run python3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/script.txt" <<SCRIPT
wait-until roadBrush
tap roadBrush
swipe up from cell 1 0
tap cell 1 3
tap cell 1 4
tap goldBrush
tap cell 1 2
tap solveButton
frames 20
screenshot $out
state
key z
state
SCRIPT
xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --data-dir "$data" --seed 1 --window 540x960 \
  --edit "$data/level.json" --script "$data/script.txt" > "$data/state.txt"
cat "$data/state.txt"
grep -q '"scene":"Editor"' "$data/state.txt"
grep -q '"picture":\["oFoo","o=oo","oGoo","o=oo",".Soo"\]' "$data/state.txt"
python3 "$checker" "$out" 540 960

grep -v '^screenshot' "$data/script.txt" > "$data/headless.txt"
"$program" --headless --data-dir "$data/headless" --seed 1 --window 540x960 --edit "$data/level.json" \
  --script "$data/headless.txt" > "$data/headless-state.txt"
if ! diff -u "$data/headless-state.txt" "$data/state.txt"; then
  echo "the window and the headless runtime edited differently"
  exit 1
fi
