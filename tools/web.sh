#!/usr/bin/env bash
# Builds the browser bundle into build/web/ with Emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
# Emscripten's JavaScript optimizer needs acorn, which Debian keeps in its own node folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# PAIRLINE_WERROR=ON (the tests set it) treats warnings as errors, as the desktop test build does.
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DPAIRLINE_WERROR="${PAIRLINE_WERROR:-OFF}" >/dev/null
cmake --build build/web-cmake -j"${PAIRLINE_JOBS:-$(nproc)}"
