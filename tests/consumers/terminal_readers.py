#!/usr/bin/env python3
"""The terminal formats read by a terminal emulator (@xterm/headless): the
program's --print --format ansi and ansi256 lines written into a terminal,
each into one of its own.

- Random texts and switch sets: every cell of a character (a character may
  take several: a wide one two, a skin-tone modifier or a flag's letters
  their own) carries that character's colour and background (ansi256: the
  nearest palette entry) and its bold, italic, underline and strike-through;
  the link is an OSC 8 hyperlink the parser sees before the first cell and
  closed after the last, and every cell is inside it; after the line a
  character is plain again.
- Hostile lines (ESC, BEL, C1 controls, sequences that clear the screen,
  retitle the terminal, switch buffers, modes or character sets) and a
  hostile link: the screen, title and modes stay as they were, and the
  controls show only in their own cells, as their Control Pictures.

    terminal_readers.py PROGRAM READERS
"""
import json
import os
import subprocess
import sys

import format_cases as fc

HERE = os.path.dirname(os.path.abspath(__file__))

# The xterm palette's entries 16..255: the 6x6x6 cube and the grey ramp, as
# the terminal defines them (16..231 from these levels, 232..255 from 8 in
# steps of 10). Entries 0..15 follow the terminal's theme.
CUBE = (0, 95, 135, 175, 215, 255)
PALETTE = {16 + 36 * r + 6 * g + b: (CUBE[r], CUBE[g], CUBE[b])
           for r in range(6) for g in range(6) for b in range(6)}
PALETTE.update({232 + i: (8 + 10 * i,) * 3 for i in range(24)})


def nearest(colour):
    """The palette entry nearest by squared distance, the lower one of a tie."""
    return min(PALETTE, key=lambda e: (sum((a - b) ** 2 for a, b in zip(PALETTE[e], colour)), e))


def shown(text):
    """What a terminal must show of a text: C0 and DEL as their Control
    Pictures, C1 not at all."""
    out = []
    for c in text:
        code = ord(c)
        if code < 0x20:
            out.append(chr(0x2400 + code))
        elif code == 0x7F:
            out.append("\u2421")
        elif not 0x80 <= code <= 0x9F:
            out.append(c)
    return "".join(out)


def uri(link):
    """The link as OSC 8 carries it: printable ASCII, every other byte of
    its UTF-8 percent-encoded."""
    return "".join(chr(b) if 0x21 <= b <= 0x7E else "%%%02X" % b for b in link.encode("utf-8"))


