#!/usr/bin/env bash
# A project reopens exactly in a real DAW: Ardour 7 (Debian's headless Lua session tool on its Dummy
# audio backend) saves and reopens a session on program 3 with the VST3 and with the LV2 plug-in,
# and ardour-reopen.lua checks the program and the values through Ardour and in the plug-in's own
# saved state; a bounce of the reopened track must sound as trakvel-render does with the same
# settings (the VST3's bounce sample for sample). Everything Ardour writes goes to a temporary
# folder; every step has a time limit.
#
#   tests/daw/ardour-reopen.sh VST3_BUNDLE LV2_BUNDLE TRAKVEL_RENDER
set -euo pipefail

if [ $# -ne 3 ] || [ ! -d "$1" ] || [ ! -d "$2" ] || [ ! -x "$3" ]; then
  echo "usage: $0 VST3_BUNDLE LV2_BUNDLE TRAKVEL_RENDER (the built bundle folders and renderer)" >&2
  exit 2
fi

here="$(cd "$(dirname "$0")" && pwd)"
vst3_bundle="$(cd "$1" && pwd)"
lv2_bundle="$(cd "$2" && pwd)"
render="$3"
ardour_lua="${ARDOUR_LUA:-$(command -v ardour7-lua || true)}"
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
mkdir -p "$HOME" "$XDG_CONFIG_HOME/ardour7/scripts"
cp "$here/ardour-test-tone.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
# Ardour's Lua tool sometimes aborts without the system's LV2 bundles on the path.
export LV2_PATH="$(dirname "$lv2_bundle"):/usr/lib/lv2"
# Ardour finds VST3 plug-ins only in its own scan cache, which its scanner writes (the scanner needs
# Ardour's libraries on the library path; Debian gives it no wrapper script that sets it).
mkdir -p "$work/vst3"
# The copy keeps the build's time stamps: Ardour ignores a scan that is not newer than the bundle.
cp -a "$vst3_bundle" "$work/vst3/"
export VST3_PATH="$work/vst3"
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 30 "$scanner" -f "$work/vst3/$(basename "$vst3_bundle")" > "$work/scan.log" 2>&1 \
  || { cat "$work/scan.log" >&2; echo "ardour-reopen: the VST3 scan failed" >&2; exit 1; }

# One step of the test with its time limit; its output is shown when it fails.
step () {
  local name="$1"
  shift
  if ! timeout 60 "$@" > "$work/$name.log" 2>&1; then
    grep -v '^\[WARNING\]' "$work/$name.log" >&2 || true
    echo "ardour-reopen: $name failed" >&2
    return 1
  fi
  grep -E '^(ok|bounce) ' "$work/$name.log" || true
}

status=0
for format in VST3 LV2; do
  session="$work/$format"
  step "$format-create" "$ardour_lua" "$here/ardour-reopen.lua" create "$session" "$format" \
    && step "$format-reopen" "$ardour_lua" "$here/ardour-reopen.lua" reopen "$session" "$format" \
    && mapfile -t options < "$session/render-options" \
    && step "$format-render" "$render" "${options[@]}" "$session/bounce-in.wav" "$session/rendered.wav" \
    && step "$format-compare" "$ardour_lua" "$here/ardour-reopen.lua" compare "$session" "$format" \
    || status=1
done
exit $status
