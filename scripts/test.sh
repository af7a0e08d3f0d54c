#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the debug build first, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build, then the browser build played in
# headless chromium as a phone (and against the debug build's program, which must play the
# same game). The browser budget figures are printed last; they never fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# JOBS=N builds and tests N at a time, on a machine shared with other builds; all cores else.
jobs=${JOBS:-$(nproc)}
case $jobs in
'' | *[!0-9]* | 0) echo "test.sh: JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2 ;;
esac
./scripts/install-deps.sh

for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# The build play.sh makes: a warning only the optimiser finds must stop here, not the README's
# play command.
echo "== release =="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

# The readers of outside data under libFuzzer, a fixed number of runs each (scripts/fuzz.sh
# runs them for longer).
echo "== fuzz =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

echo "== web =="
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
# The driver comes pinned from the lock file; it downloads no browser, Debian's chromium is used.
if [ ! -d web/node_modules/puppeteer-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
fi
# Two test files at a time, each with a chromium of its own. Node before 20.10 (Debian 12 has
# 18) has no such option and chooses how many files run at once by itself.
concurrency=()
if node --test-concurrency=2 -e 0 2>/dev/null; then concurrency=(--test-concurrency=2); fi
RAILSLIDE_PROGRAM="$PWD/build/debug/src/app/railslide" node --test "${concurrency[@]}" web/tests/
node web/tests/budget.js || echo "budget: the figures could not be taken (this never fails the tests)"
node web/tests/hint-frames.js || echo "budget: the hint's frames could not be measured (this never fails the tests)"
node web/tests/making-frames.js || echo "budget: the making's frames could not be measured (this never fails the tests)"
