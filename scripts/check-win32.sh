#!/usr/bin/env bash
# The Windows side of the platform layer is not built here; this checks that
# it compiles, with the mingw-w64 cross compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null; then
    echo "check-win32: $compiler is missing; skipped"
    exit 0
fi
for source in platform/*_win32.cpp; do
    "$compiler" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I. "$source"
done
echo "check-win32: the Windows sources compile"
