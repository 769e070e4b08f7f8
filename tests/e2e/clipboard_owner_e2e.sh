#!/usr/bin/env bash
# End to end under Xvfb: the window's commands wired to the clipboard reader
# (whose answers to every kind of owner platform.x11_selection_reader checks
# on its own). An owner that never answers (misbehaving_clipboard_owner
# --silent): Ctrl+V and Ctrl+B keep the input and show the clipboard message,
# after one request to the owner, not three. A text offered only as TEXT, as
# xclip does: it is pasted.
#   clipboard_owner_e2e.sh PROGRAM OWNER
set -euo pipefail
program=${1:?usage: clipboard_owner_e2e.sh PROGRAM OWNER}
owner=${2:?usage: clipboard_owner_e2e.sh PROGRAM OWNER}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
command -v xclip >/dev/null || skip "xclip is not installed (scripts/setup installs it)"
. "$here/xclip_offer.sh"
. "$here/clipboard_owners.sh"

start_xvfb
start_program "$program"

abc='<font color="#FF0000">a</font><font color="#800080">b</font><font color="#0000FF">c</font>'
keys a b c
expect_markup "$abc" "the typed input"

# --- An owner that never answers: the input stays, with the message --------
for command in ctrl+v ctrl+b; do
  take_clipboard "$owner" --silent
  keys "$command"
  expect_message "$command with an owner that never answers"
  [ "$(requests)" = TARGETS ] || fail "$command asked the owner: $(requests) (wanted one TARGETS)"
  expect_markup "$abc" "$command with an owner that never answers changed the input"
done
echo "ok: Ctrl+V and Ctrl+B kept the input after one unanswered request"

# --- A text only as TEXT, its encoding unnamed (xclip answers so) ----------
stop_server
printf 'hi' >"$work/text"
xclip -quiet -selection clipboard -t TEXT -i "$work/text" >/dev/null 2>&1 &
server_pid=$!
poll sh -c 'xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx TEXT' ||
  fail "xclip did not offer TEXT"
keys ctrl+v
expect_markup '<font color="#FF0000">h</font><font color="#0000FF">i</font>' "Ctrl+V of a TEXT-only text"
stop_server
echo "ok: a text offered only as TEXT was pasted"
echo "PASS"
