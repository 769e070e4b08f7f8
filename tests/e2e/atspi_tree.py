#!/usr/bin/python3
"""Lists what a screen reader sees of a program's windows, over AT-SPI.

    atspi_tree.py PID [--window REGEX] [--timeout SECONDS]

Waits (up to the timeout) until the program with that process id shows a
window whose accessible name matches REGEX (any window if not given), then
prints that window's accessible tree, one JSON object a line, parent before
children:

    {"depth": 2, "role": "push button", "name": "保存", "description": "",
     "interfaces": ["Accessible", "Action", ...], "text": "...", "value": 1.0}

"text" is there only for objects with the Text interface (their whole text),
"value" only for those with the Value interface. Exit 1 when no such window
appears in time. Run it inside a D-Bus session whose AT-SPI bus the program
uses too (atspi_session.sh starts both); it needs Debian's python3-gi and
gir1.2-atspi-2.0, so run it with /usr/bin/python3.
"""
import argparse
import json
import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# get_text_iface and get_value_iface are marked deprecated, with nothing in
# Debian 12's bindings to take their place.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def windows_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
            for j in range(app.get_child_count()):
                window = app.get_child_at_index(j)
                if window is not None:
                    yield window
        except gi.repository.GLib.Error:
            continue  # an application that went away while we looked


def describe(node, depth):
    entry = {
        "depth": depth,
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "description": node.get_description() or "",
        "interfaces": sorted(node.get_interfaces()),
    }
    text = node.get_text_iface()
    if text is not None:
        entry["text"] = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
    value = node.get_value_iface()
    if value is not None:
        entry["value"] = Atspi.Value.get_current_value(value)
    return entry


def walk(node, depth=0):
    yield describe(node, depth)
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pid", type=int)
    parser.add_argument("--window", default="", help="regular expression for the window's name")
    parser.add_argument("--timeout", type=float, default=20.0)
    args = parser.parse_args()
    pattern = re.compile(args.window)
    deadline = time.monotonic() + args.timeout
    while True:
        for window in windows_of(args.pid):
            try:
                if pattern.search(window.get_name() or "") and window.get_child_count() > 0:
                    for entry in walk(window):
                        print(json.dumps(entry, ensure_ascii=False))
                    return 0
            except gi.repository.GLib.Error:
                pass  # a window that closed while we read it
        if time.monotonic() > deadline:
            names = [w.get_name() for w in windows_of(args.pid)]
            print(f"atspi_tree: no window of {args.pid} matches {args.window!r}: {names}",
                  file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
