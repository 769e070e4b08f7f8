#!/usr/bin/env python3
"""The json format read by Python's json module: random texts (with the
characters JSON escapes, and the ones readers of lines take for line ends)
and random switch sets through --print --format json. Each line of output is
one object, for json.loads and for str.splitlines alike; its characters
make the input line, each with the colour of the tests' own model and the
background the switches say; its switches, stops and colour space say what
was asked.

    json_reader.py PROGRAM
"""
import json
import sys

import format_cases as fc

# Beside the usual pieces: what JSON must escape (quotes, backslash, C0) and
# what splitlines ends a line at (VT, FF, the file separators, NEL, U+2028,
# U+2029). CR and LF never reach a position: they end or join input lines.
JSON_PIECES = ["\"", "\\", "\x00", "\x01", "\x07", "\x08", "\t", "\x0b", "\x0c", "\x1b",
               "\x1c", "\x1d", "\x1e", "\x1f", "\x7f", "\u0085", "\u009b", "\u2028", "\u2029",
               "/", "\ufeff"]


def hex_colour(colour):
    return "#" + fc.hex_of(colour)


def check(report, label, switches, line, out):
    if len(out.splitlines()) != 1:
        report.fail("%s: the object is %d lines to splitlines" % (label, len(out.splitlines())))
    try:
        obj = json.loads(out)
    except ValueError as error:
        report.fail("%s: not JSON: %s" % (label, error))
        return
    background = None
    if switches.background and switches.background[0] == "fixed":
        background = {"mode": "fixed", "colour": hex_colour(switches.background[1])}
    elif switches.background:
        background = {"mode": "inverse"}
    wanted = {
        "switches": {"bold": switches.bold, "italic": switches.italic,
                     "underline": switches.underline, "strike": switches.strike,
                     "size": switches.size, "background": background, "link": switches.link},
        "stops": [{"colour": hex_colour(switches.start), "position": 0},
                  {"colour": hex_colour(switches.end), "position": 100}],
        "space": "rgb",
    }
    for key, value in wanted.items():
        if obj.get(key) != value:
            report.fail("%s: %s is %r, not %r" % (label, key, obj.get(key), value))
    characters = obj.get("characters", [])
    if "".join(c.get("text", "") for c in characters) != line:
        report.fail("%s: the characters %r do not make the line" % (label, characters))
        return
    model = fc.colours(len(characters), switches.start, switches.end)
    for index, (character, colour) in enumerate(zip(characters, model)):
        report.checked += 1
        want = {"text": character["text"], "colour": hex_colour(colour)}
        if background and background["mode"] == "fixed":
            want["background"] = background["colour"]
        elif background:
            want["background"] = hex_colour(tuple(255 - c for c in colour))
        if character != want:
            report.fail("%s: character %d is %r, not %r" % (label, index + 1, character, want))


def main():
    program = sys.argv[1]
    rng = fc.seeded("json_reader")
    report = fc.Report("json through Python's json module")
    for number in range(60):
        switches = fc.Switches(rng, "json", link_characters="\"\\\x1b\x7f")
        lines = [fc.random_text(rng, "") + "".join(rng.choice(JSON_PIECES) for _ in range(6))
                 for _ in range(3)] + [""]
        rng.shuffle(lines)
        for line, out in zip(lines, fc.run_program(program, "json", switches.arguments(), lines)):
            label = "json case %d (%s) %r" % (number, fc.shown_arguments(switches.arguments()),
                                              line)
            check(report, label, switches, line, out)
    fc.finish(report)


if __name__ == "__main__":
    main()
