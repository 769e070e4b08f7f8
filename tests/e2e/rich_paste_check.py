#!/usr/bin/env python3
"""Pastes what the X clipboard holds into a rich editor and a plain text box
in chromium, and checks what each received.

    rich_paste_check.py --probe WORK      exits 0 when chromium can run here
    rich_paste_check.py WORK PLAIN        PLAIN: the clipboard's UTF8_STRING

chromium runs with its window on $DISPLAY (not headless), so it reads the
X server's CLIPBOARD from whichever program owns it. Each box is focused
over the DevTools pipe and gets Ctrl+V as a key event carrying the editor
command "paste": the same command chromium's own Ctrl+V runs, reading the
system clipboard, with no window manager needed to give chromium the
keyboard focus.

The rich box must hold one element per character, coloured as the markup's
font tags say, bold, on the markup's background; the textarea must hold the
plain text unchanged.
"""
import json
import os
import pathlib
import re
import sys
import time

from headless_chromium import BrowserError, Chromium

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>rich paste</title></head>
<body><div id="rich" contenteditable="true"
 style="min-height: 40px; border: 1px solid gray"></div>
<textarea id="plain" rows="4" cols="80"></textarea></body></html>
"""

# Every text node of the rich box, with what the browser computed for it.
READ_RICH = r"""(() => {
  const rich = document.getElementById("rich");
  const walker = document.createTreeWalker(rich, NodeFilter.SHOW_TEXT);
  const pieces = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    const style = getComputedStyle(element);
    let background = "";
    for (let e = element; e && e !== rich.parentElement; e = e.parentElement) {
      const b = getComputedStyle(e).backgroundColor;
      if (b !== "rgba(0, 0, 0, 0)" && b !== "transparent") { background = b; break; }
    }
    pieces.push({text: node.data, tag: element.tagName, color: style.color,
                 weight: parseInt(style.fontWeight, 10), background: background});
  }
  return {pieces: pieces, html: rich.innerHTML};
})()"""

DEADLINE = 20  # seconds to wait for a paste to arrive


def rgb(hex_colour):
    value = int(hex_colour.lstrip("#"), 16)
    return "rgb(%d, %d, %d)" % (value >> 16, (value >> 8) & 255, value & 255)


def expected_from(markup):
    """(character, colour) per font tag of the window's markup, and the
    background colour it sets."""
    characters = [(text, rgb(colour)) for colour, text in
                  re.findall(r'<font color="(#[0-9A-Fa-f]{6})">([^<]*)</font>', markup)]
    background = re.search(r'background(?:-color)?\s*[:=]\s*"?\s*(#[0-9A-Fa-f]{6})', markup)
    return characters, rgb(background.group(1)) if background else None


def paste_into(page, element_id):
    page.evaluate("document.getElementById(%s).focus()" % json.dumps(element_id))
    if page.evaluate("document.activeElement.id") != element_id:
        raise BrowserError("%s did not take the focus" % element_id)
    key = {"key": "v", "code": "KeyV", "windowsVirtualKeyCode": 86, "modifiers": 2}
    page.call("Input.dispatchKeyEvent", dict(key, type="keyDown", commands=["paste"]))
    page.call("Input.dispatchKeyEvent", dict(key, type="keyUp"))


def poll(page, expression, what):
    deadline = time.monotonic() + DEADLINE
    while True:
        value = page.evaluate(expression)
        if value:
            return value
        if time.monotonic() > deadline:
            raise BrowserError("nothing arrived in %s within %d s" % (what, DEADLINE))
        time.sleep(0.05)


def check(work, plain):
    characters, background = expected_from(plain)
    errors = []
    if not characters:
        errors.append("the clipboard's plain text holds no font tags: %r" % plain)
    if background is None:
        errors.append("the clipboard's plain text sets no background: %r" % plain)
    if "<b>" not in plain:
        errors.append("the clipboard's plain text is not bold: %r" % plain)
    if errors:
        return errors

    page_file = pathlib.Path(work, "editor.html")
    page_file.write_text(PAGE, encoding="utf-8")
    with Chromium(work, headless=False) as browser:
        page = browser.open(page_file.as_uri(), width=800, height=300, scale=1)

        paste_into(page, "rich")
        poll(page, "document.getElementById('rich').textContent.length > 0", "the rich box")
        rich = page.evaluate(READ_RICH)
        pieces = rich["pieces"]
        got = [p["text"] for p in pieces]
        want = [c for c, _ in characters]
        if got != want:
            errors.append("rich box: pieces %r, wanted one per character %r; it holds %s"
                          % (got, want, rich["html"]))
        for piece, (character, colour) in zip(pieces, characters):
            if piece["color"] != colour:
                errors.append("rich box: %r is %s, the markup says %s"
                              % (character, piece["color"], colour))
            if piece["weight"] < 600:
                errors.append("rich box: %r has weight %d, not bold"
                              % (character, piece["weight"]))
            if piece["background"] != background:
                errors.append("rich box: %r lies on %r, the markup says %s"
                              % (character, piece["background"], background))

        paste_into(page, "plain")
        value = poll(page, "document.getElementById('plain').value", "the textarea")
        if value.encode("utf-8") != plain.encode("utf-8"):
            errors.append("textarea: %r, the clipboard's text is %r" % (value, plain))
    return errors


def main():
    if sys.argv[1] == "--probe":
        try:
            with Chromium(sys.argv[2], headless=False) as browser:
                browser.call("Browser.getVersion")
        except (BrowserError, OSError) as e:
            log = pathlib.Path(sys.argv[2], "chromium.log")
            print("%s; %s" % (e, log.read_text(errors="replace")[-400:] if log.exists() else ""))
            return 1
        return 0
    work = sys.argv[1]
    plain = pathlib.Path(sys.argv[2]).read_bytes().decode("utf-8")
    errors = check(work, plain)
    for error in errors:
        print("FAIL:", error)
    if errors:
        return 1
    print("ok: the rich box holds %d characters in the window's colours, bold, on its "
          "background; the textarea holds the plain text unchanged" % len(expected_from(plain)[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
