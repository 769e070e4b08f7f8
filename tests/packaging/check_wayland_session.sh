#!/usr/bin/env bash
# Uses the program through a Wayland session, as under X11: Weston runs nested
# on a private X server (its X11 backend gives it a keyboard seat), the
# program runs on Qt's Wayland platform, and keys typed at Weston reach it
# through the compositor. Typing ABC, then Ctrl+P (preview), Ctrl+H (help)
# and Ctrl+Q (exit) must give a preview page with the ABC gradient, the help
# page from the program's folder, and the window's end. A stand-in
# xdg-open records what the browser was asked to show.
# Usage: check_wayland_session.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/private_xvfb.sh"
program=$1
status=0
fail() { echo "FAIL: $*"; status=1; }

for tool in weston Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages weston, xvfb, xdotool)"; exit 77
  fi
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
  echo "SKIPPED: Qt's Wayland platform is not installed (Debian package qt6-wayland)"; exit 77
fi

scratch=$(mktemp -d)
chmod 700 "$scratch"
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$scratch

start_private_xvfb "$scratch"

weston --backend=x11-backend.so --socket=wl-honomitsu --idle-time=0 --no-config --use-pixman \
  --width=900 --height=600 >"$scratch/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$scratch/wl-honomitsu" ] && break; sleep 0.05; done
[ -S "$scratch/wl-honomitsu" ] || { cat "$scratch/weston.log"; echo "FAIL: weston did not start"; exit 1; }

mkdir "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$1" >>"$scratch/opened"
case "\$1" in *.html) cat "\${1#file://}" >>"$scratch/pages" ;; esac
EOS
chmod +x "$scratch/bin/xdg-open"

env -u DISPLAY -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP PATH="$scratch/bin:$PATH" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-honomitsu WAYLAND_DEBUG=client \
  "$program" >"$scratch/run.log" 2>&1 &
app=$!
pids+=("$app")

# Drawn and given the keyboard: the compositor sent wl_keyboard.enter.
for _ in $(seq 200); do grep -q 'wl_keyboard@[0-9]*\.enter(' "$scratch/run.log" && break; sleep 0.05; done
grep -q 'wl_keyboard@[0-9]*\.enter(' "$scratch/run.log" || {
  grep -v '^\[' "$scratch/run.log" | head; echo "FAIL: the window never got the keyboard"; exit 1; }
# The keys go to Weston's X window, which lies under the pointer.
# X hands the keys to the window under the pointer from the moment the pointer
# is there (--sync waits for that).
xdotool mousemove --sync 450 300

xdotool type --delay 60 ABC
xdotool key ctrl+p
for _ in $(seq 100); do [ -s "$scratch/pages" ] && break; sleep 0.05; done
want='<font color="#FF0000">A</font><font color="#800080">B</font><font color="#0000FF">C</font>'
grep -qF "$want" "$scratch/pages" 2>/dev/null ||
  fail "the preview did not show the ABC gradient: $(cat "$scratch/pages" 2>/dev/null)"

xdotool key ctrl+h
for _ in $(seq 100); do grep -q 'readme.html' "$scratch/opened" 2>/dev/null && break; sleep 0.05; done
want=$(dirname "$(readlink -f "$program")")/readme.html
grep -qxE "(file://)?$want" "$scratch/opened" 2>/dev/null ||
  fail "the help command did not open $want: $(cat "$scratch/opened" 2>/dev/null)"

xdotool key ctrl+q
# The window must go at once, and the process with it.
for _ in $(seq 200); do grep -qE 'xdg_toplevel@[0-9]+\.destroy\(' "$scratch/run.log" && break; sleep 0.05; done
grep -qE 'xdg_toplevel@[0-9]+\.destroy\(' "$scratch/run.log" || fail "Ctrl+Q did not close the window"
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$app" 2>/dev/null; then
  fail "the window closed, but the process was still running 10 s later"
else
  wait "$app"; rc=$?
  [ "$rc" -eq 0 ] || { grep -v '^\[' "$scratch/run.log" | head; fail "the program ended with $rc"; }
fi
# Qt 6.4's Wayland display can hang in its destructor, which begins by
# destroying xdg_wm_base, waiting for an event thread stuck in
# wl_display_read_events (rarely, under load). The program ends before that
# teardown; a run that enters it could have hung, even if this one did not.
if grep -qE 'xdg_wm_base@[0-9]+\.destroy\(' "$scratch/run.log"; then
  fail "the program went into Qt's Wayland teardown after the window closed"
fi
exit $status
