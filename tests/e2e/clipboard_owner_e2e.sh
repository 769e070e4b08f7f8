#!/usr/bin/env bash
# End to end under Xvfb with clipboard owners that misbehave. A program that
# holds the clipboard and never answers (silent_clipboard_owner): Ctrl+V and
# Ctrl+B keep the input and show the clipboard message, after one request to
# the owner, not three. An owner that names a text and never sends it: the
# same, and the wait for both questions is one timeout. An owner that answers
# with no text, and no owner at all: Ctrl+V empties the input, as for an
# empty clipboard. An owner of a Latin-1 text only, or of TEXT only: it is
# pasted.
#   clipboard_owner_e2e.sh PROGRAM SILENT_OWNER
set -euo pipefail
program=${1:?usage: clipboard_owner_e2e.sh PROGRAM SILENT_OWNER}
silent_owner=${2:?usage: clipboard_owner_e2e.sh PROGRAM SILENT_OWNER}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
command -v xclip >/dev/null || skip "xclip is not installed (scripts/setup installs it)"
. "$here/xclip_offer.sh"
. "$here/clipboard_owners.sh"

start_xvfb
start_program "$program"

abc='<font color="#FF0000">a</font><font color="#800080">b</font><font color="#0000FF">c</font>'
x='<font color="#FF0000">x</font>'
keys a b c
expect_markup "$abc" "the typed input"

# --- An owner that never answers: the input stays, with the message --------
for command in ctrl+v ctrl+b; do
  take_clipboard "$silent_owner"
  keys "$command"
  expect_message "$command with an owner that never answers"
  [ "$(requests)" = TARGETS ] || fail "$command asked the owner: $(requests) (wanted one TARGETS)"
  expect_markup "$abc" "$command with an owner that never answers changed the input"
done
echo "ok: Ctrl+V and Ctrl+B kept the input after one unanswered request"

# --- An owner that names a text and never sends it -------------------------
take_clipboard "$silent_owner" --answer-targets
keys ctrl+v
expect_message "Ctrl+V with an owner that never sends its text"
[ "$(requests)" = "TARGETS UTF8_STRING" ] || fail "Ctrl+V asked the owner: $(requests)"
expect_markup "$abc" "Ctrl+V with an owner that never sends its text changed the input"
echo "ok: Ctrl+V kept the input when the owner never sent its text"

# --- A slow answer to what it holds, then no text: one timeout in all -------
# The owner names its text after 4 s and never sends it. Both questions
# together may keep the window waiting no longer than one clipboard timeout
# (5 s), with some room for a loaded machine.
take_clipboard "$silent_owner" --answer-targets-after 4000
started=$(date +%s%N)
keys ctrl+v
expect_message "Ctrl+V with an owner that answers late and never sends its text"
waited_ms=$((($(date +%s%N) - started) / 1000000))
[ "$waited_ms" -le 7000 ] ||
  fail "Ctrl+V with an owner that answered after 4 s kept the window waiting ${waited_ms} ms (one timeout is 5000)"
expect_markup "$abc" "Ctrl+V with an owner that answers late changed the input"
echo "ok: an owner that answered late cost ${waited_ms} ms"

# Offers file $2 from xclip in the one form $1 (and the list of forms).
offer_as() {
  stop_server
  xclip -quiet -selection clipboard -t "$1" -i "$2" >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do
    xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$1" && return 0
    sleep 0.1
  done
  fail "xclip did not offer $1"
}

# --- Answered, but no text: the input is emptied ---------------------------
printf '\x89PNG' >"$work/picture"
offer_as image/png "$work/picture"
keys ctrl+v x
expect_markup "$x" "Ctrl+V of a picture did not empty the input"
stop_server

# --- A text only in Latin-1 (STRING), as older programs offer it -----------
printf 'caf\xe9' >"$work/latin1"
offer_as STRING "$work/latin1"
keys ctrl+v
expect_markup '<font color="#FF0000">c</font><font color="#AA0055">a</font><font color="#5500AA">f</font><font color="#0000FF">é</font>' \
  "Ctrl+V of a Latin-1 text"
stop_server
echo "ok: a Latin-1 text was pasted as café"

# --- A text only as TEXT, the encoding unnamed (xclip answers so) ----------
printf 'hi' >"$work/text"
offer_as TEXT "$work/text"
keys ctrl+v
expect_markup '<font color="#FF0000">h</font><font color="#0000FF">i</font>' "Ctrl+V of a TEXT-only text"
stop_server
echo "ok: a text offered only as TEXT was pasted"

# --- Nobody holds the clipboard: the input is emptied ----------------------
keys a b c
take_clipboard "$silent_owner"
stop_server # the owner's window goes, and the clipboard with it
for _ in $(seq 50); do xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 || break; sleep 0.1; done
keys ctrl+v x
expect_markup "$x" "Ctrl+V of an empty clipboard did not empty the input"
if [ -n "$(message_box)" ]; then
  fail "a message box appeared for a clipboard that answered"
fi
echo "ok: Ctrl+V of a picture and of an empty clipboard emptied the input"
echo "PASS"
