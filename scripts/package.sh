#!/usr/bin/env bash
# make package: the portable folder of a build as a TGZ to unpack anywhere
# its user can write, reproducibly. The program component is installed and
# stripped into a staging folder and archived with its entries sorted by
# name, owned by root without user or group names, every time set to
# SOURCE_DATE_EPOCH (the last commit's time unless it is given), and
# compressed without a name or time of its own: one commit built in two
# folders packs to the same bytes.
# Usage: package.sh [BUILD-DIR [OUTPUT-DIR]]   (default build, BUILD-DIR/package)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build}
output=${2:-$build/package}
name=$(sed -n 's/^K731_PACKAGE_NAME:INTERNAL=//p' "$build/CMakeCache.txt")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
        echo "package: $source has no commit to date the package by; set SOURCE_DATE_EPOCH" >&2
        exit 1
    fi
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --component program --prefix "$stage/$name" --strip >/dev/null
mkdir -p "$output"
archive=$output/$name.tar.gz
tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner --mode=go-w \
    --mtime="@$SOURCE_DATE_EPOCH" --directory="$stage" "$name" | gzip -9 --no-name >"$stage/archive"
mv "$stage/archive" "$archive"
echo "package: $archive"