def read(readers, lines):
    env = dict(os.environ, NODE_PATH=os.path.join(readers, "node_modules"))
    result = subprocess.run(["node", os.path.join(HERE, "terminal_reader.cjs")],
                            input=json.dumps(lines).encode(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=env, timeout=120)
    if result.returncode != 0:
        raise AssertionError("terminal_reader.cjs: " + result.stderr.decode("utf-8", "replace"))
    return json.loads(result.stdout)


def as_runs(reading, palette):
    """The cells as runs; the second half of a wide character (no text of
    its own) belongs to the cell before it and must agree with it."""
    runs = []
    for cell in reading["cells"]:
        run = dict(cell)
        for key in ("colour", "background"):
            value = cell[key]
            run[key] = tuple(value) if value and value[0] != "palette" else value
        if palette:
            run["colour"] = tuple(cell["colour"]) if cell["colour"] else None
            run["background"] = tuple(cell["background"]) if cell["background"] else None
        run["link"] = cell["linked"]
        runs.append(run)
    return runs


def wanted_in_terminal(wanted, palette):
    result = []
    for w in wanted:
        w = dict(w, text=shown(w["text"]), link=w["link"] is not None)
        if palette:
            for key in ("colour", "background"):
                if w[key] is not None:
                    w[key] = ("palette", nearest(w[key]))
        result.append(w)
    return result


PLAIN = {"colour": None, "background": None, "bold": False, "italic": False,
         "underline": False, "strike": False, "inverse": False, "linked": False}


def check_line(report, label, switches, reading):
    """What every line must leave as it found: the screen, title, modes,
    the cursor's row, and a plain character after it."""
    if reading["titles"] or reading["bells"]:
        report.fail("%s: titles %r, bells %d" % (label, reading["titles"], reading["bells"]))
    if reading["before"] != reading["after"]:
        report.fail("%s: the modes went from %r to %r" % (label, reading["before"],
                                                          reading["after"]))
    if reading["marker"] != "MARK" or any(reading["rowsBelow"]) or reading["end"]["row"] != 1:
        report.fail("%s: the screen changed: marker %r, rows below %r, cursor row %d" % (
            label, reading["marker"], reading["rowsBelow"], reading["end"]["row"]))
    following = {k: reading["following"][k] for k in PLAIN}
    if following != PLAIN:
        report.fail("%s: a character after the line is %r" % (label, following))
    width = reading["end"]["column"]
    links = [(e["data"], e["column"]) for e in reading["links"]]
    if switches.link is None:
        if links:
            report.fail("%s: OSC 8 %r without a link" % (label, links))
    elif links != [(";" + uri(switches.link), 0), (";", width)]:
        report.fail("%s: OSC 8 %r, not the link %r around columns 0..%d" % (
            label, links, uri(switches.link), width))


KEYS = ("colour", "background", "bold", "italic", "underline", "strike", "link")

# Lines a terminal would obey if their controls reached it.
HOSTILE = [
    "\x1b]0;retitled\x07A",           # OSC 0: the window title, ended by BEL
    "\x1b]2;retitled\x1b\\B",         # OSC 2, ended by ST
    "\x1b[2J\x1b[HC",                 # clear the screen, cursor home
    "\x1b[?1049hD\x1b[?1049l",        # the alternate screen
    "\x1bcE",                         # reset the terminal
    "\x1b[?2004h\x1b[?1hF",           # bracketed paste, application cursor keys
    "\x1b(0qqq\x0e",                  # the DEC line-drawing set, shift out
    "\u009b2J\u009d0;t\u009cG",       # CSI and OSC as C1 controls
    "\x07\x08\x08H\x7f\tI\x1b",        # BEL, backspaces, DEL, a tab, a last ESC
    "\x1b[31;1mJ\x1b[0m\x1b]8;;x\x1b\\K",  # colours and a link of its own
    "\x00\x1b[6nL",                   # NUL, a cursor position request
]
HOSTILE_LINK = "https://e.test/\x1b]0;retitled\x07\u009b2J x\x1b\\"


def main():
    program, readers = sys.argv[1:3]
    fc.require_readers(readers)
    rng = fc.seeded("terminal_readers")
    reports = []
    for fmt in ("ansi", "ansi256"):
        palette = fmt == "ansi256"
        report = fc.Report("%s in @xterm/headless" % fmt)
        cases = fc.cases(program, fmt, rng, 40, "")
        for (label, switches, _, _, wanted), reading in zip(cases, read(readers,
                                                                      [c[3] for c in cases])):
            check_line(report, label, switches, reading)
            report.compare(label, wanted_in_terminal(wanted, palette),
                           as_runs(reading, palette), KEYS, ignore_bare=("colour", "background"))

        hostile = fc.Report("%s: hostile lines in @xterm/headless" % fmt)
        for number in range(3):
            switches = fc.Switches(rng, fmt)
            if number == 0:
                switches.link = HOSTILE_LINK
            lines = HOSTILE
            outputs = fc.run_program(program, fmt, switches.arguments(), lines)
            positions = fc.positions_of(program, switches, lines)
            for line, out, texts, reading in zip(lines, outputs, positions, read(readers, outputs)):
                label = "%s hostile (%s) %r" % (fmt, fc.shown_arguments(switches.arguments()),
                                                  line)
                check_line(hostile, label, switches, reading)
                hostile.compare(label, wanted_in_terminal(fc.expected(switches, texts), palette),
                                as_runs(reading, palette), KEYS,
                                ignore_bare=("colour", "background"))
        reports += [report, hostile]
    fc.finish(*reports)


if __name__ == "__main__":
    main()
