#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, headless: its own Wine prefix (made once,
# with a lock so that parallel tests wait for it), no debug chatter, no Mono or Gecko installers.
# The build runs the table generator through it and CTest every Windows test.
set -euo pipefail
export WINEPREFIX="${TRAKVEL_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/trakvel-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init >/dev/null 2>&1
        wineserver --wait
    fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
