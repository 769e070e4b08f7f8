#!/usr/bin/env bash
# End to end under Xvfb: what the user selects in the output box, with the
# mouse or with End then Shift+Home, is X11's PRIMARY selection, as
# `xclip -o -selection primary` reads it; the window's Ctrl+C still copies
# the whole output.
#   output_box_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=${1:?usage: output_box_e2e.sh PROGRAM VERSION_TEXT}
version=${2:?usage: output_box_e2e.sh PROGRAM VERSION_TEXT}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
command -v xclip >/dev/null || skip "xclip is not installed (scripts/setup installs it)"

start_xvfb
start_program "$program"
wait_for_caption "ホノミツ $version "

markup='<font color="#FF0000">A</font><font color="#800080">B</font><font color="#0000FF">C</font>'
keys A B C

# primary_is TEXT WHAT: waits until PRIMARY holds TEXT.
primary_is() {
  local have=
  for _ in $(seq 50); do
    have=$(xclip -o -selection primary 2>/dev/null || true)
    [ "$have" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: PRIMARY holds '$have', wanted '$1'"
}

# Text2 is at (8, 40) in the client area, 403 x 25, below the menu bar; its
# text starts a few pixels in, in 6-pixel half-width characters.
y=$(($(menu_bar_height) + 52))
xdotool mousemove --window "$window" 13 "$y" mousedown 1
xdotool mousemove --window "$window" 45 "$y" mousemove --window "$window" 44 "$y" mouseup 1
have=
for _ in $(seq 50); do
  have=$(xclip -o -selection primary 2>/dev/null || true)
  [ -n "$have" ] && break
  sleep 0.1
done
case $have in
  "<font"*) ;;
  *) fail "a drag over '<font' gave PRIMARY '$have'" ;;
esac
[ "${#have}" -lt 10 ] || fail "a drag over '<font' selected '$have'"
echo "ok: the mouse's selection '$have' is PRIMARY"

keys End shift+Home
primary_is "$markup" "End, Shift+Home"
echo "ok: End, Shift+Home puts the whole markup on PRIMARY"

keys Home shift+Right shift+Right
primary_is '<f' "Home, Shift+Right twice"

# The window's own Ctrl+C copies the whole output, whatever is selected.
keys ctrl+c
have=
for _ in $(seq 50); do
  have=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$have" = "$markup" ] && break
  sleep 0.1
done
[ "$have" = "$markup" ] || fail "Ctrl+C in the output box gave '$have'"
echo "ok: Ctrl+C in the output box copies the whole markup"
