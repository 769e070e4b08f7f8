#!/usr/bin/python3
"""Listens to every text change sent over AT-SPI, as a screen reader does.

    atspi_listener.py OUT

Registers for object:text-changed on the session's AT-SPI bus and writes
one line per event to OUT: the CLOCK_MONOTONIC nanoseconds of its arrival,
insert or delete, its position, and its length in characters; on SIGTERM
it flushes and ends. It writes "ready" as its first line once registered.
Needs Debian's python3-gi and gir1.2-atspi-2.0 (run it with /usr/bin/python3).
"""
import signal
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

out = open(sys.argv[1], "w", buffering=1)


def on_change(event):
    kind = event.type.split(":")[-1]
    text = event.any_data if isinstance(event.any_data, str) else ""
    out.write("%d %s %d %d\n" % (time.monotonic_ns(), kind, event.detail1, len(text)))


listener = Atspi.EventListener.new(on_change)
listener.register("object:text-changed")
out.write("ready\n")


def stop(*_):
    out.flush()
    Atspi.event_quit()


GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
Atspi.event_main()
