#!/usr/bin/env python3
"""Opens the program's pages in headless chromium and checks what a reader
sees: the text the browser decoded, each character's colour in the pixels,
bold strokes, and the backgrounds.

    browser_check.py --probe WORK       exits 0 when chromium can run here
    browser_check.py WORK INPUT TITLE KIND=PAGE...

PAGE is a file's path or its file: URL. KIND says what the program was
asked for when it wrote PAGE:
    plain    a preview with no options (UTF-8)
    saved    a saved document, bold, background on with no colour chosen,
             so black (Shift_JIS)
    inverse  a preview, bold, each character on the inverse of its colour

The pages are opened from their files as they are; only the browser's
viewport is magnified, so that each glyph covers many pixels. The colours a
page should show come from gradient_markup.py, the test's own model.
"""
import os
import pathlib
import sys
import unicodedata

from gradient_markup import END, START, colours
from headless_chromium import BrowserError, Chromium

SCALE = 4                   # device pixels per CSS pixel
WHITE = (255, 255, 255)     # chromium's page background
BLACK = (0, 0, 0)           # the background a document gets before a colour is chosen
INK_CONTRAST = 64           # a pixel this far from the background is part of a glyph
SOLID = 24                  # this close to the glyph's colour counts as its solid stroke
BOLDER = 1.3                # a bold glyph has at least this much more solid stroke

KINDS = {
    "plain": {"charset": "UTF-8", "bold": False, "background": "none"},
    "saved": {"charset": "Shift_JIS", "bold": True, "background": "black"},
    "inverse": {"charset": "UTF-8", "bold": True, "background": "inverse"},
}

# What the page holds, as the browser built it: one entry per character tag.
READ_PAGE = r"""(() => {
  const box = e => { const r = e.getBoundingClientRect();
                     return {x: r.left, y: r.top, w: r.width, h: r.height}; };
  return {
    charset: document.characterSet,
    title: document.title,
    text: document.body.textContent,
    characters: [...document.querySelectorAll("font[color]")].map(
        f => Object.assign({text: f.textContent}, box(f))),
  };
})()"""


# The load event can come before a fallback font is in and the text laid out
# again with it; so wait for the fonts and for two frames painted after them.
SETTLE = r"""document.fonts.ready.then(() => new Promise(
    done => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))))"""


def is_emoji(character):
    # A colour emoji font paints such a character in its own colours, so its
    # pixels say nothing about the colour of its tag.
    return 0x1F000 <= ord(character) <= 0x1FAFF


def has_bold_face(character):
    # The bold faces installed here lack symbols and emoji, and the browser
    # draws those from a regular face; letters, kana and kanji thicken.
    return unicodedata.category(character) != "So"


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def inverse_of(colour):
    return tuple(255 - c for c in colour)


class Shot:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixels(self, box):
        """The pixels inside a CSS box, kept clear of its neighbours' edges."""
        inset = SCALE // 2
        left = int(box["x"] * SCALE) + inset
        right = min(int((box["x"] + box["w"]) * SCALE) - inset, self.width)
        top = int(box["y"] * SCALE) + inset
        bottom = min(int((box["y"] + box["h"]) * SCALE) - inset, self.height)
        for y in range(max(top, 0), bottom):
            row = y * self.width * 3
            for x in range(max(left, 0), right):
                i = row + 3 * x
                yield tuple(self.rgb[i:i + 3])


def most_common(pixels):
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get) if counts else None


def measure(shot, box):
    """A character's background, the colour of its glyph and how many
    pixels of solid stroke it has."""
    pixels = list(shot.pixels(box))
    background = most_common(pixels)
    ink = [p for p in pixels if distance(p, background) > INK_CONTRAST]
    colour = most_common(ink)
    solid = sum(1 for p in ink if distance(p, colour) <= SOLID) if colour else 0
    return {"background": background, "colour": colour, "solid": solid}


def hex_of(colour):
    return "#%02X%02X%02X" % colour if colour else "none"


