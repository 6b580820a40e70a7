#!/usr/bin/env bash
# The benchmarks as a new user meets them, in brief: a fresh clone of this
# checkout's last commit runs `make bench` with two rounds, so that the
# bench keeps building and running on a clean machine. CI runs it after
# make test; the figures of so short a run say nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
clone=$(mktemp -d "${TMPDIR:-/tmp}/k731-bench-clone-XXXXXX")
trap 'rm -rf "$clone"' EXIT
git clone --quiet . "$clone"
ROUNDS=2 make -C "$clone" bench
