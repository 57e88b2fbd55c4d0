#!/usr/bin/env bash
# Builds the browser bundle into build/web/ with Emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
# Emscripten's JavaScript optimizer needs acorn, which Debian keeps in its own node folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web-cmake -j"${PAIRLINE_JOBS:-$(nproc)}"
