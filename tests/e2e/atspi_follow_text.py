#!/usr/bin/python3
"""Follows a text box of a program as a screen reader does, from its events.

    atspi_follow_text.py PID NAME OUT

Finds the object named NAME in the windows of the program with that process
id, reads its text once, then keeps its own copy of the text up to date
from the text-changed events the object sends (each insert put in at its
position, each delete taken out), and notes the caret's place from its
caret-moved events. It writes "ready" to OUT once it listens. On SIGTERM it
reads the object's text and caret again and appends one JSON line to OUT:

    {"events": 12, "followed": "...", "text": "...", "caret_heard": 0,
     "caret": 0, "mismatches": []}

"mismatches" lists the deletes whose removed text was not what the copy
held at their place. Run it with /usr/bin/python3 in the program's AT-SPI
session (atspi_session.sh).
"""
import json
import os
import signal
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_tree import windows_of  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)


def find(node, name):
    if (node.get_name() or "") == name:
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def whole_text(node):
    text = node.get_text_iface()
    return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))


def main():
    pid, name, out = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    box = None
    for _ in range(200):
        box = next((b for b in (find(w, name) for w in windows_of(pid)) if b is not None), None)
        if box is not None:
            break
        time.sleep(0.1)
    if box is None:
        sys.exit("atspi_follow_text: no object named %r" % name)
    state = {"events": 0, "caret_heard": None, "mismatches": []}

    def on_event(event):
        if event.source is None or (event.source.get_name() or "") != name:
            return
        state["events"] += 1
        kind = event.type.split(":")
        if kind[1] == "text-caret-moved":
            state["caret_heard"] = event.detail1
            return
        at = event.detail1
        text = event.any_data if isinstance(event.any_data, str) else ""
        if kind[-1] == "insert":
            state["followed"] = state["followed"][:at] + text + state["followed"][at:]
        elif kind[-1] == "delete":
            if state["followed"][at:at + len(text)] != text:
                state["mismatches"].append([at, text])
            state["followed"] = state["followed"][:at] + state["followed"][at + len(text):]

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:text-changed")
    listener.register("object:text-caret-moved")
    state["followed"] = whole_text(box)
    with open(out, "w") as ready:
        ready.write("ready\n")

    def stop(*_):
        state["text"] = whole_text(box)
        state["caret"] = Atspi.Text.get_caret_offset(box.get_text_iface())
        with open(out, "a") as report:
            report.write(json.dumps(state, ensure_ascii=False) + "\n")
        Atspi.event_quit()

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
    Atspi.event_main()


if __name__ == "__main__":
    main()
