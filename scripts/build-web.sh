#!/usr/bin/env bash
# Builds the web player's runtime with Debian's emscripten: the game logic in
# WebAssembly, the page's scripts and styles, and the font, into
# build-web/runtime (or the folder given). Game builds copy it from there.
# usage: scripts/build-web.sh [RUNTIME_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-$root/build-web/runtime}

# Debian's emscripten finds its optimizer's parser among Node's system modules.
export NODE_PATH=/usr/share/nodejs

# Built for speed: a click's work in the core is a third shorter than when
# built for size, for a few kilobytes more.
emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRAZVILKA_WITH_UI=OFF -DRAZVILKA_WITH_TESTS=OFF -DRAZVILKA_WITH_BENCH=OFF >/dev/null
cmake --build build-web/wasm --target razvilka_core -j "$(nproc)"

"$root/web/tools/lay-out-runtime.sh" "$root/build-web/wasm/web/core/razvilka-core.js" "$out"
echo "web runtime: $out"
