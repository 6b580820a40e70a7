#!/usr/bin/env python3
"""Runs the benchmarks of the release build and prints one table.

Every ratio compares the palette with its floor, both measured in the same
run, interleaved (A, B, B, A, ...): the figure is the median of the ratios of
each round's pair, with a 95 % confidence interval for that median. Start-up
is timed from exec to the first paint in place (paint_probe: XDamage plus a
pixel check), on bare Xvfb, under openbox, and under openbox with 40 ordinary
windows; the value change from a real key press (XTest) to the file written
(key_probe), against a bare X client that writes the same bytes to a
temporary and renames it into place, as the palette does (and, for scale,
one that rewrites the file in place, and a bare Qt line edit that writes
the same way: Qt's own path from a key to a file). Peak memory is read before the program
is closed, so that the save at close is left out. Instruction counts come
from callgrind: exec to the first paint, and a key with long preset lists
against one with empty lists. The Windows program, k731z.exe, is measured
the same way under Wine, against a minimal Win32 window and a bare Win32
program that rewrites the file on every key.

Usage: bench.py BUILD_DIR [ROUNDS]

Environment:
  K731_BENCH_CORES=SERVER,PROGRAM  the cores that the X server, window manager
      and probes, and the programs under test, are pinned to (default 0,1 on a
      machine with three cores or more; nothing is pinned on a smaller one)
  K731_TEST_DISPLAYS=FIRST-LAST    the X display numbers that the benchmark's
      Xvfb servers may take, as for the tests (default: the first free one)
  K731_BENCH_PART=windows          only the figures of k731z.exe under Wine
"""
import json
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
FULL_LISTS = 32766
# The palette's first header and the floor's header: the probes' pixel.
PIXEL = "150,3,A6CAF0"
# Inside the palette's first drop-down list, and inside the bare client.
CLICK = "100,26"
# The dialog's button bar, right of its two buttons.
DIALOG_PIXEL = "300,270,E8E8E8"
# Keys per block of the key figure; the first few of each block warm the path up.
KEYS_PER_BLOCK = 24
WARM_KEYS = 4
# Keys counted under callgrind, after as many that warm the path up.
COUNTED_KEYS = 40
# How often the palette puts the exchange file's temporary on the disk before
# its rename, in milliseconds: the floor does the same. None: never (the
# file reaches the disk when the palette closes).
PALETTE_FLUSH_MS = None


def cores():
    """(server core, program core), or None where nothing is pinned."""
    given = os.environ.get("K731_BENCH_CORES")
    if given:
        server, program = (int(core) for core in given.split(","))
        return server, program
    return (0, 1) if (os.cpu_count() or 1) >= 3 else None


CORES = cores()


def pinned(core, command):
    return ["taskset", "-c", str(CORES[core])] + command if CORES else command


def program_core():
    return ["--core", str(CORES[1])] if CORES else []


def display_numbers():
    """The display numbers to try in turn, or [None] for Xvfb's own choice."""
    given = os.environ.get("K731_TEST_DISPLAYS")
    if not given:
        return [None]
    first, last = (int(number) for number in given.split("-"))
    return list(range(first, last + 1))


class Desktop:
    """An Xvfb display, optionally with openbox and a crowd of windows."""

    def __init__(self, window_manager=False, windows=0):
        self.processes = []
        try:
            self.start(window_manager, windows)
        except BaseException:
            self.__exit__()
            raise

    def start_server(self):
        for number in display_numbers():
            read, write = os.pipe()
            display = [] if number is None else [f":{number}"]
            # As a desktop's server, it does not reset when its last client
            # leaves; a reset would refuse a program started meanwhile.
            server = subprocess.Popen(
                pinned(0, ["Xvfb", *display, "-displayfd", str(write), "-screen", "0", "1920x1080x24",
                           "-nolisten", "tcp", "-noreset"]),
                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            answer = b""
            while not answer.endswith(b"\n"):
                part = os.read(read, 16)
                if not part:
                    break
                answer += part
            os.close(read)
            if answer.endswith(b"\n"):
                self.processes.append(server)
                return ":" + answer.decode().strip()
            server.wait()  # that display is taken: the next one
        raise RuntimeError("no X display could be started in K731_TEST_DISPLAYS")

    def start(self, window_manager, windows):
        self.runtime = tempfile.mkdtemp(prefix="k731-bench-runtime-")
        self.env = dict(os.environ, DISPLAY=self.start_server(), XDG_RUNTIME_DIR=self.runtime)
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

    def shows(self, process):
        return self.output(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)])

    def __enter__(self):
        return self

    def __exit__(self, *_):
        # Ended as a user's session ends them, so that the server removes its
        # socket and lock file; the programs under test are ended already.
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(getattr(self, "runtime", ""), ignore_errors=True)


