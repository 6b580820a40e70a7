#!/usr/bin/env bash
# The desktop's statistics over many rounds, on bare Xvfb, under Openbox and
# under IceWM: flashes and creep over 100 start/close rounds, and the copies
# left running in 50 rounds each of 2, 5 and 20 copies started at once; and
# the places of both windows over 50 rounds under every window manager of the
# tests at every scale. The same tests run a few rounds in make test. Prints
# one table.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=build/k731_process_tests
[ -x "$tests" ] || { echo "soak-desktop: $tests is missing; run make build" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
K731_SOAK=1 "$tests" --gtest_brief=1 \
    --gtest_filter='Desktop/ProgramTest.EveryStartMapsOneFrame*:Desktop/ProgramTest.CopiesStartedAtOnce*:Desktop/PlacesRoundTrip.*' \
    >"$log" 2>&1 || status=1
echo "| desktop | figure | result |"
echo "|---|---|---|"
sed -n 's/^soak-row//p' "$log"
if [ $status -ne 0 ]; then
    grep -E 'Failure|FAILED' "$log" >&2 || true
fi
exit $status
