#!/usr/bin/env bash
# Builds and runs every test: the fuzz targets for a few seconds each, the
# Windows sources' compile check, the unit and widget tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and then every test,
# process tests included, against the program as `make run` builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

./scripts/fuzz.sh 4

./scripts/check-win32.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DK731_SANITIZE=ON -DK731_WERROR=$werror >/dev/null
cmake --build build-asan -j "$jobs" --target k731_unit_tests k731_widget_tests
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -L 'unit|widget' -j "$jobs" --output-on-failure -Q

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK731_WERROR=$werror >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
