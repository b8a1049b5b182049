#!/usr/bin/env bash
# Redraws the editor's skin and everything derived from it:
#   resources/skin/*.png          the pictures, drawn by tools/skin-generator (both sets: name.png
#                                 and name_2x.png at twice the pixel density)
#   tests/editor/reference/*.png  the editor snapshots the pixel tests compare with (100% and 200%)
#   docs/editor.png, docs/editor-200.png
#                                 the README screenshots, taken from the Standalone app under Xvfb
#   resources/icons/*.png         the application icons, cut from the pedal (regenerate-icons.sh)
# Usage: scripts/regenerate-skin.sh [build folder]   (default: build)
# Review the changed pictures (git diff --stat, an image viewer) before committing them.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"

cmake -S "$root" -B "$build" -G Ninja
ninja -C "$build" trakvel-skin-generator
"$build/bin/trakvel-skin-generator" "$root/resources/skin"
bash "$root/scripts/regenerate-icons.sh"

# The product embeds the new pictures; rebuild it, then let the tests write their references.
ninja -C "$build" trakvel_tests
TRAKVEL_UPDATE_REFERENCES=1 "$build/tests/trakvel_tests" --gtest_filter='EditorSnapshot.RendersLikeTheReferences'
mkdir -p "$root/docs"
TRAKVEL_UPDATE_REFERENCES=1 "$build/tests/trakvel_tests" --gtest_filter='StandaloneApp.*'

echo "regenerate-skin: pictures, icons, references and the docs screenshots rewritten"
