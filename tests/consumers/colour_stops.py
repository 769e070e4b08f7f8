#!/usr/bin/env python3
"""The colour stops and spaces of --print --format json against a model
written here and against colorjs.io.

Random stops (white, grey and black among them, positions on 0 and 100,
equal ones and unpositioned ones), spaces, hue directions and texts of 1 to
255 characters as the user sees them (emoji sequences, combining marks).
The model places each stop and makes the runs between them from the rule
alone, in exact fractions. In RGB every colour must equal the model's; in
HSL, HSV, OKLab and OKLCH each colour between two stops must lie within one
unit per channel of colorjs.io's range(a, b, {space, hue}) at the same
fraction where that lies inside sRGB, and within CSS Color 4's
just-noticeable difference (deltaEOK 0.02) of its toGamut({method: "css"})
where it does not. The stops and space the json writes are checked too.

    colour_stops.py PROGRAM READERS
"""
import json
import os
import subprocess
import sys
from fractions import Fraction

import format_cases as fc

HERE = os.path.dirname(os.path.abspath(__file__))
SPACES = ["rgb", "hsl", "hsv", "oklab", "oklch"]
HUED = {"hsl", "hsv", "oklch"}
GREYS = [(255, 255, 255), (128, 128, 128), (0, 0, 0), (37, 37, 37)]
JND = 0.02


def half_even(value):
    """A Fraction to the nearest integer, halves to even (Python's round)."""
    return round(value)


def random_stop_colour(rng):
    roll = rng.random()
    if roll < 0.3:
        return rng.choice(GREYS)
    if roll < 0.55:
        # Full colours, whose mixes in OKLab and OKLCH leave sRGB.
        colour = [0, 255, rng.randint(0, 255)]
        rng.shuffle(colour)
        return tuple(colour)
    return fc.random_colour(rng)


ONE_UNIT = [p for p in fc.PIECES if len(p.encode("utf-16-le")) == 2]


def random_line(rng, positions):
    """A text of about that many characters as the user sees them, within
    the input's 255 UTF-16 units, so that nothing is cut; 255 characters
    are all of one unit."""
    if positions == 255:
        return "".join(rng.choice(ONE_UNIT) for _ in range(255))
    line = ""
    for _ in range(positions):
        piece = fc.random_text(rng, "", 1)
        if len((line + piece).encode("utf-16-le")) > 2 * 255:
            break
        line += piece
    return line


class Case:
    """One random gradient: the stops as options and as the model takes them."""

    def __init__(self, rng):
        self.space = rng.choice(SPACES)
        self.hue = rng.choice(["shorter", "longer"]) if self.space in HUED else None
        self.start = random_stop_colour(rng)
        self.end = random_stop_colour(rng)
        self.middle = []  # (colour, hundredths or None)
        positions = [rng.choice([0, 10000, rng.randint(0, 10000), rng.randint(0, 100) * 100])
                     for _ in range(rng.randint(0, 5))]
        if positions and rng.random() < 0.3:
            positions.append(rng.choice(positions))  # two on one place
        positions.sort()
        for hundredths in positions:
            self.middle.append((random_stop_colour(rng),
                                None if rng.random() < 0.35 else hundredths))

    def arguments(self):
        args = ["--from", fc.hex_of(self.start), "--to", fc.hex_of(self.end), "--mix", self.space]
        if self.hue:
            args += ["--hue", self.hue]
        for colour, hundredths in self.middle:
            via = fc.hex_of(colour)
            if hundredths is not None:
                via += "@%d.%02d" % divmod(hundredths, 100)
            args += ["--via", via]
        return args

    def colours(self):
        return [self.start] + [c for c, _ in self.middle] + [self.end]

    def places(self):
        """Each stop's place in percent, as a Fraction, spread as CSS does."""
        given = [Fraction(0)] + [None if h is None else Fraction(h, 100) for _, h in self.middle]
        given.append(Fraction(100))
        last = 0
        for i in range(1, len(given)):
            if given[i] is None:
                continue
            for k in range(last + 1, i):
                given[k] = given[last] + (given[i] - given[last]) * (k - last) / (i - last)
            last = i
        return given


def float32(x):
    import struct
    return struct.unpack("<f", struct.pack("<f", x))[0]


def rgb_run(a, b, count):
    steps = [float32((e - s) / (count - 1)) for s, e in zip(a, b)]
    return [tuple(round(s + step * i) for s, step in zip(a, steps)) for i in range(count)]


