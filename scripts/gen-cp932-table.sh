#!/usr/bin/env bash
# Remakes platform/os/Cp932TableData.cpp, Windows' code page 932 table for
# the platforms without one, from MultiByteToWideChar(932) under Wine. The
# Wine stage of make test holds the table against Wine's conversions.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "${JOBS:-$(nproc)}" --target gen_cp932_table
source scripts/wine-session.sh
trap wine_stop EXIT
wine_start build-mingw
wine_run C.UTF-8 build-mingw/gen_cp932_table.exe >build-mingw/Cp932TableData.cpp
clang-format --assume-filename=platform/os/Cp932TableData.cpp <build-mingw/Cp932TableData.cpp \
    >platform/os/Cp932TableData.cpp
echo "gen-cp932-table: platform/os/Cp932TableData.cpp written"
