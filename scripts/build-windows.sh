#!/usr/bin/env bash
# Cross-builds the product for Windows x86-64 into ./build-windows (Release): the VST3 bundle, the
# Standalone app, trakvel-render.exe and the Windows tests. Installs what it needs first
# (scripts/install-windows-deps.sh). Extra arguments go to the build (for example --target).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-windows-deps.sh
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW64Toolchain.cmake" -DTRAKVEL_WINDOWS_DEPS="$PWD/build-windows/deps"
cmake --build build-windows --parallel "$(nproc)" "$@"
