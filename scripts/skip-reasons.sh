#!/usr/bin/env bash
# Prints why each test of the last ctest run in a build tree was skipped,
# one line each: ctest shows a skip without the reason the test gave.
# Usage: skip-reasons.sh BUILD-DIR
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[ -r "$log" ] || exit 0
# GoogleTest writes "FILE:LINE: Skipped", the reason, then "[  SKIPPED ] NAME".
awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); inside = 0; next }
    /: Skipped$/ { inside = 1; reason = ""; next }
    inside && /^\[  SKIPPED \]/ {
        inside = 0
        printf "skipped: %s: %s\n", name, reason == "" ? "(no reason given)" : reason
        next
    }
    inside && NF { reason = reason == "" ? $0 : reason " " $0 }
' "$log"
