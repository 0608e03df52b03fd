#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default -j "$(nproc)"
# The browser tests too, when the web build is there (bash scripts/web.sh --build makes it).
if [ -f build-web/web/arrowstorm.wasm ]; then
  bash scripts/web.sh --build && bash scripts/web-test.sh
fi
