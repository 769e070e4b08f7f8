#!/usr/bin/env bash
# End to end under Xvfb: what the user does while a paste waits for a slow or
# silent clipboard owner, or a save for a file another program holds locked.
# Ctrl+V pressed again while a paste waits is the same paste, not one more
# wait each. The window paints during the lock wait. Keys typed during a
# wait that ends in a message go into the input after the message, as typed;
# a Ctrl+Q, and a close of the window, are honoured after it.
#   held_input_e2e.sh PROGRAM OWNER CLOSE_WINDOW
set -euo pipefail
usage="usage: held_input_e2e.sh PROGRAM OWNER CLOSE_WINDOW"
program=${1:?$usage}
owner=${2:?$usage}
close_window=${3:?$usage}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
command -v xclip >/dev/null || skip "xclip is not installed (scripts/setup installs it)"
. "$here/xclip_offer.sh"
. "$here/clipboard_owners.sh"

start_xvfb
start_program "$program"
abc='<font color="#FF0000">a</font><font color="#800080">b</font><font color="#0000FF">c</font>'

# --- Five Ctrl+V against an owner that takes 1.5 s for each answer ----------
take_clipboard "$owner" --delay 1500 --text hi
started=$(date +%s%N)
keys ctrl+v ctrl+v ctrl+v ctrl+v ctrl+v
expect_markup '<font color="#FF0000">h</font><font color="#0000FF">i</font>' "five Ctrl+V of a slow owner"
waited_ms=$((($(date +%s%N) - started) / 1000000))
# Each paste asks first what the owner holds (xclip, reading the markup back,
# asks for UTF8_STRING only).
pastes=$(grep -cx TARGETS "$work/requests" || true)
[ "$pastes" = 1 ] || fail "five Ctrl+V during one wait were $pastes pastes: $(requests)"
echo "ok: five Ctrl+V during one wait were one paste (${waited_ms} ms)"

# --- Keys typed while a paste waits for a silent owner ---------------------
take_clipboard "$owner" --silent
keys ctrl+v x y
expect_message "Ctrl+V with an owner that never answers"
expect_markup '<font color="#FF0000">h</font><font color="#AA0055">i</font><font color="#5500AA">x</font><font color="#0000FF">y</font>' \
  "the keys typed while the paste waited"
echo "ok: the keys typed during a failing paste went into the input after its message"

# --- A save onto a file another program holds locked ------------------------
# The window paints during the 5 s wait; a key typed meanwhile goes into the
# input after the message ロックしています.
page=$work/locked.html
keys ctrl+d a b
keys ctrl+n
wait_focus = "^ホノミツ$"
xdotool type --delay 30 -- t
xdotool key Return
wait_focus "!" "^ホノミツ"
xdotool type --delay 30 -- "$page"
xdotool key Return
back_on_main
poll test -s "$page" || fail "新規保存 did not write $page"
# F_OFD_SETLK (37) on the whole file, as another save of this program takes it.
python3 -c '
import fcntl, os, struct, sys, time
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.fcntl(fd, 37, struct.pack("hhqqi", fcntl.F_WRLCK, 0, 0, 0, 0))
print("locked", flush=True)
time.sleep(60)' "$page" >"$work/lock.out" &
locker=$!
poll grep -qx locked "$work/lock.out" || fail "the file could not be locked"
keys ctrl+s c
expect_painting "the save waited for the lock"
expect_message "上書保存 onto a locked file"
kill "$locker"
wait "$locker" 2>/dev/null || true
expect_markup "$abc" "the key typed while the save waited"
echo "ok: the window painted during the lock wait; the key typed meanwhile went into the input after the message"

# --- Ctrl+Q while a paste waits for a silent owner --------------------------
take_clipboard "$owner" --silent
keys ctrl+v ctrl+q
expect_message "Ctrl+V, then Ctrl+Q, with an owner that never answers"
poll gone "$window" || fail "Ctrl+Q pressed during the failing paste did not end the program"
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after Ctrl+Q"
program_pid=
echo "ok: Ctrl+Q pressed during a failing paste ended the program after its message"

# --- The close button while a paste waits -----------------------------------
start_program "$program"
take_clipboard "$owner" --silent
keys ctrl+v
sleep 0.5
"$close_window" "$window"
expect_message "Ctrl+V, then the close button, with an owner that never answers"
poll gone "$window" || fail "a close during the failing paste did not close the window"
echo "PASS"
