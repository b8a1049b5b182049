#!/usr/bin/env bash
# Runs a command on a private X server of its own and stops the server afterwards.
#   run-in-xvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
# The server takes a random display number from 100 up; the X server's own lock makes the choice
# safe when tests start side by side (`xvfb-run -a` can hand two of them the same number), and
# the numbers stay clear of :0, where a program without DISPLAY would look for a server.
set -euo pipefail
screen="$1"
shift

server=
trap '[ -n "$server" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }' EXIT

for _ in $(seq 20); do
    display=$((100 + RANDOM % 800))
    Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    # Ours once its lock names it and its socket is there; another server's socket does not count.
    ours() { [ "$( (tr -d ' ' <"/tmp/.X$display-lock") 2>/dev/null)" = "$server" ] && [ -S "/tmp/.X11-unix/X$display" ]; }
    for _ in $(seq 100); do
        ours && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$server" 2>/dev/null && ours; then
        status=0
        DISPLAY=":$display" "$@" || status=$?
        exit "$status"
    fi
    wait "$server" 2>/dev/null || true
    server=
done
echo "run-in-xvfb: could not start an X server" >&2
exit 70
