#!/bin/sh
# The editor's COPY and PASTE through the system's clipboard in a window on a virtual screen:
# the drawing copied as a picture comes back in place of a changed one, as one edit; a text
# that is no picture changes nothing. Exit code 77 tells CTest to skip without a virtual screen.
#   program-window-editor-clipboard.sh PROGRAM
set -eu
. "$(dirname "$0")/window-test-setup.sh"
program=$1
skip_without "the editor's clipboard test" xvfb-run
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/script.txt" <<SCRIPT
wait-until roadBrush
tap roadBrush
tap cell 1 0
tap cell 1 1
tap cell 1 2
tap cell 1 3
tap cell 1 4
tap copyPictureButton
frames 2
state
tap plainBrush
tap cell 1 2
tap pastePictureButton
frames 2
state
tap undoButton
state
SCRIPT
xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --data-dir "$data" --seed 1 --window 540x960 \
  --edit "$data/level.json" --script "$data/script.txt" > "$data/state.txt"
road='"picture":\["oFoo","o=oo","o=oo","o=oo",".Soo"\]'
broken='"picture":\["oFoo","o=oo","oooo","o=oo",".Soo"\]'
sed -n 1p "$data/state.txt" | grep -q '"status":"copied the drawing as a picture"' || { cat "$data/state.txt"; exit 1; }
sed -n 2p "$data/state.txt" | grep -q "$road" || { echo "the pasted picture is not the copied drawing"; cat "$data/state.txt"; exit 1; }
sed -n 2p "$data/state.txt" | grep -q '"status":"pasted a picture"' || { cat "$data/state.txt"; exit 1; }
sed -n 3p "$data/state.txt" | grep -q "$broken" || { echo "undo does not take the paste back whole"; cat "$data/state.txt"; exit 1; }
echo "copy and paste: the drawing went through the clipboard and back"
