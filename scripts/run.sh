#!/usr/bin/env bash
# Starts the palette of a build (make run): on the user's X display when one
# can be reached, otherwise on a private virtual display (Xvfb), which a
# later make run of the same build finds again, so that its palette meets
# the running one there as on any display. Ctrl+C ends the palette the way
# its close button does, and this script with it, with status 0.
set -euo pipefail
program=${1:-build/k731z}
folder=$(cd "$(dirname "$program")" && pwd)
# The private display of the palette started from this build: "display pid".
record=$folder/.private-display

reachable() { DISPLAY=$1 xdpyinfo >/dev/null 2>&1; }
# A window of a running palette, by the class every copy's windows bear.
# grep reads the whole tree: with -q it would stop at the first match, and
# xwininfo, still writing a tree larger than its buffer, would end on SIGPIPE
# and fail the pipeline under pipefail.
palette_found() { xwininfo -root -tree 2>/dev/null | grep -F '("k731z" "k731z")' >/dev/null; }

own_xvfb=
runtime=
cleanup() {
    if [ -n "$own_xvfb" ]; then
        kill "$own_xvfb" 2>/dev/null || true
        rm -f "$record"
    fi
    if [ -n "$runtime" ]; then
        rm -rf "$runtime"
    fi
}
trap cleanup EXIT

recorded_display() {
    local display pid
    [ -r "$record" ] && read -r display pid <"$record" || return 1
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] && reachable "$display" && echo "$display"
}

# The display numbers Xvfb may take: the tests confine theirs to a range with
# K731_TEST_DISPLAYS=FIRST-LAST; otherwise "any", and Xvfb picks a free one.
display_candidates() {
    local range=${K731_TEST_DISPLAYS:-}
    if [ -z "$range" ]; then
        echo any
    elif [[ $range =~ ^([0-9]+)-([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le "${BASH_REMATCH[2]}" ]; then
        seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    else
        echo "K731_TEST_DISPLAYS=$range is not a range FIRST-LAST of display numbers." >&2
        return 1
    fi
}

# Starts Xvfb on the display given (or any) and sets number to the display
# it serves, or to nothing when it ends first, as it does on a display in use.
number=
try_xvfb() {
    local numberfile where=()
    numberfile=$(mktemp)
    [ "$1" = any ] || where=(":$1")
    # In a session of its own, so that Ctrl+C reaches the palette and not the
    # display; kept as it is when the checks below leave it without clients.
    setsid Xvfb "${where[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberfile" 2>/dev/null &
    own_xvfb=$!
    for _ in $(seq 200); do
        [ -s "$numberfile" ] || ! kill -0 "$own_xvfb" 2>/dev/null && break
        sleep 0.05
    done
    number=$(head -n 1 "$numberfile")
    rm -f "$numberfile"
    [ -n "$number" ] || kill "$own_xvfb" 2>/dev/null || true
}

start_private_display() {
    local candidates candidate
    candidates=$(display_candidates) || exit 1
    for candidate in $candidates; do
        try_xvfb "$candidate"
        [ -n "$number" ] && break
    done
    if [ -z "$number" ]; then
        echo "The private virtual display (Xvfb) did not start." >&2
        exit 1
    fi
    export DISPLAY=":$number"
    echo "$DISPLAY $own_xvfb" >"$record"
}

if [ -n "${DISPLAY:-}" ] && reachable "$DISPLAY"; then
    echo "Starting the palette on display $DISPLAY."
elif display=$(recorded_display); then
    export DISPLAY=$display
    echo "No X display can be reached; using $DISPLAY, the private virtual display of the palette started before."
else
    start_private_display
    cat <<EOF
No X display can be reached, so the palette starts on a private virtual display, $DISPLAY, that nobody can see.
To see it, run make run in a desktop session (X11, or XWayland under Wayland), or look at this display:
  x11vnc -display $DISPLAY -localhost -nopw   and a VNC viewer on localhost:5900 (apt-get install x11vnc)
  import -display $DISPLAY -window root palette.png   for a screenshot (apt-get install imagemagick)
EOF
fi
echo "Its exchange file: $folder/k731.dat. Ctrl+C saves the presets and ends the palette."

# Qt wants a runtime folder of the user's own and warns without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime
fi

found_before=false
palette_found && found_before=true
"$program" &
app=$!
# Ctrl+C and a hang-up reach the palette straight from the terminal, which
# sends them to the whole process group; SIGTERM, which reaches this script
# alone, is passed on, once. Either way the palette ends as its close button
# ends it, and before its display does.
trap ':' INT HUP
trap 'kill -TERM "$app" 2>/dev/null || true' TERM
while kill -0 "$app" 2>/dev/null; do
    wait "$app" || true
done
trap - INT TERM HUP
status=0
wait "$app" || status=$?

if [ "$status" -ne 0 ]; then
    exit "$status"
fi
if $found_before && palette_found; then
    echo "A running palette was found on display $DISPLAY, so this copy closed: only one copy runs at a time."
else
    echo "The palette has ended."
fi
