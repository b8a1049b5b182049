#!/usr/bin/env bash
# Builds everything and runs every test: the concurrency stress test under ThreadSanitizer, the
# state and preset fuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (about two
# minutes), then the unit and host-level tests, whose summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/run-tsan.sh "${TRAKVEL_STRESS_SECONDS:-30}"
bash scripts/run-fuzz.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 900
