#!/usr/bin/env bash
# Starts the palette. Without a reachable X display it says so and runs it on
# a private Xvfb display instead.
set -euo pipefail
program=${1:-build/k731z}
folder=$(cd "$(dirname "$program")" && pwd)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "Starting the palette on display $DISPLAY. Exchange file: $folder/k731.dat"
    exec "$program"
fi

echo "No X display can be reached; starting the palette on a private Xvfb display."
displayfile=$(mktemp)
# In a session of its own, so that Ctrl+C reaches the palette and not the display.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
stop() {
    # The palette first, so that it saves its presets while it still has a display.
    [ -n "${app:-}" ] && kill -TERM "$app" 2>/dev/null && wait "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -f "$displayfile"
}
trap stop EXIT
trap 'exit 130' INT TERM
for _ in $(seq 200); do
    [ -s "$displayfile" ] && break
    sleep 0.05
done
number=$(head -n 1 "$displayfile")
export DISPLAY=":$number"
echo "Display $DISPLAY. Exchange file: $folder/k731.dat"
echo "Stop it with Ctrl+C, or: pkill -x k731z"
"$program" &
app=$!
wait "$app" || true
app=
