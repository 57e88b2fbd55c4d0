#!/usr/bin/env bash
# Builds the browser bundle and runs the browser tests in headless Chromium on a local server.
set -euo pipefail
cd "$(dirname "$0")/.."
PAIRLINE_WERROR=ON tools/web.sh
# puppeteer-core, pinned by the lockfile; it drives the system's Chromium and downloads no browser.
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
fi
exec node --test tests/web/
