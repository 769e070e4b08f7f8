#!/usr/bin/env bash
# The window's コピー pasted into a rich editor: the real window under Xvfb
# copies a bold gradient on a background with Ctrl+C; chromium, with its
# window on the same X display, pastes it into a contenteditable box and a
# textarea, and rich_paste_check.py reads what each received.
#
# chromium runs headed rather than headless: a headless chromium keeps a
# clipboard of its own and never asks the X server, so only a headed one
# proves the exchange with the window. The paste is Ctrl+V sent over the
# DevTools pipe with the editor command "paste", which reads the system
# clipboard as chromium's own Ctrl+V does; a key sent through the X server
# (xdotool) would need chromium's window to hold the keyboard focus, which
# without a window manager nobody hands it reliably.
#   rich_paste_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=$(realpath "${1:?usage: rich_paste_e2e.sh PROGRAM VERSION_TEXT}")
version=${2:?usage: rich_paste_e2e.sh PROGRAM VERSION_TEXT}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
for tool in xclip python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
[ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is not installed (scripts/setup installs it)"

# The program and chromium write their settings and caches into the home
# folders: these are the test's own, not those of whoever runs it.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

. "$here/xclip_offer.sh"

start_xvfb

# Before anything else: can chromium open its window here at all? Only this
# may skip.
if ! reason=$(python3 "$here/rich_paste_check.py" --probe "$work" 2>&1); then
  skip "chromium cannot run on the X display here: $reason"
fi

start_program "$program"
wait_for_caption "ホノミツ $version "

# A click on a control, given by its place and size in twips in the window's
# client area, which lies below the menu bar.
menu_bar=$(menu_bar_height)
click_control() {
  local x=$(( ($1 + $3 / 2) / 15 )) y=$(( menu_bar + ($2 + $4 / 2) / 15 ))
  after_change "$(($3 / 15))x$(($4 / 15))+$(($1 / 15))+$((menu_bar + $2 / 15))" \
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Kana, a Latin letter and an emoji from beyond the 16-bit range, put into
# the input box as a user's paste from elsewhere.
offer_text 'ホノA😀'
keys ctrl+v
stop_server
click_control 1560 2160 975 255   # 太字
click_control 360 2880 1215 375   # 背景色有り
keys ctrl+c

# The window owns the clipboard once xclip reads a gradient from it.
owns_markup() {
  xclip -o -selection clipboard -t UTF8_STRING >"$work/plain" 2>/dev/null &&
    grep -q '<b>.*ホ.*😀' "$work/plain"
}
poll owns_markup || fail "Ctrl+C put no bold markup on the clipboard: '$(cat "$work/plain" 2>/dev/null)'"
xclip -o -selection clipboard -t TARGETS >"$work/targets"
for target in text/html UTF8_STRING; do
  grep -qx "$target" "$work/targets" || fail "the clipboard offers no $target: $(tr '\n' ' ' <"$work/targets")"
done
echo "ok: the clipboard offers text/html and UTF8_STRING: $(cat "$work/plain")"

python3 "$here/rich_paste_check.py" "$work" "$work/plain" || fail "the paste into chromium"
echo "PASS"