def check_page(kind, page, shot, text, title, failures):
    want = KINDS[kind]

    def fail(message):
        failures.append("%s: %s" % (kind, message))

    if page["charset"] != want["charset"]:
        fail("the browser read it as %s, not %s" % (page["charset"], want["charset"]))
    if kind == "saved" and page["title"] != title:
        fail("title %r, typed %r" % (page["title"], title))
    if page["text"].strip("\r\n") != text:
        fail("the text reads %r, typed %r" % (page["text"].strip("\r\n"), text))
    tags = [c["text"] for c in page["characters"]]
    if tags != list(text):
        fail("the character tags hold %r, one per character of %r wanted" % (tags, text))
        return []

    model = colours(len(text))
    measured = [measure(shot, c) for c in page["characters"]]
    for position, (character, m, colour) in enumerate(zip(text, measured, model), 1):
        where = "character %d %r" % (position, character)
        if m["colour"] is None:
            fail("%s shows no glyph" % where)
            continue
        # Inside its strokes a glyph is painted in exactly its tag's colour, so
        # a colour one step off (a rounding fault) shows.
        if not is_emoji(character) and m["colour"] != colour:
            fail("%s is %s, %s wanted" % (where, hex_of(m["colour"]), hex_of(colour)))
        background = {"none": WHITE, "black": BLACK, "inverse": inverse_of(colour)}[want["background"]]
        if m["background"] != background:
            fail("%s stands on %s, %s wanted" % (where, hex_of(m["background"]), hex_of(background)))

    # The ends are the chosen colours, and each glyph between is a step
    # further from the start colour towards the end colour.
    glyphs = [m["colour"] for c, m in zip(text, measured) if not is_emoji(c) and m["colour"]]
    if glyphs and (glyphs[0] != START or glyphs[-1] != END):
        fail("the glyphs run from %s to %s, not from %s to %s"
             % (hex_of(glyphs[0]), hex_of(glyphs[-1]), hex_of(START), hex_of(END)))
    progress = [sum((g - s) * (e - s) for g, s, e in zip(glyph, START, END)) for glyph in glyphs]
    if any(later <= earlier for earlier, later in zip(progress, progress[1:])):
        fail("the glyph colours do not run in order: %s" % " ".join(map(hex_of, glyphs)))

    if want["background"] == "black":
        # The span ends with the text: beside the last character the page is white.
        last = page["characters"][-1]
        beside = dict(last, x=last["x"] + last["w"] + 8, w=8)
        outside = most_common(shot.pixels(beside))
        if outside != WHITE:
            fail("the background runs on past the text (%s beside it)" % hex_of(outside))
    return measured


def check_bold(kind, measured, plain, text, failures):
    for position, (character, m, p) in enumerate(zip(text, measured, plain), 1):
        if not has_bold_face(character) or not p["solid"]:
            continue
        if m["solid"] < BOLDER * p["solid"]:
            failures.append("%s: character %d %r is not bold (%d pixels of stroke, %d without bold)"
                            % (kind, position, character, m["solid"], p["solid"]))


def print_failure(work, error):
    print(error)
    try:
        with open(os.path.join(work, "chromium.log"), errors="replace") as log:
            print("chromium's last words:", "".join(log.readlines()[-5:]), sep="\n", end="")
    except OSError:
        pass


def probe(work):
    try:
        with Chromium(work) as browser:
            page = browser.open("data:text/html,<p>ok</p>", width=100, height=50, scale=1)
            if page.evaluate("document.body.textContent") != "ok":
                raise BrowserError("a test page did not render")
    except (BrowserError, OSError) as error:
        print_failure(work, error)
        return 1
    return 0


def look_at(work, pages, text, title, failures):
    """Opens each page and checks it; returns each page's measured glyphs."""
    measured = {}
    with Chromium(work) as browser:
        for kind, path in pages.items():
            # A preview comes as the URL the program handed to xdg-open, a
            # saved document as its path.
            url = path if path.startswith("file:") else pathlib.Path(path).as_uri()
            page = browser.open(url, width=800, height=120, scale=SCALE)
            page.evaluate(SETTLE)
            contents = page.evaluate(READ_PAGE)
            width, height, rgb, png = page.screenshot()
            if page.evaluate(READ_PAGE) != contents:
                raise BrowserError("%s: the page was laid out again while it was looked at" % kind)
            if os.environ.get("BROWSER_SHOTS"):  # a folder to keep the screenshots in
                with open(os.path.join(os.environ["BROWSER_SHOTS"], kind + ".png"), "wb") as f:
                    f.write(png)
            measured[kind] = check_page(kind, contents, Shot(width, height, rgb), text, title,
                                        failures)
            print("%s: %s" % (kind, "; ".join(
                "%s on %s (%d)" % (hex_of(m["colour"]), hex_of(m["background"]), m["solid"])
                for m in measured[kind])))
    return measured


def main(argv):
    if argv[1] == "--probe":
        return probe(argv[2])
    work, text, title = argv[1:4]
    pages = dict(arg.split("=", 1) for arg in argv[4:])
    failures = []
    try:
        measured = look_at(work, pages, text, title, failures)
    except (BrowserError, OSError) as error:
        print("FAIL: ", end="")
        print_failure(work, error)
        return 1
    for kind in pages:
        if KINDS[kind]["bold"] and measured.get(kind) and measured.get("plain"):
            check_bold(kind, measured[kind], measured["plain"], text, failures)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("ok: %s show the text, colours, bold and backgrounds asked for" % ", ".join(pages))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
