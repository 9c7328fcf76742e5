#!/usr/bin/env bash
# Builds the editor with its installation (templates, help, the player and the
# demo game as a project) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target editor editor_installation
cd build/installation
exec ./editor
