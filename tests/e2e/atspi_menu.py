#!/usr/bin/python3
"""Lists the items of a program's next menu as a screen reader hears them.

    atspi_menu.py PID [--timeout SECONDS]

A popup menu is a window of its own that the program's accessible tree does
not list, so this waits, over AT-SPI, for the first menu item of the program
with that process id to take the focus (open the menu, then move into it
with a key), and prints every item of that item's menu, one JSON object a
line: {"role": "menu item", "name": "コピー(C)\\tCtrl+C"}. It writes "ready"
to stderr once it listens. Exit 1 when no menu item takes the focus in time.
Run it as atspi_tree.py is run (atspi_session.sh).
"""
import argparse
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pid", type=int)
    parser.add_argument("--timeout", type=float, default=20.0)
    args = parser.parse_args()
    items = []

    def on_focus(event):
        try:
            source = event.source
            if source.get_process_id() != args.pid or source.get_role_name() != "menu item":
                return
            menu = source.get_parent()
            for i in range(menu.get_child_count()):
                item = menu.get_child_at_index(i)
                items.append({"role": item.get_role_name(), "name": item.get_name() or ""})
        except GLib.Error:
            return  # a menu that closed while we read it
        Atspi.event_quit()

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    GLib.timeout_add(int(args.timeout * 1000), lambda: Atspi.event_quit() or False)
    print("ready", file=sys.stderr, flush=True)
    Atspi.event_main()
    if not items:
        print(f"atspi_menu: no menu item of {args.pid} took the focus", file=sys.stderr)
        return 1
    for item in items:
        print(json.dumps(item, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
