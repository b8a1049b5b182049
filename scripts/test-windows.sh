#!/usr/bin/env bash
# Cross-builds for Windows (scripts/build-windows.sh) and runs the Windows tests under Wine, all on
# one private X server: the unit tests with the render-hash lock, and the host test that loads the
# Windows VST3. Then the Linux test binary (from scripts/test.sh's ./build) checks the Windows
# Standalone app's window against the editor's reference picture. The CTest summary of the Windows
# run closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
bash scripts/wine-run.sh cmd /c exit # makes the Wine prefix once, before tests start side by side

standalone="$PWD/build-windows/TrakvelQx7215_artefacts/Release/Standalone/TrakvelQx7215.exe"
if [ -x build/tests/trakvel_tests ]; then
  TRAKVEL_WINDOWS_STANDALONE_EXE="$standalone" \
    build/tests/trakvel_tests --gtest_filter='StandaloneApp.WindowsApp*'
else
  echo "test-windows: no Linux build in ./build, so the Windows app's window was not checked (run scripts/test.sh first)" >&2
  exit 1
fi

tests/support/run-in-xvfb.sh 1280x1024 \
  ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)" --timeout 900
