#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format; with --check it
# changes nothing and fails on the first file that is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--check" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    echo "format: every file is formatted"
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
fi
