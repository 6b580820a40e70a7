#!/usr/bin/env bash
# Cross-builds the Qt-free layers with their Windows sources (mingw-w64).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "check-win32: x86_64-w64-mingw32-g++-posix is missing; skipped"
    exit 0
fi
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "${JOBS:-$(nproc)}"
echo "check-win32: the Windows sources build"
