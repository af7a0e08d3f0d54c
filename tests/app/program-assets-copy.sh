#!/bin/sh
# The window and the headless program on a copy of the assets, from a folder of their own,
# with RAILSLIDE_ASSETS unset: once through --assets, once as assets/ beside a copy of the
# program. Each copy is then damaged so that only a program reading that copy fails, and the
# failure must name the copy. Exit code 77 tells CTest to skip without a virtual screen.
#   program-assets-copy.sh PROGRAM ASSETS
set -eu
. "$(dirname "$0")/window-test-setup.sh"
program=$1
assets=$2
skip_without "the assets copy test" xvfb-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/elsewhere" "$work/bin"
cp -R "$assets" "$work/copy"
cp "$program" "$work/bin/railslide"
cp -R "$assets" "$work/bin/assets"
printf 'frames 10\nstate\n' > "$work/script.txt"
unset RAILSLIDE_ASSETS
cd "$work/elsewhere"

run() {  # run NAME ARGS...: both runtimes must show the menu
  name=$1
  shift
  xvfb-run -a -s "-screen 0 540x960x24" "$@" --data-dir "$work/data-$name" --script "$work/script.txt" > "$work/$name.txt"
  grep -q '"scene":"Menu"' "$work/$name.txt"
  "$@" --headless --data-dir "$work/data-$name-headless" --script "$work/script.txt" > "$work/$name-headless.txt"
  grep -q '"scene":"Menu"' "$work/$name-headless.txt"
}

refused() {  # refused FILE ARGS...: the window stops, naming FILE
  file=$1
  shift
  if xvfb-run -a -s "-screen 0 540x960x24" "$@" --data-dir "$work/data-bad" --script "$work/script.txt" \
      > /dev/null 2> "$work/err.txt"; then
    echo "the window ran on a damaged copy: $*"
    exit 1
  fi
  if ! grep -qF "$file" "$work/err.txt"; then
    echo "the window's error does not name $file:"
    cat "$work/err.txt"
    exit 1
  fi
}

run option "$program" --assets ../copy
run beside "$work/bin/railslide"

echo "not a font" > "$work/copy/fonts/DejaVuSans-Bold.atlas"
refused "../copy/fonts/DejaVuSans-Bold.atlas" "$program" --assets ../copy
echo "not a font" > "$work/bin/assets/fonts/DejaVuSans-Bold.atlas"
refused "$work/bin/assets/fonts/DejaVuSans-Bold.atlas" "$work/bin/railslide"
echo "both runtimes read the copies they were given"
