#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given seconds from
# its committed corpus; new findings go to a scratch folder, not the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"
for target in fuzz_text fuzz_exchange_file fuzz_preset_file; do
    scratch=$(mktemp -d)
    # The file targets reach past the line reader's 64 KiB chunks.
    max_len=4096
    [ "$target" != fuzz_text ] && max_len=262144
    echo "fuzz: $target for ${seconds}s"
    build-fuzz/$target -max_total_time="$seconds" -max_len=$max_len -rss_limit_mb=512 -malloc_limit_mb=64 \
        -artifact_prefix="$scratch/" "$scratch" "fuzz/corpus/$target" 2>"$scratch/log" || {
        tail -n 40 "$scratch/log"
        echo "fuzz: $target failed; the input is in $scratch"
        exit 1
    }
    grep -E '^Done|^#[0-9]+.*DONE' "$scratch/log" | tail -n 1
    rm -rf "$scratch"
done
