#!/bin/sh
# Runs window_shapes.py on a virtual screen large enough for every shape it opens. Exit code 77
# tells CTest to skip when there is no virtual screen or no Python.
#   window-shapes.sh PROGRAM CHECKER OUTDIR
set -eu
. "$(dirname "$0")/window-test-setup.sh"
skip_without "the window shapes test" xvfb-run python3
exec xvfb-run -a -s "-screen 0 1920x1920x24" python3 "$2" "$1" "$3"
