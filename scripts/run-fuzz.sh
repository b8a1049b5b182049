#!/usr/bin/env bash
# Builds the state fuzzer with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build folder (the product library is compiled again there, instrumented) and runs it for
# a bounded time, starting from the committed seed corpus. Exits non-zero on any finding; the input
# that caused it is left in the build folder's fuzz-artifacts/.
#
#   scripts/run-fuzz.sh                 # about two minutes
#   TRAKVEL_FUZZ_SECONDS=600 scripts/run-fuzz.sh
#   TRAKVEL_FUZZ_SEED=0 scripts/run-fuzz.sh      # a new random seed (CI uses a fixed one, so runs repeat)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TRAKVEL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${TRAKVEL_FUZZ_SECONDS:-120}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DTRAKVEL_FUZZ=ON
ninja -C "$build" trakvel_state_fuzz

corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

fuzzer="$(find "$build" -type f -name trakvel_state_fuzz -perm -u+x | head -n 1)"
"$fuzzer" -max_total_time="$seconds" -seed="${TRAKVEL_FUZZ_SEED:-7215}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$corpus" "$root/tests/fuzz/corpus"
