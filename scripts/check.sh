#!/usr/bin/env bash
# The quick loop: the unit and widget tests in the one build tree of the
# dev preset, without sanitizers, fuzzing or processes on a display.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target k731_unit_tests k731_widget_tests
ctest --preset check -j "$jobs" --progress
./scripts/skip-reasons.sh build
