#!/usr/bin/env bash
# End to end under Xvfb: at QT_SCALE_FACTOR=3 on a 1280 × 1024 screen, every
# dialog the program opens (title prompt, save dialog, colour dialog, the
# message boxes) lies wholly on the screen, so that its buttons can be reached.
#   dialogs_fit_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "${1:?usage: dialogs_fit_e2e.sh PROGRAM}")
here=$(dirname "$0")
. "$here/xvfb_session.sh"
command -v xwininfo >/dev/null || skip "xwininfo is not installed (scripts/setup installs it)"

screen_width=1280
screen_height=1024
start_xvfb "${screen_width}x${screen_height}x24"

# A settings folder of its own: nothing the dialogs remembered elsewhere.
mkdir -p "$work/config"
start_program QT_SCALE_FACTOR=3 XDG_CONFIG_HOME="$work/config" "$program"

# Whether the whole of $dialog lies on the screen; its place goes to $place.
on_screen() {
  local x y w h
  read -r x y w h < <(xwininfo -id "$dialog" | awk '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  place="${w}x${h} at $x,$y"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] &&
    [ $((y + h)) -le "$screen_height" ]
}
# Waits for one dialog besides the main window and for all of it to be on
# the screen (a dialog may take its final size and place after it appears).
expect_dialog_on_screen() {
  local what=$1
  wait_for_dialog "$what"
  poll on_screen || fail "$what ($place) does not fit the screen"
  echo "$what: $place"
}
# The number of the program's windows on the screen, menus among them.
shown_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(shown_windows)" -gt "$1" ]; }

# 新規保存: the title prompt, then the save dialog; a name in a folder that
# does not exist brings the failure's message box.
xdotool key ctrl+n
expect_dialog_on_screen "the title prompt"
xdotool type --delay 30 "t"
xdotool key Return
for _ in $(seq 50); do [ "$(dialogs | wc -l)" = 1 ] && ! xdotool getwindowname "$(dialogs)" | grep -q '^ホノミツ$' && break; sleep 0.1; done
expect_dialog_on_screen "the save dialog"
# A name of 200 characters: the box wraps it and stays on the screen.
xdotool type --delay 2 "$work/no-such-folder/$(printf 'a%.0s' $(seq 200)).html"
xdotool key Return
for _ in $(seq 50); do xdotool getwindowname "$(dialogs | head -1)" 2>/dev/null | grep -q '^ホノミツ$' && break; sleep 0.1; done
expect_dialog_on_screen "the message box of a failed save"
xdotool key Return
back_on_main

# The start colour swatch (Label4, 3660,1440 twips, 1095 × 495) opens the colour dialog.
menu=$(menu_bar_height 3)
xdotool mousemove --window "$window" $(((244 + 36) * 3)) $(((menu + 96 + 16) * 3)) click 1
expect_dialog_on_screen "the colour dialog"
xdotool key Escape
back_on_main

# バージョン, in the help menu: an information message box.
before=$(shown_windows)
xdotool key alt+h
poll more_windows_than "$before" || fail "the help menu did not open"
xdotool key a
expect_dialog_on_screen "the version message"
xdotool key Return
back_on_main

kill -0 "$program_pid" || fail "the program ended"
echo "ok: every dialog fits the screen"
