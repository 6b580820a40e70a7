#!/usr/bin/env bash
# Builds and runs every test, each stage in a build tree of its own preset:
# the format and shell checks, the fuzz targets for a few seconds each, the
# Windows sources cross-built with mingw-w64, the unit and widget tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then every test,
# process tests included, against the program as `make run` builds it, and
# clang-tidy over that build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
[ "${CI:-}" = "true" ] && export K731_WERROR=ON

stage() { echo "test: $*"; }
./scripts/format.sh --check
shellcheck scripts/*.sh
echo "shellcheck: every script is clean"
./scripts/fuzz.sh 4
./scripts/test-wine.sh

stage "unit and widget tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target k731_unit_tests k731_widget_tests
ctest --preset asan -j "$jobs" --progress --no-tests=error
./scripts/skip-reasons.sh build-asan

stage "every test against the program as make run builds it"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs" --progress --no-tests=error
./scripts/skip-reasons.sh build

./scripts/tidy.sh
