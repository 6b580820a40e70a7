#!/usr/bin/env python3
"""Runs the benchmarks of the release build and prints one table.

Every ratio compares the palette with its floor, both measured in the same
run, interleaved (A, B, B, A, ...), pinned to one core where the machine has
three or more: the X server and window manager on core 0, the programs
under test on core 1. Start-up is timed from exec to the first paint in
place (paint_probe: XDamage plus a pixel check), on bare Xvfb, under openbox,
and under openbox with 40 ordinary windows; the value change from a real key
press (XTest) to the file written (key_probe), against a bare X client that
opens, writes and closes the same bytes on the same key. Peak memory is read
before the program is closed, so that the save at close is left out.

Usage: bench.py BUILD_DIR [ROUNDS]
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
PINNED = (os.cpu_count() or 1) >= 3
FULL_LISTS = 32766
# The palette's first header and the floor's header: the probes' pixel.
PIXEL = "150,3,A6CAF0"
# Inside the palette's first drop-down list, and inside the bare client.
CLICK = "100,26"
# The dialog's button bar, right of its two buttons.
DIALOG_PIXEL = "300,270,E8E8E8"


def pinned(core, command):
    return ["taskset", "-c", str(core)] + command if PINNED else command


class Desktop:
    """An Xvfb display, optionally with openbox and a crowd of windows."""

    def __init__(self, window_manager=False, windows=0):
        self.processes = []
        try:
            self.start(window_manager, windows)
        except BaseException:
            self.__exit__()
            raise

    def start(self, window_manager, windows):
        read, write = os.pipe()
        server = subprocess.Popen(
            pinned(0, ["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"]),
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.processes.append(server)
        number = b""
        while not number.endswith(b"\n"):
            number += os.read(read, 16)
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), XDG_RUNTIME_DIR=tempfile.mkdtemp())
        if window_manager:
            self.spawn(pinned(0, ["openbox", "--sm-disable"]))
            self.wait_for(lambda: b"window id" in self.output(["xprop", "-root", "_NET_CLIENT_LIST"]))
        if windows:
            crowd = subprocess.Popen(pinned(0, [f"{BUILD}/desktop_windows", str(windows)]), env=self.env,
                                     stdout=subprocess.PIPE)
            self.processes.append(crowd)
            crowd.stdout.readline()

    def spawn(self, command, **options):
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   **options)
        self.processes.append(process)
        return process

    def output(self, command):
        return subprocess.run(command, env=self.env, capture_output=True).stdout

    def wait_for(self, condition, limit=30.0):
        deadline = time.monotonic() + limit
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError("the desktop did not become ready")
            time.sleep(0.02)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in reversed(self.processes):
            process.kill()
            process.wait()


class Palette:
    """A copy of the program in a folder of its own, with a preset file kept aside."""

    def __init__(self, work, name, lists):
        self.folder = os.path.join(work, name)
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "k731z")
        shutil.copy(f"{BUILD}/k731z", self.program)
        self.presets = os.path.join(self.folder, "k731z.dat")
        self.kept = None
        if lists:
            with open(self.presets, "wb") as file:
                file.write(b"196\r\n104\r\n193\r\n115\r\n0\r\n")
                for _ in range(4):
                    file.write(b"%d\r\n" % lists + b"".join(b"preset,%d\r\n" % i for i in range(lists)))
            with open(self.presets, "rb") as file:
                self.kept = file.read()

    def reset(self):
        """The files as they were before the run: the close saves presets."""
        for name in ("k731.dat", "k731z.dat"):
            path = os.path.join(self.folder, name)
            if os.path.exists(path):
                os.remove(path)
        if self.kept is not None:
            with open(self.presets, "wb") as file:
                file.write(self.kept)


def probe(desktop, program, *options):
    """One start-up: (milliseconds, peak KiB)."""
    result = subprocess.run(pinned(1, [f"{BUILD}/paint_probe", *options, program]), env=desktop.env,
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"paint_probe {program} failed: {result.returncode}")
    milliseconds, kib = result.stdout.split()
    return float(milliseconds), float(kib)


def interleaved(desktop, runs):
    """Each run (name -> callable) ROUNDS times, in an order that alternates."""
    names = list(runs)
    samples = {name: [] for name in names}
    for round_ in range(ROUNDS):
        for name in (names if round_ % 2 == 0 else names[::-1]):
            samples[name].append(runs[name]())
    return samples


def startups(desktop, palettes):
    def start(palette):
        def run():
            palette.reset()
            return probe(desktop, palette.program, "--pixel", PIXEL)
        return run
    runs = {"floor": lambda: probe(desktop, f"{BUILD}/minimal_window", "--pixel", PIXEL)}
    runs.update({name: start(palette) for name, palette in palettes.items()})
    return interleaved(desktop, runs)


def second_copy(desktop, palette):
    palette.reset()
    first = desktop.spawn(pinned(1, [palette.program]))
    desktop.wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--pid", str(first.pid)]))
    samples = [probe(desktop, palette.program, "--until-exit") for _ in range(ROUNDS)]
    first.terminate()
    first.wait()
    return samples


def dialog_first_showings(desktop, palettes):
    """Alt+S in a freshly started palette until the dialog is painted in place."""
    def show(palette):
        def run():
            palette.reset()
            process = desktop.spawn(pinned(1, [palette.program]))
            desktop.wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)]))
            time.sleep(0.3)
            result = subprocess.run(pinned(0, [f"{BUILD}/paint_probe", "--alt", "s", str(process.pid),
                                               "--pixel", DIALOG_PIXEL]),
                                    env=desktop.env, capture_output=True, text=True)
            process.terminate()
            process.wait()
            if result.returncode != 0:
                raise RuntimeError("paint_probe --alt failed")
            return float(result.stdout.split()[0])
        return run
    return interleaved(desktop, {name: show(palette) for name, palette in palettes.items()})


def key_latencies(desktop, command, file):
    """Microseconds from each key press to the file written."""
    process = desktop.spawn(pinned(1, command))
    desktop.wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)]))
    time.sleep(0.3)
    result = subprocess.run(pinned(0, [f"{BUILD}/key_probe", str(process.pid), file, CLICK, str(4 * ROUNDS)]),
                            env=desktop.env, capture_output=True, text=True)
    process.terminate()
    process.wait()
    if result.returncode != 0:
        raise RuntimeError("key_probe failed")
    return [float(line) for line in result.stdout.split()][4:]  # the first keys warm the path up


# The exchange file as the palette writes its defaults: both sides of the key
# figure write these bytes, give or take the key's.
EXCHANGE = ("[Tovel]k731\uff1a\u56db\u89d2\u306e\u4f5c\u56f3\r\n" + "(\u7121\u6307\u5b9a)\r\n0\r\n"
            + "(\u7121\u6307\u5b9a)\r\n" * 3).encode("cp932")


def keys(desktop, work, palette):
    floor_file = os.path.join(work, "key-floor", "k731.dat")
    os.makedirs(os.path.dirname(floor_file))
    exchange = os.path.join(palette.folder, "k731.dat")
    samples = {"palette": [], "floor": []}
    for name in ("palette", "floor", "floor", "palette"):
        palette.reset()
        for path in (exchange, floor_file):
            with open(path, "wb") as file:
                file.write(EXCHANGE)
        if name == "palette":
            samples[name] += key_latencies(desktop, [palette.program], exchange)
        else:
            samples[name] += key_latencies(desktop, [f"{BUILD}/key_floor", floor_file], floor_file)
    return samples


def in_process():
    out = tempfile.mktemp(suffix=".json")
    subprocess.run(pinned(1, [f"{BUILD}/k731_bench", "--benchmark_repetitions=5",
                              "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2",
                              f"--benchmark_out={out}", "--benchmark_out_format=json"]),
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    runs = {}
    for bench in json.load(open(out))["benchmarks"]:
        if bench.get("aggregate_name") == "median":
            runs[bench["run_name"].replace("/real_time", "").replace("/iterations:8", "")] = bench
    os.remove(out)
    return runs


def median(values):
    return statistics.median(values)


def ratio_row(label, a, b, target, unit="ms", measured=None):
    """A row of medians and minimums of a over b, with the target ratio."""
    med, low = median(a) / median(b), min(a) / min(b)
    measured = measured or f"{median(a):.1f} {unit} vs {median(b):.1f} {unit}"
    met = "" if target is None else ("met" if med <= target else "**missed**")
    return (label, f"{med:.2f}", f"{low:.2f}", "" if target is None else f"≤ {target:.2f}", met, measured)


def added_row(label, full, empty, target, unit):
    """A row of what long lists add, in absolute terms."""
    added = median(full) - median(empty)
    low = min(full) - min(empty)
    met = "" if target is None else ("met" if added <= target else "**missed**")
    return (label, f"{added:+.1f} {unit}", f"{low:+.1f} {unit}", "" if target is None else f"≤ +{target} {unit}",
            met, f"{median(full):.1f} vs {median(empty):.1f} {unit}")


def main():
    work = tempfile.mkdtemp(prefix="k731-bench-")
    rows = []
    try:
        palettes = {"palette": Palette(work, "empty", 0), "full": Palette(work, "full", FULL_LISTS)}
        print(f"bench: start-up on bare Xvfb, {ROUNDS} interleaved rounds", file=sys.stderr)
        with Desktop() as desktop:
            bare = startups(desktop, palettes)
            second = second_copy(desktop, Palette(work, "second", 0))
            print("bench: the dialog's first showing", file=sys.stderr)
            dialog = dialog_first_showings(desktop, palettes)
            print("bench: key press to file", file=sys.stderr)
            typed = keys(desktop, work, palettes["palette"])
        print("bench: start-up under openbox, then with 40 other windows", file=sys.stderr)
        with Desktop(window_manager=True) as desktop:
            managed = startups(desktop, {"palette": palettes["palette"]})
        with Desktop(window_manager=True, windows=40) as desktop:
            busy = startups(desktop, {"palette": palettes["palette"]})
        print("bench: in-process figures", file=sys.stderr)
        runs = in_process()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def ms(samples):
        return [sample[0] for sample in samples]

    def mib(samples):
        return [sample[1] / 1024 for sample in samples]

    rows.append(ratio_row("start-up to first paint in place / floor, bare", ms(bare["palette"]), ms(bare["floor"]),
                          1.10))
    rows.append(ratio_row("same, openbox", ms(managed["palette"]), ms(managed["floor"]), None))
    rows.append(ratio_row("same, openbox with 40 windows", ms(busy["palette"]), ms(busy["floor"]), 1.25))
    rows.append(ratio_row("peak memory / floor", mib(bare["palette"]), mib(bare["floor"]), 1.10, "MiB"))
    rows.append(ratio_row("key press to file replaced / bare X client open+write+close", typed["palette"],
                          typed["floor"], 1.25, "us"))
    rows.append(added_row(f"4 x {FULL_LISTS} presets vs empty: start-up painted", ms(bare["full"]),
                          ms(bare["palette"]), 16, "ms"))
    rows.append(added_row(f"4 x {FULL_LISTS}: memory", mib(bare["full"]), mib(bare["palette"]), 8, "MiB"))
    first = median(dialog["full"])
    rows.append((f"4 x {FULL_LISTS}: dialog first showing (Alt+S to painted)", f"{first:.1f} ms",
                 f"{min(dialog['full']):.1f} ms", "≤ 16 ms", "met" if first <= 16 else "**missed**",
                 f"empty lists: {median(dialog['palette']):.1f} ms"))
    rows.append(ratio_row("second copy start to exit / floor start-up", ms(second), ms(bare["floor"]), 1.0))

    def per_item(name):
        bench = runs[name]
        return 1e9 / bench["items_per_second"] if "items_per_second" in bench else bench["real_time"]

    other = []
    handler, bare_write = per_item("BM_ValueChange"), per_item("BM_BareWrite")
    other.append(("value change handler path / bare open+write+close (in process)", f"{handler / bare_write:.2f}",
                  f"{handler / 1000:.0f} us vs {bare_write / 1000:.0f} us"))
    write, flushed = per_item("BM_ExchangeWrite"), per_item("BM_ExchangeWriteFlushed")
    other.append(("exchange file write with an fsync per change / bare open+write+close", f"{flushed / bare_write:.2f}",
                  f"{flushed / 1000:.0f} us, {flushed / write:.1f}x the write without"))
    for label, bench in (("load and arrange", "BM_LoadAndArrange"),
                         ("dialog first showing, in process", "BM_DialogFirstShowing"),
                         ("dialog later showing", "BM_DialogShowing"),
                         ("save at close", "BM_Save")):
        base, full = runs[f"{bench}/0"]["real_time"], runs[f"{bench}/{FULL_LISTS}"]["real_time"]
        other.append((f"{label}, 4 x {FULL_LISTS} / empty", f"{full / base:.2f}", f"{full:.1f} ms vs {base:.2f} ms"))
    k1, kfull = per_item("BM_Keystroke/1"), per_item(f"BM_Keystroke/{FULL_LISTS}")
    other.append((f"keystroke, {FULL_LISTS} items / 1 item", f"{kfull / k1:.2f}", f"{kfull / 1000:.0f} us"))

    print()
    print(f"| figure | median | min | target | | measured (medians) |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()
    print("| other figures | ratio | measured |")
    print("|---|---|---|")
    for row in other:
        print("| " + " | ".join(row) + " |")
    print(f"\n{ROUNDS} rounds each, {'pinned' if PINNED else 'not pinned'}, {os.cpu_count()} cores.")


if __name__ == "__main__":
    main()
