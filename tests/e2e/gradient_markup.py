#!/usr/bin/env python3
"""The markup the program should make of a text with its start-up settings
(red to blue, no decorations), written here from the colour rule alone so
that the end-to-end test compares the program with an independent model.

    gradient_markup.py FILE     prints the markup of FILE's UTF-8 text

The text is first made one line as the input box takes it (a line break at
its very end dropped, each other one a space; LF, CR LF and CR are line
breaks), then cut to 255 UTF-16 units, one unit fewer when the cut would
part a surrogate pair. Each code point counts
as one character, so the test texts hold no combining marks or emoji
sequences.
"""
import re
import struct
import sys

START = (255, 0, 0)
END = (0, 0, 255)
LIMIT = 255


def float32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def one_line(text):
    for end in ("\r\n", "\n", "\r"):
        if text.endswith(end):
            text = text[:-len(end)]
            break
    return re.sub(r"\r\n|\r|\n", " ", text)


def cut_to_input_limit(text):
    units = text.encode("utf-16-le")
    if len(units) <= 2 * LIMIT:
        return text
    cut = LIMIT
    high = int.from_bytes(units[2 * (cut - 1):2 * cut], "little")
    if 0xD800 <= high <= 0xDBFF:
        cut -= 1
    return units[:2 * cut].decode("utf-16-le")


def colours(n, start=START, end=END):
    """The colours of n positions from start to end, as (R, G, B)."""
    if n == 1:
        return [tuple(start)]
    steps = [float32((e - s) / (n - 1)) for s, e in zip(start, end)]
    # round() on a float rounds halves to the even neighbour.
    return [tuple(round(s + step * (p - 1)) for s, step in zip(start, steps))
            for p in range(1, n + 1)]


def markup(text):
    characters = list(cut_to_input_limit(one_line(text)))
    return "".join('<font color="#%02X%02X%02X">%s</font>' % (*colour, ch)
                   for colour, ch in zip(colours(len(characters)), characters))


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        sys.stdout.buffer.write(markup(f.read()).encode("utf-8"))
