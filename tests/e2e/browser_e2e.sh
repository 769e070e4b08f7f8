#!/usr/bin/env bash
# The pages the program makes, looked at as a web browser does: the real
# window under Xvfb saves a Shift_JIS document through its title prompt and
# save dialog and writes preview pages through a stand-in for xdg-open; then
# Debian's chromium, headless, opens each page unchanged and
# browser_check.py compares what it shows with the input.
#   browser_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=$(realpath "${1:?usage: browser_e2e.sh PROGRAM VERSION_TEXT}")
version=${2:?usage: browser_e2e.sh PROGRAM VERSION_TEXT}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
for tool in xclip python3 convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
[ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is not installed (scripts/setup installs it)"

# The program and chromium write their settings and caches into the home
# folders: these are the test's own, not those of whoever runs it.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

. "$here/xclip_offer.sh"

# Before anything else: can chromium run here at all? Only this may skip.
if ! reason=$(python3 "$here/browser_check.py" --probe "$work" 2>&1); then
  skip "chromium cannot run here: $reason"
fi

# Kana, half-width katakana, a kanji, Latin, and five characters code page
# 932 lacks, which the saved document carries as character references: an
# emoji from beyond the 16-bit range, two accented letters, a snowman and the
# euro sign. Each has a glyph in the fonts scripts/setup installs; a
# character no font has is drawn as an empty box, which the browser does not
# embolden.
input='ホの😀ł☃éｱ漢€aZ'
title='ブラウザ確認☃'

record_xdg_open
mkdir -p "$work/runtime" "$work/out"
chmod 700 "$work/runtime"

start_xvfb
start_program env PATH="$stubs:$PATH" XDG_RUNTIME_DIR="$work/runtime" "$program"
wait_for_caption "ホノミツ $version "

# A click on a control, given by its place and size in twips in the window's
# client area, which lies below the menu bar: the window is the client area's
# 3645 twips (243 pixels) plus the bar.
menu_bar=$(menu_bar_height)
click_control() {
  local x=$(( ($1 + $3 / 2) / 15 )) y=$(( menu_bar + ($2 + $4 / 2) / 15 ))
  after_change "$(($3 / 15))x$(($4 / 15))+$(($1 / 15))+$((menu_bar + $2 / 15))" \
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Ctrl+P; the URL of the page it handed to xdg-open goes to $page.
previews=0
preview() {
  previews=$((previews + 1))
  keys ctrl+p
  local opened
  opened=$(nth_opened "$previews")
  local path
  path=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1]))' "$opened")
  [[ "$path" == file://"$work"/runtime/honomitsu-preview/preview-*.html ]] || fail "preview opened '$opened'"
  page=$opened
}

# --- the input, pasted; a preview with no options -----------------------------
offer_text "$input"
keys ctrl+v
preview
plain=$page

# --- bold and a background (black while no colour is chosen), then 新規保存 ----
click_control 1560 2160 975 255   # 太字
click_control 360 2880 1215 375   # 背景色有り
offer_text "$title"
saved="$work/out/browser.html"
keys ctrl+n
on_box
xdotool key --delay 40 ctrl+v Return
on_dialog
xdotool type --delay 20 -- "$saved"
xdotool key Return
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "nothing was saved to $saved"
stop_server
back_on_main
echo "ok: saved $(stat -c %s "$saved") bytes through the real prompt and dialog"

# --- 反転背景: every character on its own inverse colour, previewed ---------------
click_control 4680 2880 1095 375  # 反転背景
preview
inverse=$page
echo "ok: $previews preview pages written"

xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
program_pid=

python3 "$here/browser_check.py" "$work" "$input" "$title" \
  "plain=$plain" "saved=$saved" "inverse=$inverse"
