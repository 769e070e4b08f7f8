#!/usr/bin/env bash
# End to end under Xvfb through the real X clipboard: another program (xclip)
# offers a text, Ctrl+V pastes it, Ctrl+C copies the markup, and xclip reads
# it back for comparison with gradient_markup.py, an independent model of the
# colour rule. Then Ctrl+B gathering, Ctrl+X, and a colour chosen in the real
# colour dialog opened by a click on the start colour swatch.
#   clipboard_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=${1:?usage: clipboard_e2e.sh PROGRAM VERSION_TEXT}
version=${2:?usage: clipboard_e2e.sh PROGRAM VERSION_TEXT}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
for tool in xclip python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
. "$here/xclip_offer.sh"

start_xvfb
start_program "$program"
wait_for_caption "ホノミツ $version "

# --- Ctrl+V then Ctrl+C: the markup of any text -----------------------------
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
cases = {
    "one": "あ",
    "two": "AB",
    "japanese": "ホノミツのグラデーション文字です",
    "emoji": "😀🎉絵文字",
    "markup": "<b>&amp;\"x\" 'y'</b>",
    "thirty": "abcdefghijklmnopqrstuvwxyz0123",
    "full": ("日本語とASCII" * 30)[:255],
    "over": ("x" * 100 + "グラデ" * 100)[:300],
    "emoji_at_the_limit": "a" * 254 + "😀" + "b" * 44,
    # Line breaks of every kind, and a trailing one: one line in the input.
    "line_breaks": "AB\nCD\r\nEF\rGH\n",
    "line_breaks_long": "A\r\n" * 200,
    # 4 MB: more than one X request holds, so xclip sends it in pieces (INCR).
    "in_pieces": "x" * 100 + "大きな貼り付け" * 200000,
}
for name, text in cases.items():
    with open(f"{work}/case_{name}", "w", encoding="utf-8", newline="") as f:
        f.write(text)
EOF
count=0
for input in "$work"/case_*; do
  name=${input##*/case_}
  python3 "$here/gradient_markup.py" "$input" >"$work/expected"
  offer "$input"
  keys ctrl+v ctrl+c
  expect_clipboard "$work/expected" "Ctrl+V, Ctrl+C of '$name'"
  count=$((count + 1))
done
stop_server
echo "ok: $count texts pasted from xclip and copied back as their markup"

# --- Ctrl+B twice gathers after the text another program held ---------------
printf '前の' >"$work/earlier"
offer "$work/earlier"
keys ctrl+v
python3 "$here/gradient_markup.py" "$work/earlier" >"$work/markup"
keys ctrl+b
{ cat "$work/earlier"; printf '<br>'; cat "$work/markup"; } >"$work/expected"
expect_clipboard "$work/expected" "the first Ctrl+B"
keys ctrl+b
printf '<br>' >>"$work/expected"
expect_clipboard "$work/expected" "the second Ctrl+B"
stop_server
# The output is empty now: copying it empties the clipboard.
keys ctrl+c
: >"$work/expected"
expect_clipboard "$work/expected" "Ctrl+C of the empty output"
echo "ok: Ctrl+B gathered, Ctrl+C of nothing emptied the clipboard"

# --- Ctrl+X: the markup leaves, the input with it ---------------------------
printf 'ABC' >"$work/abc"
offer "$work/abc"
keys ctrl+v ctrl+x
python3 "$here/gradient_markup.py" "$work/abc" >"$work/expected"
expect_clipboard "$work/expected" "Ctrl+X"
stop_server
keys ctrl+c
: >"$work/expected"
expect_clipboard "$work/expected" "Ctrl+C after Ctrl+X (the input should be empty)"
echo "ok: Ctrl+X"

# --- A click on the start swatch opens the real colour dialog --------------
printf 'AB' >"$work/ab"
offer "$work/ab"
keys ctrl+v
stop_server
# Label4 lies at 3660, 1440 twips (244, 96 pixels) below the menu bar, 73 x 33
# pixels.
menu_bar=$(menu_bar_height)
xdotool mousemove --window "$window" 280 $((menu_bar + 96 + 16)) click 1
wait_for_dialog "the colour dialog, on the click of Label4,"
# Alt+H reaches the dialog's HTML field; the colour typed there is the choice.
xdotool key --delay 40 alt+h ctrl+a
xdotool type --delay 40 '#123456'
xdotool key --delay 40 Return
back_on_main
keys ctrl+c
printf '<font color="#123456">A</font><font color="#0000FF">B</font>' >"$work/expected"
expect_clipboard "$work/expected" "the output after choosing 123456 as the start colour"
swatch=$(pixels_of swatch '#123456')
[ "$swatch" -gt 1000 ] || fail "Label4 does not show 123456 ($swatch pixels)"
echo "ok: the swatch click opened the colour dialog; 123456 recoloured output and swatch"
echo "PASS"
