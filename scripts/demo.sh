#!/usr/bin/env bash
# The main job: builds the renderer and renders the built-in demo phrase through all five pedals.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target trakvel-render
./build/bin/trakvel-render --demo "${1:-demo-output}"
