#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

# Short bounded fuzzing of the file readers, when clang is there.
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRAZVILKA_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j "$jobs"
  for fuzzer in ini_reader_fuzzer text_list_fuzzer; do
    echo "fuzzing: $fuzzer"
    build-fuzz/tests/fuzz/$fuzzer -runs=200000 -max_total_time=20 -max_len=4096 -seed=1 \
      2>&1 | tail -n 2
  done
fi

# The web player's runtime (WebAssembly), which the host build packs into
# games for the browser and the browser tests play.
scripts/build-web.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAZVILKA_REQUIRE_WEB_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
cd build
ctest --output-on-failure -j "$jobs"