class Palette:
    """A copy of the program in a folder of its own, with a preset file kept aside."""

    def __init__(self, work, name, lists):
        self.folder = os.path.join(work, name)
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "k731z")
        shutil.copy(f"{BUILD}/k731z", self.program)
        self.presets = os.path.join(self.folder, "k731z.dat")
        self.exchange = os.path.join(self.folder, "k731.dat")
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
        for path in (self.exchange, self.presets):
            if os.path.exists(path):
                os.remove(path)
        if self.kept is not None:
            with open(self.presets, "wb") as file:
                file.write(self.kept)


def ended(process):
    process.terminate()
    process.wait()


def probe(desktop, program, *options):
    """One start-up: (milliseconds, peak KiB)."""
    result = subprocess.run(pinned(0, [f"{BUILD}/paint_probe", *program_core(), *options, program]),
                            env=desktop.env, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"paint_probe {program} failed: {result.returncode}")
    milliseconds, kib = result.stdout.split()
    return float(milliseconds), float(kib)


def interleaved(runs, rounds=None):
    """Each run (name -> callable) once a round, in an order that alternates."""
    names = list(runs)
    samples = {name: [] for name in names}
    for round_ in range(rounds or ROUNDS):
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
    return interleaved(runs)


def second_copy(desktop, palette):
    palette.reset()
    first = desktop.spawn(pinned(1, [palette.program]))
    desktop.wait_for(lambda: desktop.shows(first))
    samples = interleaved({
        "second": lambda: probe(desktop, palette.program, "--until-exit"),
        "floor": lambda: probe(desktop, f"{BUILD}/minimal_window", "--pixel", PIXEL)})
    ended(first)
    return samples


def dialog_first_showings(desktop, palettes):
    """Alt+S in a freshly started palette until the dialog is painted in place."""
    def show(palette):
        def run():
            palette.reset()
            process = desktop.spawn(pinned(1, [palette.program]))
            desktop.wait_for(lambda: desktop.shows(process))
            time.sleep(0.3)
            result = subprocess.run(pinned(0, [f"{BUILD}/paint_probe", "--alt", "s", str(process.pid),
                                               "--pixel", DIALOG_PIXEL]),
                                    env=desktop.env, capture_output=True, text=True)
            ended(process)
            if result.returncode != 0:
                raise RuntimeError("paint_probe --alt failed")
            return float(result.stdout.split()[0])
        return run
    return interleaved({name: show(palette) for name, palette in palettes.items()})


def key_latencies(desktop, command, file, keys):
    """Microseconds from each key press to the file written."""
    process = desktop.spawn(pinned(1, command))
    desktop.wait_for(lambda: desktop.shows(process))
    time.sleep(0.3)
    result = subprocess.run(pinned(0, [f"{BUILD}/key_probe", str(process.pid), file, CLICK, str(keys)]),
                            env=desktop.env, capture_output=True, text=True)
    ended(process)
    if result.returncode != 0:
        raise RuntimeError("key_probe failed")
    return [float(line) for line in result.stdout.split()]


