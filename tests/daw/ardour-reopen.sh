#!/usr/bin/env bash
# A project reopens exactly in a real DAW: Ardour 7 (Debian's headless Lua session tool on its Dummy
# audio backend) saves and reopens a session on program 3 with the VST3 and with the LV2 plug-in,
# and ardour-reopen.lua checks the program and the values through Ardour and in the plug-in's own
# saved state. Everything Ardour writes goes to a temporary folder; every step has a time limit.
#
#   tests/daw/ardour-reopen.sh VST3_BUNDLE LV2_BUNDLE
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 VST3_BUNDLE LV2_BUNDLE (both built bundle folders)" >&2
  exit 2
fi

here="$(cd "$(dirname "$0")" && pwd)"
vst3_bundle="$(cd "$1" && pwd)"
lv2_bundle="$(cd "$2" && pwd)"
ardour_lua="$(command -v ardour7-lua || true)"
scanner=/usr/lib/ardour7/ardour-vst3-scanner
if [ -z "$ardour_lua" ] || [ ! -x "$scanner" ]; then
  echo "ardour-reopen: Ardour 7 is not installed (run scripts/install-deps.sh)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Nothing touches the user's own configuration.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
# Ardour's Lua tool sometimes aborts without the system's LV2 bundles on the path.
export LV2_PATH="$(dirname "$lv2_bundle"):/usr/lib/lv2"
# Ardour finds VST3 plug-ins only in its own scan cache, which its scanner writes.
mkdir -p "$work/vst3"
# The copy keeps the build's time stamps: Ardour ignores a scan that is not newer than the bundle.
cp -a "$vst3_bundle" "$work/vst3/"
export VST3_PATH="$work/vst3"
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f "$work/vst3/$(basename "$vst3_bundle")" > "$work/scan.log" 2>&1 \
  || { cat "$work/scan.log" >&2; echo "ardour-reopen: the VST3 scan failed" >&2; exit 1; }

status=0
for format in VST3 LV2; do
  for phase in create reopen; do
    if ! timeout 120 "$ardour_lua" "$here/ardour-reopen.lua" "$phase" "$work/$format" "$format" > "$work/$format-$phase.log" 2>&1; then
      grep -v '^\[WARNING\]' "$work/$format-$phase.log" >&2 || true
      echo "ardour-reopen: $format $phase failed" >&2
      status=1
      break
    fi
    grep '^ok ' "$work/$format-$phase.log" || true
  done
done
exit $status
