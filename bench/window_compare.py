#!/usr/bin/python3
"""ホノミツ's window beside bare Qt anchors, timed from inside the real programs.

    bench/window_compare.py keys    [--build DIR] [--rounds N] [--keys N]
                                    [--lengths 10,31,100,200,255]
                                    [--options plain,every] [--gap-ms N]
                                    [--atspi] [--listen EVENT,...]
                                    [--cpus LIST] [--floor]
                                    [--palette sea|neon]
    bench/window_compare.py startup [--build DIR] [--rounds N] [--floor]
    bench/window_compare.py bold    [--build DIR] [--lengths N]

Each run starts a program on its own under one private Xvfb, with
build/bench/window_driver.so preloaded (LD_PRELOAD): the driver waits for
the window, then does the work and reports it (bench/window_driver.cpp).

keys: per length and option set, ホノミツ and bench/bare_line_edit (one
line edit at Text1's place, size and font, read from the window itself)
are run one after the other, alternating which goes first, for N rounds.
Each run types the keys at the end of a text of that length (Backspace and
a letter in turn, so length-1 <-> length) and reports the median time of a
key from the event to the X server's having drawn the paint, and the mean.
The table gives the median of the rounds' medians for both, the lowest and
highest of them, the ratio of the medians, the median (lowest, highest) of
the ratios within each round, the median of the rounds' means (which holds
the work a key leaves for later, when it falls within the keys), and the
paints per key of Text1, Text2 and the strip's cells. --gap-ms leaves that
long between keys, untimed, as a typist does (the events a key posts for
later then run between keys). With
--atspi a private D-Bus session and AT-SPI bus run beside, with a listener
(bench/atspi_listener.py) registered for text changes, or for the events
--listen names ("object:" is every object event); the table adds the
characters the text changes carried per key and the events per key, and
lists the events per key by type. --cpus runs every program started here
(Xvfb, the buses, the listener and both programs) on those processors
(taskset -c LIST), so that the machine's other work moves less between them.
With --floor, bench/floor_window runs in the same rounds twice more: as the plain way to show what the
window shows per key (30 cells and a markup line at their places), and with
--fill-only, where its widgets draw no text: Qt's own cost of repainting
what a key changes. With --palette, ホノミツ chooses that palette in its
グラデーション… dialog before the keys (HONOMITSU_DRIVE_PALETTE).

bold: with AT-SPI on and the listener, fills Text1 to each length, turns
bold on and then off, and lists the text-change events each sent: kind,
position and length in characters.

startup: ホノミツ and bench/bare_fonts_window (a bare window with line edits
in the three IPA fonts) in turn; each reports, at its first paint once the
X server has it, the time since just before it was started and its peak
resident set so far. Medians of the rounds and the ratios. With --floor
the bare window runs a third time with --every-face: a caption in each
further face and size the window's controls are given, what Qt costs to
show the window's fonts.
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))


pinned = []  # the taskset prefix of every program started, from --cpus


def start_xvfb(work):
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        pinned + ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    display = os.read(read, 64).decode().strip()
    os.close(read)
    return xvfb, ":" + display


def start_atspi(work, env, listen):
    """A private session bus, the AT-SPI bus beside it and the listener."""
    launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                 "/usr/lib/at-spi2-core/at-spi-bus-launcher") if os.access(p, os.X_OK)), None)
    if launcher is None:
        sys.exit("window_compare: at-spi2-core is not installed")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime
    read, write = os.pipe()
    bus = subprocess.Popen(pinned + ["dbus-daemon", "--session", "--nofork",
                            "--address=unix:path=%s/bus" % runtime, "--print-address=%d" % write],
                           pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    env["DBUS_SESSION_BUS_ADDRESS"] = os.read(read, 512).decode().splitlines()[0]
    os.close(read)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    atspi = subprocess.Popen(pinned + [launcher, "--launch-immediately"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    events = os.path.join(work, "events")
    listener = subprocess.Popen(pinned + ["/usr/bin/python3", os.path.join(here, "atspi_listener.py"), events]
                                + listen.split(","),
                                env=env, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if os.path.exists(events) and open(events).readline().strip() == "ready":
            break
        time.sleep(0.05)
    else:
        sys.exit("window_compare: the AT-SPI listener did not start")
    return [listener, atspi, bus], events


def run(binary, args, env, work, extra):
    out = os.path.join(work, "out.json")
    if os.path.exists(out):
        os.remove(out)
    env = dict(env, LD_PRELOAD=os.path.join(args.build, "bench", "window_driver.so"),
               HONOMITSU_DRIVE_OUT=out, **extra)
    # A run that reports nothing (on a loaded machine the X server can miss
    # a start) is tried again, twice at most, and said on stderr.
    for attempt in range(3):
        env["HONOMITSU_DRIVE_T0"] = str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))
        try:
            subprocess.run(pinned + binary, env=env, timeout=120, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
        except subprocess.TimeoutExpired:
            pass
        if os.path.exists(out):
            report = json.loads(open(out).read())
            if "error" in report:
                sys.exit("window_compare: %s: %s" % (" ".join(binary), report["error"]))
            return report
        print("window_compare: %s reported nothing, attempt %d" % (" ".join(binary), attempt + 1),
              file=sys.stderr)
    sys.exit("window_compare: %s reported nothing" % " ".join(binary))


def heard_while(events, report):
    """The events that arrived while the keys were typed and in the
    driver's wait after them: (type, position, characters) each."""
    if events is None:
        return None
    heard = []
    with open(events) as lines:
        for line in lines:
            fields = line.split()
            if len(fields) == 4 and report["timed_from"] <= int(fields[0]) <= report["timed_to"] + 300_000_000:
                heard.append((fields[1], int(fields[2]), int(fields[3])))
    return heard