# The exchange file as the palette writes its defaults: both sides of the key
# figure write these bytes, give or take the key's.
EXCHANGE = ("[Tovel]k731\uff1a\u56db\u89d2\u306e\u4f5c\u56f3\r\n" + "(\u7121\u6307\u5b9a)\r\n0\r\n"
            + "(\u7121\u6307\u5b9a)\r\n" * 3).encode("cp932")


def keys(desktop, work, palette):
    """Each round a block of keys on each side: the median of each block."""
    floor_file = os.path.join(work, "key-floor", "k731.dat")
    os.makedirs(os.path.dirname(floor_file))
    flush = [] if PALETTE_FLUSH_MS is None else ["--flush-ms", str(PALETTE_FLUSH_MS)]
    sides = {
        "palette": ([palette.program], palette.exchange),
        "floor": ([f"{BUILD}/key_floor", *flush, floor_file], floor_file),
        "in place": ([f"{BUILD}/key_floor", "--in-place", floor_file], floor_file),
        "Qt": ([f"{BUILD}/key_qt_floor", floor_file], floor_file),
    }

    def block(name):
        def run():
            command, file = sides[name]
            palette.reset()
            for path in (palette.exchange, floor_file):
                with open(path, "wb") as out:
                    out.write(EXCHANGE)
            return median(key_latencies(desktop, command, file, KEYS_PER_BLOCK)[WARM_KEYS:])
        return run
    return interleaved({name: block(name) for name in sides})


def callgrind(desktop, out, program, *options):
    """The program under callgrind on the desktop, its output files named after out."""
    return desktop.spawn(pinned(1, ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}.%p", *options,
                                    program]))


def callgrind_total(path):
    with open(path) as file:
        for line in file:
            if line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError(f"no totals in {path}")


def wait_for_file(path, limit=120.0):
    deadline = time.monotonic() + limit
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            raise RuntimeError(f"{path} did not appear")
        time.sleep(0.1)
    time.sleep(0.5)  # written whole


def startup_instructions(desktop, work, palette):
    """Instructions from exec to the end of the first paint's flush: palette, floor."""
    counts = {}
    for name, program in (("palette", palette.program), ("floor", f"{BUILD}/minimal_window")):
        palette.reset()
        out = os.path.join(work, f"start-{name}")
        process = callgrind(desktop, out, program, "--dump-after=QBackingStore::flush*")
        wait_for_file(f"{out}.{process.pid}.1")
        process.kill()
        process.wait()
        counts[name] = callgrind_total(f"{out}.{process.pid}.1")
    return counts


