#!/bin/sh
# Runs window_shapes.py on a virtual screen large enough for every shape it opens. Exit code 77
# tells CTest to skip when there is no virtual screen or no Python.
#   window-shapes.sh PROGRAM CHECKER OUTDIR
set -eu
for tool in xvfb-run python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed; skipping the window shapes test"
    exit 77
  fi
done
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
exec xvfb-run -a -s "-screen 0 1920x1920x24" python3 "$2" "$1" "$3"
