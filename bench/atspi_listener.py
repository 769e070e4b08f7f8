#!/usr/bin/python3
"""Listens to the events a screen reader registers for, over AT-SPI.

    atspi_listener.py OUT [EVENT ...]

Registers for each EVENT (object:text-changed when none is given; "object:"
takes every object event) on the session's AT-SPI bus and writes one line
per event to OUT: the CLOCK_MONOTONIC nanoseconds of its arrival, its type
(object:text-changed:insert, object:property-change:accessible-description,
...), its first detail (a text change's position) and the length in
characters of the text it carries; on SIGTERM it flushes and ends. It writes
"ready" as its first line once registered. What a program sends depends on
what is registered: Qt's bridge sends only the kinds some listener asked for.
Needs Debian's python3-gi and gir1.2-atspi-2.0 (run it with /usr/bin/python3).
"""
import signal
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

out = open(sys.argv[1], "w", buffering=1)


def on_event(event):
    text = event.any_data if isinstance(event.any_data, str) else ""
    kind = event.type if event.type.startswith("object:") else "object:" + event.type
    out.write("%d %s %d %d\n" % (time.monotonic_ns(), kind, event.detail1, len(text)))


listener = Atspi.EventListener.new(on_event)
for name in sys.argv[2:] or ["object:text-changed"]:
    listener.register(name)
out.write("ready\n")


def stop(*_):
    out.flush()
    Atspi.event_quit()


GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
Atspi.event_main()
