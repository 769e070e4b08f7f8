#!/usr/bin/env bash
# An X server with no other client (xvfb-run, a kiosk): such a server resets
# itself when its last client leaves, and with -terminate it ends instead.
# The program's display check connects before Qt does; its connection must
# stay open until Qt has its own, or the window waits for the reset (here:
# finds no server). Nothing else may connect before the program, so the
# wait is for the window module in the program's maps, not for a window.
set -euo pipefail
binary=${1:?usage: lone_x_server_e2e.sh path/to/honomitsu}
. "$(dirname "$0")/xvfb_session.sh"

start_xvfb 1024x768x24 -terminate
env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb "$binary" >"$work/program.log" 2>&1 &
program_pid=$!
loaded() { grep -q 'honomitsu-window.so' "/proc/$program_pid/maps" 2>/dev/null || ! kill -0 "$program_pid" 2>/dev/null; }
poll loaded || fail "the program did not load its window module"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window: $(head -c 300 "$work/program.log")"

window=
find_window() { window=$(xdotool search --pid "$program_pid" --name 'ホノミツ' 2>/dev/null | head -n1) && [ -n "$window" ]; }
poll find_window || fail "the window did not appear (the X server $(kill -0 "$xvfb_pid" 2>/dev/null && echo runs || echo has ended))"
kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server ended"
echo "PASS"