def per_key(reports, count):
    """The median over the runs of count(run's events) per key."""
    return statistics.median(count(r["heard"]) / r["keys"] for r in reports)


def spread(values):
    return "%.0f–%.0f" % (min(values), max(values))


def keys(args, env, work, events):
    program = [os.path.join(args.build, "src", "honomitsu")]
    probe = run(program, args, env, work, {"HONOMITSU_DRIVE_LENGTH": "1", "HONOMITSU_DRIVE_KEYS": "2"})
    place = [str(v) for v in probe["place"] + probe["window"]]
    bare = [os.path.join(args.build, "bench", "bare_line_edit")] + place
    floor = [os.path.join(args.build, "bench", "floor_window")] + place
    fill = floor[:1] + ["--fill-only"] + place
    lengths = [int(n) for n in args.lengths.split(",")]
    options = args.options.split(",")
    results = {}
    for round_ in range(args.rounds):
        for length in lengths:
            for option in options:
                common = {"HONOMITSU_DRIVE_LENGTH": str(length), "HONOMITSU_DRIVE_KEYS": str(args.keys),
                          "HONOMITSU_DRIVE_GAP_MS": str(args.gap_ms)}
                mine = dict(common, HONOMITSU_DRIVE_OPTIONS=option)
                if args.palette:
                    mine["HONOMITSU_DRIVE_PALETTE"] = args.palette
                pair = [("program", program, mine),
                        ("bare", bare, common)]
                if args.floor:
                    pair += [("floor", floor, common), ("fill", fill, common)]
                if round_ % 2:
                    pair.reverse()
                for name, binary, extra in pair:
                    report = run(binary, args, env, work, extra)
                    report["heard"] = heard_while(events, report)
                    results.setdefault((length, option, name), []).append(report)
    print("keys per run %d, %d ms between keys, rounds %d, at-spi %s, palette %s%s; median µs per key"
          % (args.keys, args.gap_ms, args.rounds, ("listening for " + args.listen) if events else "off",
             args.palette or "none", (", on processors " + args.cpus) if args.cpus else ""))
    header = ("| length | options | ホノミツ µs (lowest–highest round) | bare µs (lowest–highest) | ratio"
              " | ratio within rounds (lowest–highest) | mean µs: ホノミツ, bare"
              " | paints per key: Text1, Text2, cells |")
    if args.floor:
        header += " floor µs, ratio to bare | fill-only floor µs, ratio to bare |"
    if events:
        header += " AT chars per key: ホノミツ, bare | AT events per key: ホノミツ, bare |"
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    kinds = {}
    for length in lengths:
        for option in options:
            mine = results[(length, option, "program")]
            theirs = results[(length, option, "bare")]
            mine_us = [r["median_us"] for r in mine]
            theirs_us = [r["median_us"] for r in theirs]
            m = statistics.median(mine_us)
            b = statistics.median(theirs_us)
            ratios = [a / c for a, c in zip(mine_us, theirs_us)]
            row = "| %d↔%d | %s | %.0f (%s) | %.0f (%s) | %.2f | %.2f (%.2f–%.2f) | %.0f, %.0f | %.2f, %.2f, %.2f |" % (
                length - 1, length, option, m, spread(mine_us), b, spread(theirs_us), m / b,
                statistics.median(ratios), min(ratios), max(ratios),
                statistics.median(r["mean_us"] for r in mine), statistics.median(r["mean_us"] for r in theirs),
                statistics.median(r["input_paints"] for r in mine),
                statistics.median(r["output_paints"] for r in mine),
                statistics.median(r["cell_paints"] for r in mine))
            if args.floor:
                for kind in ("floor", "fill"):
                    f = statistics.median(r["median_us"] for r in results[(length, option, kind)])
                    row += " %.0f, %.2f |" % (f, f / b)
            if events:
                def characters(heard):
                    return sum(n for kind, _, n in heard if kind.startswith("object:text-changed"))
                row += " %.0f, %.0f | %.2f, %.2f |" % (per_key(mine, characters), per_key(theirs, characters),
                                                        per_key(mine, len), per_key(theirs, len))
                for name, reports in (("ホノミツ", mine), ("bare", theirs)):
                    for kind in sorted({k for r in reports for k, _, _ in r["heard"]}):
                        kinds[(length, option, name, kind)] = per_key(
                            reports, lambda heard: sum(1 for k, _, _ in heard if k == kind))
            print(row)
            if args.verbose:
                print("   ホノミツ runs:", mine_us, " bare runs:", theirs_us)
    if kinds:
        print()
        print("| length | options | program | event | per key |")
        print("|---|---|---|---|---|")
        for (length, option, name, kind), count in kinds.items():
            print("| %d↔%d | %s | %s | %s | %.2f |" % (length - 1, length, option, name, kind, count))


