#!/usr/bin/env bash
# Installs the Windows installer silently under Wine, as a user's machine would run it, and checks:
#   - the VST3 bundle lands in C:\Program Files\Common Files\VST3, the Standalone app and
#     trakvel-render.exe in C:\Program Files\Orvika\Trakvel QX7215, with a Start-menu entry, and
#     the uninstaller is registered in the system's list of programs;
#   - the Windows host-level tests load the installed VST3 (TRAKVEL_VST3_BUNDLE) and play it sample
#     for sample as the installed trakvel-render.exe does;
#   - the uninstaller, run silently, removes every installed file and its registry entry.
# It uses a new Wine prefix of its own (a clean machine), removed at the end.
#
# Usage: tests/package/windows-install.sh [INSTALLER.exe]
#   (after scripts/package.sh windows and a Windows build of trakvel_host_tests)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fail() { echo "windows-install: $*" >&2; exit 1; }

version="$(cmake -P "$repo/cmake/PrintIdentity.cmake" | sed -n 's/^TRAKVEL_VERSION=//p')"
installer="${1:-$repo/build/packages/trakvel-qx7215_${version}_win64.exe}"
host_tests="$repo/build-windows/tests/host/trakvel_host_tests_artefacts/Release/trakvel_host_tests.exe"
[ -f "$installer" ] || fail "no installer at $installer (scripts/package.sh windows)"
[ -f "$host_tests" ] || fail "no Windows host-level tests at $host_tests (scripts/build-windows.sh)"

export TRAKVEL_WINEPREFIX
TRAKVEL_WINEPREFIX="$(mktemp -d)/wine"
trap 'WINEPREFIX="$TRAKVEL_WINEPREFIX" wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$TRAKVEL_WINEPREFIX")"' EXIT
wine() { "$repo/scripts/wine-run.sh" "$@"; }
settle() { WINEPREFIX="$TRAKVEL_WINEPREFIX" wineserver --wait; }

drive="$TRAKVEL_WINEPREFIX/drive_c"
vst3="$drive/Program Files/Common Files/VST3/TrakvelQx7215.vst3"
app_dir="$drive/Program Files/Orvika/Trakvel QX7215"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvika/Trakvel QX7215.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvika Trakvel QX7215'

wine cmd /c exit
settle
before="$(mktemp)"
(cd "$drive" && find . -type f | sort) > "$before"

wine "$installer" /S
settle
for f in "$vst3/Contents/x86_64-win/TrakvelQx7215.vst3" "$app_dir/Trakvel QX7215.exe" "$app_dir/trakvel-render.exe" \
         "$app_dir/Uninstall.exe" "$shortcut"; do
  [ -f "$f" ] || fail "not installed: ${f#"$drive"/}"
done
wine reg query "$key" /v DisplayVersion /reg:64 | grep -q "$version" || fail "no uninstall entry for $version in the registry"
wine reg query "$key" /v QuietUninstallString /reg:64 | grep -q '/S' || fail "the uninstall entry has no silent uninstall"
echo "windows-install: installed into Program Files and Common Files\\VST3, registered as version $version"

"$repo/tests/support/run-in-xvfb.sh" 1024x768 env \
  TRAKVEL_VST3_BUNDLE='C:\Program Files\Common Files\VST3\TrakvelQx7215.vst3' \
  TRAKVEL_RENDER_EXE='C:\Program Files\Orvika\Trakvel QX7215\trakvel-render.exe' \
  "$repo/scripts/wine-run.sh" "$host_tests" --gtest_filter='HostedVst3*' --gtest_brief=1 \
  || fail "host-level tests on the installed VST3"

wine "C:\\Program Files\\Orvika\\Trakvel QX7215\\Uninstall.exe" /S
settle
after="$(mktemp)"
(cd "$drive" && find . -type f | sort) > "$after"
left="$(comm -13 "$before" "$after" | grep -v -E '^\./(windows|users)/' || true)"
[ -z "$left" ] || fail "left after uninstalling: $left"
[ ! -e "$vst3" ] && [ ! -e "$app_dir" ] || fail "folders left after uninstalling"
if wine reg query "$key" /reg:64 >/dev/null 2>&1; then fail "the uninstall entry is still in the registry"; fi
echo "windows-install: the uninstaller removed every file and the registry entry"
