#!/usr/bin/env python3
"""The HTML formats read by a browser: random texts and switch sets through
the program's --print --format, each line put as it is into a page that
headless chromium opens; each character's computed colour, weight, style,
decorations, font size, background and link must be what the switches say.

    html_readers.py PROGRAM READERS html      font and span, then each
                                              through sanitize-html
    html_readers.py PROGRAM READERS bbcode    bbcode through @bbob to HTML,
                                              then as above

READERS is the folder whose node_modules holds the pinned readers.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

import format_cases as fc

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from headless_chromium import CHROMIUM, BrowserError, Chromium  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
INK = (1, 2, 3)  # the page's own text colour: a character showing it has none of its own

# The CSS pixels chromium gives HTML's legacy sizes 1..7, as <font size> and
# as the CSS keywords x-small .. xxx-large (absolute sizes, whatever the size
# around them); the page's own size is 15px, apart from all of them.
SIZE_PIXELS = {None: "15px", 1: "10px", 2: "13px", 3: "16px", 4: "18px", 5: "24px",
               6: "32px", 7: "48px"}

# Each case's text nodes in order, each with what the browser computed for
# it. Decorations are the union of the ancestors' own (text-decoration is
# not inherited); a link's own underline is the browser's style for links,
# not a switch, and is left out. The background is the nearest one set.
READ_PAGE = r"""(() => {
  const cases = [];
  for (const box of document.querySelectorAll("div.case")) {
    const runs = [];
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      const style = getComputedStyle(element);
      let underline = false, strike = false, background = null;
      for (let e = element; ; e = e.parentElement) {
        const s = getComputedStyle(e);
        if (e.localName !== "a") {
          underline ||= s.textDecorationLine.includes("underline");
          strike ||= s.textDecorationLine.includes("line-through");
        }
        if (background === null && s.backgroundColor !== "rgba(0, 0, 0, 0)") {
          background = s.backgroundColor;
        }
        if (e === box) break;
      }
      const link = element.closest("a");
      runs.push({text: node.data, colour: style.color, weight: style.fontWeight,
                 fontStyle: style.fontStyle, size: style.fontSize, underline, strike,
                 background, link: link && box.contains(link) ? link.getAttribute("href") : null});
    }
    cases.push(runs);
  }
  return cases;
})()"""


def rgb(text):
    match = re.fullmatch(r"rgb\((\d+), (\d+), (\d+)\)", text or "")
    return tuple(int(v) for v in match.groups()) if match else text


def node_run(script, readers, lines):
    """Lines through one of the node scripts beside this file."""
    env = dict(os.environ, NODE_PATH=os.path.join(readers, "node_modules"))
    result = subprocess.run(["node", os.path.join(HERE, script)], input=json.dumps(lines).encode(),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=120)
    if result.returncode != 0:
        raise AssertionError("%s: %s" % (script, result.stderr.decode("utf-8", "replace")))
    return json.loads(result.stdout)


def read_in_browser(browser, work, name, lines):
    """What chromium shows of each HTML line: its runs, as format_cases
    compares them."""
    page = os.path.join(work, name + ".html")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                "body { color: rgb(1, 2, 3); font-size: 15px; }"
                # A link's blue, as its underline, is the browser's style for
                # links: a character in a link without a colour of its own
                # shows the page's.
                " a { color: inherit; }</style></head><body>\n")
        for line in lines:
            f.write("<div class=\"case\">%s</div>\n" % line)
        f.write("</body></html>\n")
    tab = browser.open("file://" + page, width=1200, height=800, scale=1)
    readings = []
    for runs in tab.evaluate(READ_PAGE):
        reading = []
        for r in runs:
            colour = rgb(r["colour"])
            size = r["size"]
            reading.append({
                "text": r["text"],
                "colour": None if colour == INK else colour,
                "bold": int(r["weight"]) >= 600,
                "italic": r["fontStyle"] == "italic",
                "underline": r["underline"],
                "strike": r["strike"],
                "size": next((n for n, px in SIZE_PIXELS.items() if px == size), size),
                "background": rgb(r["background"]) if r["background"] else None,
                "link": r["link"],
            })
        readings.append(reading)
    if len(readings) != len(lines):
        raise AssertionError("%s: the page shows %d cases of %d" % (name, len(readings), len(lines)))
    return readings


KEYS = ("colour", "bold", "italic", "underline", "strike", "size", "background", "link")

# Texts leave out what HTML reads as markup; the bbcode ones the brackets
# too, since @bbob writes the text into its HTML as it is.
HTML_MARKUP = "<>&"
BBCODE_MARKUP = "<>&[]"


def check_html(program, work, readers, browser, rng):
    report = fc.Report("font and span in chromium")
    sanitized_font = fc.Report("font through sanitize-html")
    sanitized_span = fc.Report("span through sanitize-html")
    for fmt in ("font", "span"):
        cases = fc.cases(program, fmt, rng, 30, HTML_MARKUP)
        outputs = [c[3] for c in cases]
        for (label, _, _, _, wanted), runs in zip(
                cases, read_in_browser(browser, work, fmt, outputs)):
            report.compare(label, wanted, runs, KEYS)

        cleaned = node_run("sanitize.cjs", readers, outputs)
        for (label, switches, _, _, wanted), runs in zip(
                cases, read_in_browser(browser, work, fmt + "-sanitized", cleaned)):
            label = "sanitized " + label
            if fmt == "span":
                # Everything the switches say survives the allowlist.
                sanitized_span.compare(label, wanted, runs, KEYS)
                continue
            # <font> is not on a rich editor's list: its colours, its sizes and
            # the inverse backgrounds in its style are lost; the text and what
            # the other tags say stay.
            inverse = switches.background == ("inverse",)
            lost = [dict(w, colour=None, size=None,
                         background=None if inverse else w["background"]) for w in wanted]
            sanitized_font.compare(label, lost, runs, KEYS)
    fc.finish(report, sanitized_span, sanitized_font)


def encoded_link(link):
    return link.replace("[", "%5B").replace("]", "%5D").replace('"', "%22")


def check_bbcode(program, work, readers, browser, rng):
    report = fc.Report("bbcode through @bbob in chromium")
    # "[", "]" and '"' in the link are percent-encoded; the reader must get
    # the same address.
    cases = fc.cases(program, "bbcode", rng, 40, BBCODE_MARKUP, link_characters='[]"')
    rendered = node_run("bbcode_html.cjs", readers, [c[3] for c in cases])
    for (label, _, _, _, wanted), runs in zip(
            cases, read_in_browser(browser, work, "bbcode", rendered)):
        encoded = [dict(w, link=encoded_link(w["link"]) if w["link"] else None)
                   for w in wanted]
        report.compare(label, encoded, runs, KEYS)
    fc.finish(report)


def main():
    program, readers, which = sys.argv[1:4]
    fc.require_readers(readers)
    if not os.access(CHROMIUM, os.X_OK):
        fc.skip("%s is not installed (scripts/setup installs it)" % CHROMIUM)
    rng = fc.seeded("html_readers " + which)
    try:
        with tempfile.TemporaryDirectory(prefix="formats-") as work, Chromium(work) as browser:
            browser.open("about:blank", width=100, height=100, scale=1)
            if which == "html":
                check_html(program, work, readers, browser, rng)
            else:
                check_bbcode(program, work, readers, browser, rng)
    except BrowserError as error:
        print("FAIL: chromium: %s" % error)
        sys.exit(1)


if __name__ == "__main__":
    main()
