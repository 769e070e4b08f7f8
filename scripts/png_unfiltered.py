#!/usr/bin/env python3
"""Rewrites 8-bit RGBA PNG files with no row filters, the same pixels and chunks.

    scripts/png_unfiltered.py FILE...

Qt's PNG writer chooses a filter for each row, which makes small icons no
smaller but makes reading them slower: the window decodes five of these
sizes at every start, and unfiltered rows save it about a third of that.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(left, up, up_left):
    guess = left + up - up_left
    to_left, to_up, to_up_left = abs(guess - left), abs(guess - up), abs(guess - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def unfiltered_rows(raw, width, height, pixel_bytes):
    stride = width * pixel_bytes
    previous = bytearray(stride)
    rows = bytearray()
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - pixel_bytes] if x >= pixel_bytes else 0
            up = previous[x]
            up_left = previous[x - pixel_bytes] if x >= pixel_bytes else 0
            row[x] = (row[x] + (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]) & 0xFF
        rows += b"\0" + row
        previous = row
    return bytes(rows)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def rewrite(path):
    with open(path, "rb") as file:
        parts = list(chunks(file.read()))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", dict(parts)[b"IHDR"])
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("%s: only 8-bit RGBA without interlacing is rewritten" % path)
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    image = chunk(b"IDAT", zlib.compress(unfiltered_rows(raw, width, height, 4), 9))
    out = SIGNATURE
    for kind, body in parts:
        if kind != b"IDAT":
            out += chunk(kind, body)
        elif image:
            out += image
            image = b""
    with open(path, "wb") as file:
        file.write(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        rewrite(name)
