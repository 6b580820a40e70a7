#!/usr/bin/env bash
# Builds the release preset and prints the benchmark table (scripts/bench.py):
# start-up, memory and a key press end to end against their floors, and long
# preset lists against empty ones, each measured side by side in this run;
# and the same of k731z.exe (make windows) under Wine, against the Win32
# floors of the mingw tree, in a Wine session of the windows tree's own.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target k731z >/dev/null
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs" --target win32_minimal_window win32_key_floor win32_edit_floor >/dev/null
source scripts/wine-session.sh
trap wine_stop EXIT
wine_start build-windows
K731_WINE_BUILD="$wine_build" python3 scripts/bench.py build-bench "${ROUNDS:-15}"
