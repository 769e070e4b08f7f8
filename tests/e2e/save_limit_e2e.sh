#!/usr/bin/env bash
# End to end under Xvfb: the real program started under a file-size limit
# (ulimit -f) saves a document larger than the limit. The write fails with
# EFBIG instead of the program being killed by SIGXFSZ: a message box names
# the file and the reason, the earlier file keeps its bytes, and the window
# goes on. As this user and, when run as root, as an ordinary system user.
#   save_limit_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "${1:?usage: save_limit_e2e.sh PROGRAM}")
here=$(dirname "$0")
. "$here/xvfb_session.sh"
. "$here/system_user.sh"
trap 'cleanup; remove_system_user' EXIT
chmod 755 "$work"

# A private display any local user may open (no access control): the
# ordinary user's program draws on it too.
start_xvfb 1024x768x24 -ac

# A dialog of WHAT ($1), once it has the keyboard's focus.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
on_dialog_of() {
  wait_for_dialog "$1"
  poll has_focus "$dialog" || fail "$1 did not get the focus"
}
# The message box of a failed save, or the program's end.
box_or_end() { [ -n "$(dialogs)" ] || ! kill -0 "$program_pid" 2>/dev/null; }

# save_beyond_the_limit WHO [COMMAND PREFIX...]: one run of the program.
save_beyond_the_limit() {
  local who=$1
  shift
  local folder="$work/$who"
  # XDG_RUNTIME_DIR too: without one of its own Qt makes /tmp/runtime-$USER.
  mkdir -p "$folder/runtime"
  chmod 700 "$folder/runtime"
  printf '<html>the earlier page</html>' >"$folder/page.html"
  [ $# -eq 0 ] || chown -R "$system_user:" "$folder"
  local before
  before=$(sha256sum <"$folder/page.html")

  # 1 KiB; the document for 60 characters is about 1.8 KiB.
  start_program HOME="$folder" XDG_CONFIG_HOME="$folder" XDG_RUNTIME_DIR="$folder/runtime" "$@" bash -c 'ulimit -f 1 && exec "$0"' "$program"

  xdotool type --delay 20 "$(printf 'A%.0s' $(seq 60))"
  xdotool key ctrl+n
  on_dialog_of "the title prompt"
  xdotool type --delay 30 "t"
  xdotool key Return
  poll gone "$dialog" || fail "$who: the title prompt stayed open"
  on_dialog_of "the save dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 "$folder/page.html"
  xdotool key Return
  poll gone "$dialog" || fail "$who: the save dialog stayed open"
  poll box_or_end || fail "$who: no message box came"
  kill -0 "$program_pid" 2>/dev/null || fail "$who: the program ended (SIGXFSZ?)"
  on_dialog_of "the message box"
  local caption
  caption=$(xdotool getwindowname "$dialog")
  [ "$caption" = ホノミツ ] || fail "$who: wanted the message box, found '$caption'"
  [ "$(sha256sum <"$folder/page.html")" = "$before" ] || fail "$who: the earlier file changed"
  [ "$(ls -A "$folder" | grep -c page)" = 1 ] || fail "$who: a temporary file was left: $(ls -A "$folder")"
  xdotool key Return
  back_on_main
  # The window goes on: 上書保存 tries the same file again, with the same answer.
  xdotool key ctrl+s
  on_dialog_of "the second message box"
  xdotool key Return
  back_on_main
  kill -0 "$program_pid" 2>/dev/null || fail "$who: the program ended after the message"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  echo "ok: $who: a save beyond the file-size limit was reported, the file kept its bytes"
}

save_beyond_the_limit "$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  make_system_user honomitsu-save || fail "could not make a system user"
  # A copy the user can reach wherever this tree lies (/root is closed to them).
  cp "$program" "$work/honomitsu"
  # The window module the program loads from its own folder.
  cp "$(dirname "$program")/honomitsu-window.so" "$work/"
  program="$work/honomitsu"
  save_beyond_the_limit "$system_user" setpriv --reuid="$system_user" --regid="$system_user" --clear-groups
fi
