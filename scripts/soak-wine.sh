#!/usr/bin/env bash
# k731z.exe's statistics under Wine over many rounds: 20 copies started at
# once, 20 rounds bare at code page 932 and 20 under openbox at 1252, each
# leaving exactly one running and the files untouched. The same test runs
# one round in make test. Prints one table.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
tests=build/k731_wine_tests
[ -x "$tests" ] || { echo "soak-wine: $tests is missing; run make build" >&2; exit 1; }
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs" >/dev/null
build=build-mingw
source scripts/wine-session.sh
log=$(mktemp)
trap 'rm -f "$log"; wine_stop' EXIT
wine_start "$build"
status=0
K731_SOAK=1 K731_MINGW_BUILD="$PWD/$build" "$tests" --gtest_brief=1 --gtest_filter='Wine/ManyCopies.*' \
    >"$log" 2>&1 || status=1
echo "| desktop | figure | result |"
echo "|---|---|---|"
sed -n 's/^soak-row//p' "$log"
if [ $status -ne 0 ]; then
    grep -E 'Failure|FAILED' "$log" >&2 || true
fi
exit $status
