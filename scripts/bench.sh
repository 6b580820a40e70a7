#!/usr/bin/env bash
# Builds in release mode and prints one table of ratios, each measured side
# by side in this run: a value change against a bare write, start-up and
# memory against a minimal Qt program, and long preset lists against empty ones.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target k731_bench k731z minimal_window startup_probe >/dev/null
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

echo "bench: in-process figures (Google Benchmark, median of 5)"
$build/k731_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 --benchmark_format=json --benchmark_out="$work/palette.json" \
    --benchmark_out_format=json >/dev/null 2>&1

echo "bench: start-up on Xvfb (median of 15 runs each)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"

# The palette in a folder of its own, with empty preset lists or with four
# lists of 32766 entries.
mkdir -p "$work/empty" "$work/full"
cp $build/k731z "$work/empty/" && cp $build/k731z "$work/full/"
python3 - "$work/full/k731z.dat" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    f.write(b"10\r\n10\r\n20\r\n20\r\n0\r\n")
    for _ in range(4):
        f.write(b"32766\r\n" + b"".join(b"preset,%d\r\n" % i for i in range(32766)))
PY
probe() { # program [--until-exit]; prints "ms KiB" per run
    for _ in $(seq 15); do
        cp "$work/full/k731z.dat" "$work/full/k731z.dat.keep"
        $build/startup_probe ${2:-} "$1"
        mv "$work/full/k731z.dat.keep" "$work/full/k731z.dat"
        rm -f "$work/empty/k731z.dat"
    done
}
probe $build/minimal_window >"$work/minimal.txt"
probe "$work/empty/k731z" >"$work/palette.txt"
probe "$work/full/k731z" >"$work/full.txt"
"$work/empty/k731z" & first=$!
for _ in $(seq 100); do xwininfo -root -tree | grep -q Tovel && break; sleep 0.05; done
sleep 0.3
probe "$work/empty/k731z" --until-exit >"$work/second.txt"
kill $first; wait $first || true

python3 - "$work" <<'PY'
import json, statistics, sys
work = sys.argv[1]
runs = {b["run_name"].replace("/real_time", ""): b for b in json.load(open(f"{work}/palette.json"))["benchmarks"]
        if b.get("aggregate_name") == "median"}
def per_item(name):
    b = runs[name]
    return 1e9 / b["items_per_second"] if "items_per_second" in b else b["real_time"]
def process(name):
    rows = [tuple(map(float, line.split())) for line in open(f"{work}/{name}.txt")]
    return statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows)
rows = []
floor = per_item("BM_BareWrite")
rows.append(("value change (handler, conversion, write) / bare open+write+close", per_item("BM_ValueChange") / floor, "1.5", f"{per_item('BM_ValueChange')/1000:.0f} us vs {floor/1000:.0f} us"))
rows.append(("exchange file write alone / bare write", per_item("BM_ExchangeWrite") / floor, "", f"{per_item('BM_ExchangeWrite')/1000:.0f} us"))
flushed = per_item("BM_ExchangeWriteFlushed")
rows.append(("exchange file write with an fsync per change / bare write", flushed / floor, "", f"{flushed/1000:.0f} us, {flushed/per_item('BM_ExchangeWrite'):.1f}x the write without"))
m_ms, m_kb = process("minimal")
p_ms, p_kb = process("palette")
f_ms, f_kb = process("full")
s_ms, s_kb = process("second")
rows.append(("start-up to palette mapped / minimal Qt", p_ms / m_ms, "1.25", f"{p_ms:.0f} ms vs {m_ms:.0f} ms"))
rows.append(("peak memory / minimal Qt", p_kb / m_kb, "1.25", f"{p_kb/1024:.1f} MiB vs {m_kb/1024:.1f} MiB"))
rows.append(("second copy start to exit / minimal Qt start-up", s_ms / m_ms, "", f"{s_ms:.0f} ms"))
rows.append(("second copy peak memory / minimal Qt", s_kb / m_kb, "", f"{s_kb/1024:.1f} MiB"))
rows.append(("start-up, 4 x 32766 presets / empty", f_ms / p_ms, "+16 ms", f"{f_ms - p_ms:+.0f} ms"))
rows.append(("peak memory, 4 x 32766 presets / empty", f_kb / p_kb, "", f"{(f_kb - p_kb)/1024:+.1f} MiB"))
def ms(name): return runs[name]["real_time"]
for label, bench in (("load and arrange", "BM_LoadAndArrange"), ("dialog showing", "BM_DialogShowing"), ("save", "BM_Save")):
    base, full = ms(f"{bench}/0"), ms(f"{bench}/32766")
    target = "+16 ms" if bench != "BM_Save" else ""
    rows.append((f"{label}, 4 x 32766 / empty", full / base, target, f"{full:.1f} ms vs {base:.2f} ms"))
k1, kfull = per_item("BM_Keystroke/1"), per_item("BM_Keystroke/32766")
rows.append(("keystroke, 32766 items / 1 item", kfull / k1, "16 ms", f"{kfull/1000:.0f} us"))
for label, bench in (("load and arrange", "BM_LoadAndArrange"), ("dialog showing", "BM_DialogShowing")):
    a, b, c = ms(f"{bench}/2048"), ms(f"{bench}/8192"), ms(f"{bench}/32766")
    rows.append((f"growth of {label}: 4x / 1x, 16x / 1x lists", b / a, "linear", f"{b/a:.1f}x, {c/a:.1f}x"))
print()
print("| figure | ratio | target | measured |")
print("|---|---|---|---|")
for label, ratio, target, measured in rows:
    print(f"| {label} | {ratio:.2f} | {target} | {measured} |")
PY