def model(case, n):
    """Per position: ("exact", colour) or ("mix", a, b, fraction), from the
    rule alone."""
    colours = case.colours()
    if n == 1:
        return [("exact", case.start)]
    at = [half_even(place * (n - 1) / 100) for place in case.places()]
    out = [None] * n
    for k in range(1, len(colours)):
        a, b, first, last = colours[k - 1], colours[k], at[k - 1], at[k]
        count = last - first + 1
        if count == 1:
            out[last] = ("exact", b)
            continue
        if case.space == "rgb":
            for i, colour in enumerate(rgb_run(a, b, count)):
                out[first + i] = ("exact", colour)
            continue
        out[first] = ("exact", a)
        for i in range(1, count - 1):
            out[first + i] = ("mix", a, b, Fraction(i, count - 1))
        out[last] = ("exact", b)
    out[0] = ("exact", case.start)
    out[-1] = ("exact", case.end)
    return out


def percent_text(place):
    millionths = round(place * 1000000)
    whole, fraction = divmod(millionths, 1000000)
    text = str(whole)
    fraction = ("%06d" % fraction).rstrip("0")
    return text + ("." + fraction if fraction else "")


def colour_of(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def main():
    program, readers = sys.argv[1], sys.argv[2]
    fc.require_readers(readers)
    rng = fc.seeded("colour_stops")
    report = fc.Report("colour stops and spaces against the model and colorjs.io")
    queries, where = [], []
    for number in range(160):
        case = Case(rng)
        lengths = [rng.choice([1, 2, 3, rng.randint(4, 40), rng.randint(40, 255), 255])
                   for _ in range(3)]
        lines = [random_line(rng, length) for length in lengths]
        label = "case %d (%s)" % (number, " ".join(case.arguments()))
        for line, out in zip(lines, fc.run_program(program, "json", case.arguments(), lines)):
            obj = json.loads(out)
            texts = [c["text"] for c in obj["characters"]]
            if "".join(texts) != line:
                report.fail("%s: the characters do not make the line %r" % (label, line))
                continue
            wanted_stops = [{"colour": "#" + fc.hex_of(c), "position": 0}
                            for c in case.colours()]
            shown = json.loads(json.dumps(obj["stops"]))
            for stop, place in zip(wanted_stops, case.places()):
                stop["position"] = json.loads(percent_text(place))
            if shown != wanted_stops:
                report.fail("%s: stops %r, not %r" % (label, shown, wanted_stops))
            if obj.get("space") != case.space or obj.get("hue") != case.hue:
                report.fail("%s: space %r hue %r" % (label, obj.get("space"), obj.get("hue")))
            for p, (want, character) in enumerate(zip(model(case, len(texts)),
                                                      obj["characters"])):
                ours = character["colour"]
                if want[0] == "exact":
                    report.checked += 1
                    if colour_of(ours) != tuple(want[1]):
                        report.fail("%s, %d characters: position %d is %s, not #%s" % (
                            label, len(texts), p + 1, ours, fc.hex_of(want[1])))
                else:
                    _, a, b, t = want
                    queries.append({"from": "#" + fc.hex_of(a), "to": "#" + fc.hex_of(b),
                                    "space": case.space, "hue": case.hue or "shorter",
                                    "t": float(t), "ours": ours})
                    where.append("%s, %d characters: position %d, %s to %s at %s" % (
                        label, len(texts), p + 1, fc.hex_of(a), fc.hex_of(b), t))
    env = dict(os.environ, NODE_PATH=os.path.join(readers, "node_modules"))
    result = subprocess.run(["node", os.path.join(HERE, "colour_mixes.cjs")],
                            input=json.dumps(queries).encode(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=env, timeout=300)
    if result.returncode != 0:
        report.fail("colour_mixes.cjs: " + result.stderr.decode("utf-8", "replace"))
        fc.finish(report)
    outside = beyond_a_unit = 0
    for query, answer, place in zip(queries, json.loads(result.stdout), where):
        report.checked += 1
        ours = colour_of(query["ours"])
        if answer["inside"]:
            worst = max(abs(o - t) for o, t in zip(ours, answer["raw"]))
            if worst > 1:
                report.fail("%s: %s, colorjs.io %s, %.2f units off" % (
                    place, query["ours"], ["%.2f" % c for c in answer["raw"]], worst))
        else:
            # Near black one unit of sRGB is more than the JND in OKLab, so
            # a colour within one unit of colorjs.io's mapping passes too.
            outside += 1
            worst = max(abs(o - t) for o, t in zip(ours, answer["mapped"]))
            beyond_a_unit += worst > 1
            if answer["deltaE"] >= JND and worst > 1:
                report.fail("%s: %s, colorjs.io maps it to %s, deltaEOK %.4f" % (
                    place, query["ours"], ["%.2f" % c for c in answer["mapped"]],
                    answer["deltaE"]))
    print("%d mixed colours, %d of them outside sRGB, %d of those more than a unit from "
          "colorjs.io's mapping" % (len(queries), outside, beyond_a_unit))
    if outside == 0:
        report.fail("no mix left sRGB: the gamut mapping went unchecked")
    fc.finish(report)


if __name__ == "__main__":
    main()
