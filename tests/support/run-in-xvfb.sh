#!/usr/bin/env bash
# Runs a command on a private X server of its own and stops the server afterwards.
#   run-in-xvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
# Xvfb picks a free display number itself (-displayfd), so tests running side by side never
# share or race for a display, as `xvfb-run -a` can when two start at the same moment.
set -euo pipefail
screen="$1"
shift

numberFile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberFile"' EXIT

for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    kill -0 "$server" 2>/dev/null || { echo "run-in-xvfb: the X server did not start" >&2; exit 70; }
    sleep 0.1
done
[ -s "$numberFile" ] || { echo "run-in-xvfb: no display number from the X server within 10 s" >&2; exit 70; }

status=0
DISPLAY=":$(head -n 1 "$numberFile")" "$@" || status=$?
exit "$status"