def bold(args, env, work, events):
    program = [os.path.join(args.build, "src", "honomitsu")]
    for length in [int(n) for n in args.lengths.split(",")]:
        report = run(program, args, env, work, {"HONOMITSU_DRIVE": "bold", "HONOMITSU_DRIVE_LENGTH": str(length)})
        heard = {"on": [], "off": []}
        with open(events) as lines:
            for line in lines:
                fields = line.split()
                if len(fields) != 4 or not fields[1].startswith("object:text-changed"):
                    continue
                at = int(fields[0])
                event = (fields[1].split(":")[2], fields[2], fields[3])
                if report["bold_on"] <= at < report["bold_off"]:
                    heard["on"].append(event)
                elif report["bold_off"] <= at <= report["end"]:
                    heard["off"].append(event)
        for switch in ("on", "off"):
            print("length %d, bold %s: %d events, %s characters: %s" % (
                length, switch, len(heard[switch]), sum(int(e[2]) for e in heard[switch]),
                ", ".join("%s at %s of %s" % e for e in heard[switch])))


def startup(args, env, work):
    program = [os.path.join(args.build, "src", "honomitsu")]
    bare = [os.path.join(args.build, "bench", "bare_fonts_window")]
    faces = bare + ["--every-face"]
    mine, theirs, floor = [], [], []
    for round_ in range(args.rounds):
        runs = [(mine, program), (theirs, bare)]
        if args.floor:
            runs.append((floor, faces))
        if round_ % 2:
            runs.reverse()
        for into, binary in runs:
            into.append(run(binary, args, env, work, {"HONOMITSU_DRIVE": "startup"}))
    print("rounds %d; medians" % args.rounds)
    header = "| | ホノミツ | bare window, three fonts | ratio |"
    if floor:
        header += " bare window, every face of the window | ratio to the three fonts |"
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    rows = [("first paint on the X server", "first_paint_ms", "%.1f ms", "%.2f"),
            ("peak resident set by then", "peak_kib", "%d KiB", "%.3f")]
    for title, key, value, ratio in rows:
        mine_value = statistics.median(r[key] for r in mine)
        bare_value = statistics.median(r[key] for r in theirs)
        row = ("| %s | " + value + " | " + value + " | " + ratio + " |") % (
            title, mine_value, bare_value, mine_value / bare_value)
        if floor:
            floor_value = statistics.median(r[key] for r in floor)
            row += (" " + value + " | " + ratio + " |") % (floor_value, floor_value / bare_value)
        print(row)
    if args.verbose:
        print("ホノミツ:", [r["first_paint_ms"] for r in mine], "bare:", [r["first_paint_ms"] for r in theirs])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["keys", "startup", "bold"])
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--lengths", default="10,31,100,200,255")
    parser.add_argument("--options", default="plain,every")
    parser.add_argument("--gap-ms", type=int, default=0)
    parser.add_argument("--atspi", action="store_true")
    parser.add_argument("--floor", action="store_true")
    parser.add_argument("--palette", default="")
    parser.add_argument("--listen", default="object:text-changed")
    parser.add_argument("--cpus", default="")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if args.cpus:
        pinned.extend(["taskset", "-c", args.cpus])
    print("load before:", open("/proc/loadavg").read().split()[0])
    with tempfile.TemporaryDirectory() as work:
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY")}
        env.update(QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=work)
        xvfb, env["DISPLAY"] = start_xvfb(work)
        helpers, events = ([], None)
        try:
            if args.atspi or args.what == "bold":
                helpers, events = start_atspi(work, env, args.listen)
            if args.what == "keys":
                keys(args, env, work, events)
            elif args.what == "bold":
                bold(args, env, work, events)
            else:
                startup(args, env, work)
        finally:
            for process in helpers + [xvfb]:
                process.send_signal(signal.SIGTERM)
                process.wait()
            print("load after:", open("/proc/loadavg").read().split()[0])


if __name__ == "__main__":
    main()