def key_instructions(desktop, work, palette):
    """A key's instructions: keys counted in a window of collection, less the
    same window without keys (its click and its idle time)."""
    palette.reset()
    with open(palette.exchange, "wb") as out:
        out.write(EXCHANGE)
    out = os.path.join(work, f"key-{os.path.basename(palette.folder)}")
    process = callgrind(desktop, out, palette.program, "--instr-atstart=no")
    desktop.wait_for(lambda: desktop.shows(process), limit=120.0)
    time.sleep(1.0)

    def control(*arguments):
        subprocess.run(["callgrind_control", *arguments, str(process.pid)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def press(count):
        subprocess.run(pinned(0, [f"{BUILD}/key_probe", str(process.pid), palette.exchange, CLICK, str(count)]),
                       env=desktop.env, check=True, stdout=subprocess.DEVNULL)

    press(COUNTED_KEYS)  # the first keys load what every later key uses
    totals = []
    for dump, count in enumerate((0, COUNTED_KEYS), start=1):
        control("--zero")
        control("--instr=on")
        press(count)
        control("--instr=off")
        control("--dump")
        wait_for_file(f"{out}.{process.pid}.{dump}")
        totals.append(callgrind_total(f"{out}.{process.pid}.{dump}"))
    process.kill()
    process.wait()
    return (totals[1] - totals[0]) / COUNTED_KEYS


# The Windows figures under Wine: k731z.exe as make windows builds it, and
# bench/win32's floors from the mingw tree, in the Wine session that
# bench.sh starts (scripts/wine-session.sh), at ANSI code page 932.
WINDOWS_EXE = "build-windows/k731z.exe"
WINE_FLOORS = "build-mingw"
WINE = "/usr/lib/wine/wine64"
# The points of PIXEL and CLICK inside the window that Wine draws its frame
# into: a border of 3 pixels and a caption of 19.
WINE_PIXEL = "153,25,A6CAF0"
WINE_CLICK = "103,48"


def wine_program(work, name, program, *arguments):
    """A script that execs the Windows program under Wine, so that the probes
    start, time and measure the Wine process itself. Its output goes nowhere:
    the services that the first program of a session starts inherit it and
    outlive the probe, which would wait for the end of its output forever."""
    script = os.path.join(work, f"{name}.sh")
    locale = os.path.join(os.environ.get("K731_WINE_BUILD", WINE_FLOORS), "locale")
    with open(script, "w") as file:
        file.write("#!/bin/sh\n"
                   f"LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LOCPATH={locale} exec {WINE} {program} {' '.join(arguments)}"
                   " </dev/null >/dev/null 2>&1\n")
    os.chmod(script, 0o755)
    return script


def wine_window_shown(desktop, process):
    """Whether the process shows a window wider than Wine's application window."""
    for window in desktop.shows(process).split():
        geometry = desktop.output(["xwininfo", "-id", window.decode()])
        if b"Width: 1\n" not in geometry:
            return True
    return False


def windows_figures(work):
    """Start-up, peak memory and a key press of k731z.exe under Wine, each
    against bench/win32's floor, interleaved on one bare display."""
    folder = os.path.join(work, "windows")
    os.makedirs(folder)
    shutil.copy(WINDOWS_EXE, os.path.join(folder, "k731z.exe"))
    exchange = os.path.join(folder, "k731.dat")
    palette = wine_program(work, "k731z", os.path.join(folder, "k731z.exe"))
    floor = wine_program(work, "minimal", f"{WINE_FLOORS}/win32_minimal_window.exe")
    floor_file = os.path.join(work, "windows-floor", "k731.dat")
    os.makedirs(os.path.dirname(floor_file))
    windows_floor_file = "Z:" + floor_file.replace("/", "\\\\")
    key_floor = wine_program(work, "key-floor", f"{WINE_FLOORS}/win32_key_floor.exe", windows_floor_file)
    edit_floor = wine_program(work, "edit-floor", f"{WINE_FLOORS}/win32_edit_floor.exe", windows_floor_file)

    def reset():
        for path in (exchange, os.path.join(folder, "k731z.dat")):
            if os.path.exists(path):
                os.remove(path)

    def start(program):
        def run():
            reset()
            return probe(desktop, program, "--pixel", WINE_PIXEL)
        return run

    def block(command, file):
        def run():
            reset()
            for path in (exchange, floor_file):
                with open(path, "wb") as out:
                    out.write(EXCHANGE)
            process = desktop.spawn(pinned(1, [command]))
            desktop.wait_for(lambda: wine_window_shown(desktop, process), limit=60.0)
            time.sleep(0.5)
            result = subprocess.run(pinned(0, [f"{BUILD}/key_probe", str(process.pid), file, WINE_CLICK,
                                               str(KEYS_PER_BLOCK)]), env=desktop.env, capture_output=True, text=True)
            ended(process)
            if result.returncode != 0:
                raise RuntimeError("key_probe under Wine failed")
            return median([float(line) for line in result.stdout.split()][WARM_KEYS:])
        return run

    with Desktop() as desktop:
        # Wine's first program of a session starts its services: not a start to time.
        probe(desktop, floor, "--pixel", WINE_PIXEL)
        started = interleaved({"palette": start(palette), "floor": start(floor)})
        typed = interleaved({"palette": block(palette, exchange), "floor": block(key_floor, floor_file),
                             "edit": block(edit_floor, floor_file)})
    return started, typed


def windows_rows(started, typed):
    def ms(samples):
        return [sample[0] for sample in samples]

    def mib(samples):
        return [sample[1] / 1024 for sample in samples]

    size = os.path.getsize(WINDOWS_EXE) / 1024
    return [
        ratio_row("Windows under Wine: start-up to first paint in place / minimal Win32 window",
                  ms(started["palette"]), ms(started["floor"]), 1.25),
        ratio_row("Windows under Wine: peak memory / minimal Win32 window", mib(started["palette"]),
                  mib(started["floor"]), None, "MiB", digits=3),
        ratio_row("Windows under Wine: key press to file replaced / bare Win32 open+write+close",
                  typed["palette"], typed["floor"], 1.25, "us"),
        ratio_row("same / bare Win32 edit control writing on each change", typed["palette"], typed["edit"], None,
                  "us"),
        (f"Windows: k731z.exe ({WINDOWS_EXE})", f"{size:.0f} KiB", "", "≤ 1024 KiB", verdict(size, 1024),
         "statically linked, stripped"),
    ]


def in_process():
    # A short run (a check that the bench still works) times each figure once, briefly.
    repetitions, min_time = (5, 0.2) if ROUNDS >= 5 else (1, 0.05)
    out = tempfile.mktemp(suffix=".json")
    subprocess.run(pinned(1, [f"{BUILD}/k731_bench", f"--benchmark_repetitions={repetitions}",
                              "--benchmark_report_aggregates_only=true", f"--benchmark_min_time={min_time}",
                              f"--benchmark_out={out}", "--benchmark_out_format=json"]),
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    runs = {}
    with open(out) as file:
        for bench in json.load(file)["benchmarks"]:
            if bench.get("aggregate_name") == "median" or (repetitions == 1 and bench.get("run_type") == "iteration"):
                runs[bench["run_name"].replace("/real_time", "").replace("/iterations:8", "")] = bench
    os.remove(out)
    return runs


def median(values):
    return statistics.median(values)


def median_interval(values):
    """A distribution-free 95 % confidence interval for the median: two order
    statistics of the sorted values, from the binomial distribution."""
    ordered = sorted(values)
    n = len(ordered)
    below, k = 0.0, 0
    while k < n and below + math.comb(n, k) / 2 ** n <= 0.025:
        below += math.comb(n, k) / 2 ** n
        k += 1
    if k == 0:  # too few rounds for 95 %: the whole range
        return ordered[0], ordered[-1]
    return ordered[k - 1], ordered[n - k]


def verdict(value, target):
    return "" if target is None else ("met" if value <= target else "**missed**")


def ratio_row(label, a, b, target, unit="ms", digits=2):
    """The median of the per-round ratios a/b, its interval, the target."""
    ratios = [x / y for x, y in zip(a, b)]
    med = median(ratios)
    low, high = median_interval(ratios)
    measured = f"{median(a):.1f} {unit} vs {median(b):.1f} {unit}"
    return (label, f"{med:.{digits}f}", f"{low:.{digits}f}–{high:.{digits}f}",
            "" if target is None else f"≤ {target:.2f}", verdict(med, target), measured)


def added_row(label, full, empty, target, unit):
    """The median of what long lists add per round, in absolute terms."""
    added = [x - y for x, y in zip(full, empty)]
    med = median(added)
    low, high = median_interval(added)
    return (label, f"{med:+.1f} {unit}", f"{low:+.1f}–{high:+.1f}", "" if target is None else f"≤ +{target} {unit}",
            verdict(med, target), f"{median(full):.1f} vs {median(empty):.1f} {unit}")


def value_row(label, values, target, unit, measured):
    med = median(values)
    low, high = median_interval(values)
    return (label, f"{med:.1f} {unit}", f"{low:.1f}–{high:.1f}", "" if target is None else f"≤ {target} {unit}",
            verdict(med, target), measured)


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
            print("bench: instructions (callgrind)", file=sys.stderr)
            started = startup_instructions(desktop, work, palettes["palette"])
            key_counts = {name: key_instructions(desktop, work, palette) for name, palette in palettes.items()}
        print("bench: start-up under openbox, then with 40 other windows", file=sys.stderr)
        with Desktop(window_manager=True) as desktop:
            managed = startups(desktop, {"palette": palettes["palette"]})
        with Desktop(window_manager=True, windows=40) as desktop:
            busy = startups(desktop, {"palette": palettes["palette"]})
        print("bench: in-process figures", file=sys.stderr)
        runs = in_process()
        print("bench: k731z.exe under Wine", file=sys.stderr)
        windows = windows_figures(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def ms(samples):
        return [sample[0] for sample in samples]

    def mib(samples):
        return [sample[1] / 1024 for sample in samples]

    rows.append(ratio_row("start-up to first paint in place / floor, bare", ms(bare["palette"]), ms(bare["floor"]),
                          1.15))
    rows.append(ratio_row("same, openbox", ms(managed["palette"]), ms(managed["floor"]), None))
    rows.append(ratio_row("same, openbox with 40 windows", ms(busy["palette"]), ms(busy["floor"]), 1.20))
    # Memory varies little from run to run: a third digit tells a target met from one missed.
    rows.append(ratio_row("peak memory / floor", mib(bare["palette"]), mib(bare["floor"]), 1.08, "MiB", digits=3))
    rows.append(ratio_row("key press to file replaced / bare X client, temporary and rename", typed["palette"],
                          typed["floor"], 1.25, "us"))
    rows.append(ratio_row("same / bare X client rewriting in place", typed["palette"], typed["in place"], None, "us"))
    rows.append(ratio_row("same / bare Qt line edit, temporary and rename", typed["palette"], typed["Qt"], None, "us"))
    rows.append((f"key's instructions, 4 x {FULL_LISTS} presets / empty lists",
                 f"{key_counts['full'] / key_counts['palette']:.2f}", "", "≤ 1.10",
                 verdict(key_counts["full"] / key_counts["palette"], 1.10),
                 f"{key_counts['full'] / 1e6:.2f} M vs {key_counts['palette'] / 1e6:.2f} M"))
    rows.append(added_row(f"4 x {FULL_LISTS} presets vs empty: start-up painted", ms(bare["full"]),
                          ms(bare["palette"]), 16, "ms"))
    rows.append(added_row(f"4 x {FULL_LISTS}: memory", mib(bare["full"]), mib(bare["palette"]), 8, "MiB"))
    rows.append(value_row(f"4 x {FULL_LISTS}: dialog first showing (Alt+S to painted)", dialog["full"], 16, "ms",
                          f"empty lists: {median(dialog['palette']):.1f} ms"))
    rows.append(ratio_row("second copy start to exit / floor start-up", ms(second["second"]), ms(second["floor"]),
                          1.0))
    rows.extend(windows_rows(*windows))

    def per_item(name):
        bench = runs[name]
        return 1e9 / bench["items_per_second"] if "items_per_second" in bench else bench["real_time"]

    other = []
    other.append(("instructions from exec to the first paint / floor", f"{started['palette'] / started['floor']:.2f}",
                  f"{started['palette'] / 1e6:.1f} M vs {started['floor'] / 1e6:.1f} M"))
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

    print_tables(rows, other)


def windows_only():
    work = tempfile.mkdtemp(prefix="k731-bench-")
    try:
        print(f"bench: k731z.exe under Wine, {ROUNDS} interleaved rounds", file=sys.stderr)
        rows = windows_rows(*windows_figures(work))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print_tables(rows, [])


def print_tables(rows, other):
    print()
    print("| figure | median of round ratios | 95 % interval | target | | measured (medians) |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if other:
        print()
        print("| other figures | ratio | measured |")
        print("|---|---|---|")
        for row in other:
            print("| " + " | ".join(row) + " |")
    pinning = f"pinned to cores {CORES[0]} (X) and {CORES[1]} (programs)" if CORES else "not pinned"
    print(f"\n{ROUNDS} rounds each, {pinning}, {os.cpu_count()} cores.")


if __name__ == "__main__":
    if os.environ.get("K731_BENCH_PART") == "windows":
        windows_only()
    else:
        main()
