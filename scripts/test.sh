#!/usr/bin/env bash
# Builds everything (Release, ./build) and runs the unit, host-level and real-DAW tests under CTest;
# the CTest summary closes the output. The sanitizer runs are separate (scripts/run-tsan.sh,
# scripts/run-fuzz.sh); CI runs them after this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 900
