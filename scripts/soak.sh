#!/usr/bin/env bash
# The long statistical runs that do not fit in make test: every
# scripts/soak-*.sh in turn, against the dev build. Each prints its table.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
status=0
for soak in scripts/soak-*.sh; do
    echo "soak: $soak"
    "$soak" || status=1
done
exit $status
