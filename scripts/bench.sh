#!/usr/bin/env bash
# Builds the release preset and prints the benchmark table (scripts/bench.py):
# start-up, memory and a key press end to end against their floors, and long
# preset lists against empty ones, each measured side by side in this run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" >/dev/null
exec python3 scripts/bench.py build-bench "${ROUNDS:-15}"
