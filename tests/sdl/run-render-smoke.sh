#!/bin/sh
# Runs the render smoke test on a virtual screen with Mesa's software renderer. Exit code 77
# tells CTest to skip when there is no virtual screen to be had.
#   run-render-smoke.sh SMOKE_PROGRAM OUT.png [arguments for the program]
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed; skipping the window smoke test"
  exit 77
fi
program=$1
shift
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy
exec xvfb-run -a -s "-screen 0 1080x1920x24" "$program" "$@"
