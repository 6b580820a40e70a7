#!/usr/bin/env bash
# The Windows side, run for real: cross-builds the Qt-free layers, the
# Windows sources, k731z.exe and their tests with the mingw preset, and runs
# under Wine, in code page 932 (ja_JP.UTF-8) and 1252 (C.UTF-8): each test
# program once, and the Wine process tests (tests/wine, built on Linux),
# which run the Windows programs on Xvfb bare and under openbox, with real
# X input, sharing this session's wineserver. Prints "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
for tool in x86_64-w64-mingw32-g++-posix /usr/lib/wine/wine64 Xvfb localedef icotool openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "test-wine: $tool is missing (make deps installs it)" >&2
        exit 1
    fi
done

echo "test: the Windows sources, k731z.exe and their tests, cross-built with mingw-w64"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
build=build-mingw
echo "test: the Wine process tests, built on Linux"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target k731_wine_tests

source scripts/wine-session.sh
trap wine_stop EXIT
wine_start "$build"

logs="$build/wine-logs"
rm -rf "$logs"
mkdir -p "$logs"
passed=0
failed=0
skipped=0
# gtest's closing lines: "[  PASSED  ] N tests.", "[  FAILED  ] N tests, ...", "[  SKIPPED ] N tests, ...".
count() { sed -n "s/^\[  $1 *\] \([0-9]*\) tests\?[,.].*/\1/p" "$2" | tail -1; }
# tally NAME LOG STATUS: adds a test program's closing lines to the counts.
tally() {
    local p f s
    p=$(count PASSED "$2")
    f=$(count FAILED "$2")
    s=$(count SKIPPED "$2")
    if [ -z "$p" ]; then
        f=1
        p=0
    fi
    f=${f:-0}
    [ "$3" -ne 0 ] && [ "$f" -eq 0 ] && f=1
    passed=$((passed + p))
    failed=$((failed + f))
    skipped=$((skipped + ${s:-0}))
    echo "test-wine: $1: $p passed, $f failed, ${s:-0} skipped"
    if [ "$f" -ne 0 ]; then
        grep -E '^\[  FAILED  \]|Failure|error' "$2" | head -40 || tail -40 "$2"
    fi
}
for run in ja_JP.UTF-8:932 C.UTF-8:1252; do
    locale=${run%:*}
    export K731_ANSI_CODE_PAGE=${run#*:}
    for program in k731_unit_tests k731_win32_tests; do
        log="$logs/$program-$locale.log"
        status=0
        (cd "$build" && wine_run "$locale" "./$program.exe") >"$log" 2>&1 || status=$?
        tally "$program in $locale" "$log" "$status"
    done
done
unset K731_ANSI_CODE_PAGE
# The process tests wait for Wine most of the time: they run in shards side
# by side (K731_WINE_SHARDS, 2 unless given), each in a prefix of its own.
shards=${K731_WINE_SHARDS:-2}
pids=()
for ((shard = 0; shard < shards; shard++)); do
    prefix=$WINEPREFIX
    if [ "$shard" -gt 0 ]; then
        wine_extra_prefix "$shard"
        prefix=$wine_extra
    fi
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard WINEPREFIX=$prefix K731_MINGW_BUILD="$PWD/$build" \
        build/k731_wine_tests >"$logs/k731_wine_tests-$shard.log" 2>&1 &
    pids+=($!)
done
for ((shard = 0; shard < shards; shard++)); do
    status=0
    wait "${pids[$shard]}" || status=$?
    tally "the Wine process tests, shard $((shard + 1)) of $shards" "$logs/k731_wine_tests-$shard.log" "$status"
done
echo "wine: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
