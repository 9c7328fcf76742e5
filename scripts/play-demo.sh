#!/usr/bin/env bash
# Builds the player and starts the demo game with it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target demo_game
cd build/assets/demo
exec "./Запуск игры.exe"
