#!/usr/bin/env bash
# The two files under repeated harm, against the dev build: starts while a
# FIFO keeps being swapped in, kills during the save of long lists, power
# cuts right after the end and two seconds after the last key while it runs
# (ext4 and XFS; root and a loop device, skipped elsewhere), and restarts
# just after an end.
# K731Z_UNDER_TEST=path runs another build of the program instead, for a
# figure to compare; ROUNDS scales every run (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scale=${ROUNDS:-1}
status=0
run() { # test rounds
    echo "soak-files: $1, $2 rounds"
    local log=${1//[\/*]/_}
    K731_SOAK_ROUNDS=$2 build/k731_process_tests --gtest_filter="$1" \
        --gtest_output="xml:$work/$log.xml" >"$work/$log.log" 2>&1 || { status=1; grep -A4 Failure "$work/$log.log" | head -n 20; }
}
run ProgramFiles.AFifoSwappedInNeverHoldsUpTheStart $((200 * scale))
run ProgramFiles.KilledWhileSavingItLeavesNoTemporaryOnceStartedAgain $((400 * scale))
run ProgramFiles.APowerCutRightAfterTheEndLeavesTheLastValuesInBothFiles $((27 * scale))
run 'FileSystems/PowerCutWhileRunning.*' $((24 * scale))
run ProgramFiles.ACopyStartedRightAfterAnEndRuns $((60 * scale))
python3 - "$work" <<'PY'
import glob, sys, xml.etree.ElementTree as ET
print()
print("| run | figures | result |")
print("|---|---|---|")
for path in sorted(glob.glob(f"{sys.argv[1]}/*.xml")):
    for case in ET.parse(path).iter("testcase"):
        figures = ", ".join(f"{p.get('name').replace('_', ' ')} {p.get('value')}" for p in case.iter("property"))
        result = "failed" if case.find("failure") is not None else case.get("result", "completed")
        print(f"| {case.get('name')} | {figures or '-'} | {result} |")
PY
exit $status
