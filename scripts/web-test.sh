#!/usr/bin/env bash
# The browser tests of the web build (web/tests): Debian's chromium, headless, driven by puppeteer-core on a
# phone's viewport with touch. Needs the build of scripts/web.sh (build-web/web); installs chromium, node and
# the tests' npm packages (exact versions, web/tests/package-lock.json) when they are missing.
# Screenshots of each step go to build-web/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-web/web/arrowstorm.wasm ]; then
  echo "web-test: no web build: run bash scripts/web.sh --build first" >&2
  exit 1
fi
SUDO=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then SUDO="sudo"; fi
missing=()
command -v chromium >/dev/null 2>&1 || [ -n "${CHROMIUM:-}" ] || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-test: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
cd web/tests
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test play.test.js
