#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Arguments are
# passed on to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target railslide
exec ./build/release/src/app/railslide "$@"
