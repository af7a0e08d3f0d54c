#!/bin/sh
# Plays the game in a window on a virtual screen by keys, the wheel and the window's focus and
# visibility, as the system's events; checks that the window played exactly what the headless
# runtime plays from the same script, and that the window saw the pause. Exit code 77 tells
# CTest to skip when there is no virtual screen.
#   program-window-keys.sh PROGRAM OUTDIR
set -eu
. "$(dirname "$0")/window-test-setup.sh"
program=$1
out=$2
skip_without "the program's window keys test" xvfb-run
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/script.txt" <<SCRIPT
frames 30
key enter
wait 1
wheel down 3
frames 2
where level 1
screenshot $out/keys-levels-scrolled.png
wheel up 5
frames 2
where level 1
key enter
wait 1.5
key space
key a
frames 20
state
focus lost
frames 5
state
window hidden
frames 5
window shown
focus gained
frames 2
state
key r
frames 30
state
key escape
wait 1.5
key escape
frames 5
screenshot $out/keys-quit-question.png
state
key escape
frames 2
state
SCRIPT
xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --window 540x960 --data-dir "$data/window" --seed 1 \
  --script "$data/script.txt" > "$data/state.txt" 2> "$data/log.txt"
cat "$data/state.txt"
grep -q '"scene":"Game"' "$data/state.txt"
grep -q '"quitPanel"' "$data/state.txt"
# The window heard the script's focus and visibility, and nothing else.
test "$(grep -c '^Paused$' "$data/log.txt")" = 1
test "$(grep -c '^Resumed$' "$data/log.txt")" = 1

grep -v '^screenshot' "$data/script.txt" > "$data/headless.txt"
"$program" --headless --window 540x960 --data-dir "$data/headless" --seed 1 --script "$data/headless.txt" \
  > "$data/headless-state.txt"
if ! diff -u "$data/headless-state.txt" "$data/state.txt"; then
  echo "the window and the headless runtime played the keys differently"
  exit 1
fi
