#!/bin/sh
# Starts the game in a window on a virtual screen, opens level 1 from the menu, takes a
# screenshot and checks that it shows the level. Exit code 77 tells CTest to skip when there is
# no virtual screen or no Python to read the picture.
#   program-window-smoke.sh PROGRAM CHECKER OUT.png
set -eu
program=$1
checker=$2
out=$3
for tool in xvfb-run python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed; skipping the program's window smoke test"
    exit 77
  fi
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/script.txt" <<SCRIPT
frames 30
tap playButton
wait 1
tap level 1
wait 2.5
screenshot $out
state
SCRIPT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --data-dir "$data" --seed 1 --script "$data/script.txt" > "$data/state.txt"
cat "$data/state.txt"
grep -q '"scene":"Game"' "$data/state.txt"
python3 "$checker" "$out" 540 960
