#!/usr/bin/env bash
# End to end under Xvfb: at QT_SCALE_FACTOR=3 on a 1280 × 1024 screen, every
# dialog the program opens (title prompt, save dialog, colour dialog, the
# message boxes) lies wholly on the screen, so that its buttons can be reached.
#   dialogs_fit_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT" 2>/dev/null
  exit 1
}

screen_width=1280
screen_height=1024
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# A settings folder of its own: nothing the dialogs remembered elsewhere.
mkdir -p "$work/config"
env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=3 XDG_CONFIG_HOME="$work/config" \
  "$program" >"$work/program.log" 2>&1 &
app=$!

main_window=$(timeout 20 xdotool search --sync --onlyvisible --name "^ホノミツ [0-9]" | head -1)
[ -n "$main_window" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$main_window"

other_windows() { xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$main_window" || true; }
# Waits for one dialog besides the main window and checks that all of it is on the screen.
expect_dialog_on_screen() {
  local what=$1 dialog=""
  for _ in $(seq 100); do
    dialog=$(other_windows | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "$what did not open"
  sleep 0.5 # let it take its final size and place
  local x y w h
  read -r x y w h < <(xwininfo -id "$dialog" | awk '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  echo "$what: ${w}x${h} at $x,$y"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] &&
    [ $((y + h)) -le "$screen_height" ] || fail "$what (${w}x${h} at $x,$y) does not fit the screen"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
}
back_on_main() {
  for _ in $(seq 100); do [ -z "$(other_windows)" ] && break; sleep 0.1; done
  [ -z "$(other_windows)" ] || fail "a dialog stayed open"
  xdotool windowfocus --sync "$main_window"
}

# 新規保存: the title prompt, then the save dialog; a name in a folder that
# does not exist brings the failure's message box.
xdotool key ctrl+n
expect_dialog_on_screen "the title prompt"
xdotool type --delay 30 "t"
xdotool key Return
for _ in $(seq 50); do [ "$(other_windows | wc -l)" = 1 ] && ! xdotool getwindowname "$(other_windows)" | grep -q '^ホノミツ$' && break; sleep 0.1; done
expect_dialog_on_screen "the save dialog"
# A name of 200 characters: the box wraps it and stays on the screen.
xdotool type --delay 2 "$work/no-such-folder/$(printf 'a%.0s' $(seq 200)).html"
xdotool key Return
for _ in $(seq 50); do xdotool getwindowname "$(other_windows | head -1)" 2>/dev/null | grep -q '^ホノミツ$' && break; sleep 0.1; done
expect_dialog_on_screen "the message box of a failed save"
xdotool key Return
back_on_main

# The start colour swatch (Label4, 3660,1440 twips, 1095 × 495) opens the colour dialog.
read -r height < <(xwininfo -id "$main_window" | awk '/Height:/ {print $2}')
menu=$((height / 3 - 243)) # the client area is 3645 twips, 243 pixels, high
xdotool mousemove --window "$main_window" $(((244 + 36) * 3)) $(((menu + 96 + 16) * 3)) click 1
expect_dialog_on_screen "the colour dialog"
xdotool key Escape
back_on_main

# バージョン, in the help menu: an information message box.
xdotool key alt+h
sleep 0.3
xdotool key a
expect_dialog_on_screen "the version message"
xdotool key Return
back_on_main

kill -0 "$app" || fail "the program ended"
echo "ok: every dialog fits the screen"
