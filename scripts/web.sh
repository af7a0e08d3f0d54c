#!/usr/bin/env bash
# Builds the browser version into build/web/dist/ and serves it on http://127.0.0.1:8080/ (or a
# free port when that one is taken), printing the address. `./scripts/web.sh build` only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "The browser build is in build/web/dist/"
if [ "${1:-}" = "build" ]; then
  exit 0
fi
exec node web/tests/server.js build/web/dist 8080
