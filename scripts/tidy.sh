#!/usr/bin/env bash
# Runs clang-tidy over the program's sources in parallel, on the dev
# preset's compile commands. Silent but for one line when nothing is found.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev -j "${JOBS:-$(nproc)}" >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p build -j "${JOBS:-$(nproc)}" -quiet "$(pwd)/(app|palette|platform|settings|store|text)/" >"$log" 2>&1 || true
if grep -qE ': (warning|error):' "$log"; then
    grep -vE '^clang-tidy-[0-9]+ |^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log"
    echo "tidy: clang-tidy found the problems above"
    exit 1
fi
echo "tidy: clean"
