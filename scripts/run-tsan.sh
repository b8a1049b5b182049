#!/usr/bin/env bash
# Builds the unit tests with clang's ThreadSanitizer in ./build-tsan and runs the concurrency
# stress test for a bounded time; any data race report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/install-deps.sh
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan --target trakvel_tests --parallel "$(nproc)"
TRAKVEL_STRESS_SECONDS="$seconds" TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1" \
    ./build-tsan/tests/trakvel_tests --gtest_filter='ConcurrencyStress.*'
echo "ThreadSanitizer: no data race in ${seconds} s of playing, automation and timers"
