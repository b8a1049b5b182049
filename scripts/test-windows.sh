#!/usr/bin/env bash
# Cross-builds for Windows (scripts/build-windows.sh) and runs the Windows tests under Wine: first
# the Linux test binary (from scripts/test.sh's ./build) checks the Windows Standalone app's window
# against the editor's reference picture; then, on one private X server, the unit tests with the
# render-hash lock and the host test that loads the Windows VST3. They run one at a time: a test's
# own Documents and AppData folders are set in the user's registry, which Wine's processes share.
# The CTest summary of the Windows run closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
bash scripts/wine-run.sh cmd /c exit # makes the Wine prefix before anything is timed

standalone="$PWD/build-windows/TrakvelQx7215_artefacts/Release/Standalone/TrakvelQx7215.exe"
if [ -x build/tests/trakvel_tests ]; then
  TRAKVEL_WINDOWS_STANDALONE_EXE="$standalone" \
    build/tests/trakvel_tests --gtest_filter='StandaloneApp.WindowsApp*'
else
  echo "test-windows: no Linux build in ./build, so the Windows app's window was not checked (run scripts/test.sh first)" >&2
  exit 1
fi

tests/support/run-in-xvfb.sh 1280x1024 \
  ctest --test-dir build-windows --output-on-failure --timeout 900
