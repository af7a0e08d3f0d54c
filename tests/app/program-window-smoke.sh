#!/bin/sh
# Starts the game in a window on a virtual screen, opens level 1 from the menu, takes a
# screenshot and checks that it shows the level; then checks that the same script plays the
# same game headless (scripts run on fixed frames in both runtimes). Exit code 77 tells CTest to skip when there is
# no virtual screen or no Python to read the picture.
#   program-window-smoke.sh PROGRAM CHECKER OUT.png
set -eu
. "$(dirname "$0")/window-test-setup.sh"
program=$1
checker=$2
out=$3
skip_without "the program's window smoke test" xvfb-run python3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/script.txt" <<SCRIPT
frames 30
tap playButton
wait 1
tap level 1
wait 0.75
state
wait 1.75
screenshot $out
state
tap menuPanel
swipe left
wait 3
state
SCRIPT
xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --data-dir "$data" --seed 1 --script "$data/script.txt" > "$data/state.txt"
cat "$data/state.txt"
grep -q '"scene":"Game"' "$data/state.txt"
python3 "$checker" "$out" 540 960

grep -v '^screenshot' "$data/script.txt" > "$data/headless.txt"
"$program" --headless --data-dir "$data/headless" --seed 1 --script "$data/headless.txt" > "$data/headless-state.txt"
if ! diff -u "$data/headless-state.txt" "$data/state.txt"; then
  echo "the window and the headless runtime played the script differently"
  exit 1
fi
