#!/usr/bin/env bash
# End to end under Xvfb: the window's pastes wired to the bounded clipboard
# reader, against owners of the tests' own (misbehaving_clipboard_owner)
# that never end (what the reader makes of every kind of owner,
# platform.x11_selection_reader checks on its own):
# - one that sends its text in 16 MB pieces forever: Ctrl+V pastes the
#   text's start and the window's peak resident memory stays within 64 MiB
#   of what it was before; Ctrl+B keeps the input, with the clipboard
#   message, as a text it cannot take in whole would lose what was gathered;
# - the marked text (PRIMARY) held by an owner that never answers: a
#   middle-click on the input waits one timeout at most, asks once and keeps
#   the input; the input's own menu opens without asking the owner, and its
#   paste and Shift+Insert take a flood's start;
# - an owner that takes 1.5 s over each answer: the window paints while it
#   waits, and keys typed meanwhile come after the pasted text.
#   clipboard_flood_e2e.sh PROGRAM OWNER
set -euo pipefail
program=${1:?usage: clipboard_flood_e2e.sh PROGRAM OWNER}
owner=${2:?usage: clipboard_flood_e2e.sh PROGRAM OWNER}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
for tool in xclip python3 convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
. "$here/xclip_offer.sh"
. "$here/clipboard_owners.sh"

start_xvfb
start_program "$program"
menu_bar=$(menu_bar_height)
# The middle of the input box Text1 (135, 120, 6030 × 375 twips).
text1_x=$(((135 + 6030 / 2) / 15))
text1_y=$((menu_bar + (120 + 375 / 2) / 15))

# The program's peak resident memory so far, in KiB.
peak_kib() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$program_pid/status"; }
# How far above idle the peak may go: 64 MiB. A sanitizer build keeps freed
# memory in quarantine (256 MiB at most) and doubles what it holds, so it is
# given 320 MiB; an unbounded read of these floods takes over a gigabyte.
allowed_kib=$((64 * 1024))
[ -z "${HONOMITSU_SANITIZED:-}" ] || allowed_kib=$((320 * 1024))

markup_of() {
  printf '%s' "$1" >"$work/text"
  python3 "$here/gradient_markup.py" "$work/text"
}
abc=$(markup_of abc)
# What the flooding owners send: "あ" over and over; a paste keeps 255 of them.
kana=$(markup_of "$(python3 -c 'print("あ" * 300, end="")')")

keys a b c
expect_markup "$abc" "the typed input"
idle=$(peak_kib)

# --- Floods: the start is pasted, memory stays near idle -------------------
for way in "--incr-forever"; do
  keys a b c
  take_clipboard "$owner" $way
  keys ctrl+v
  expect_markup "$kana" "Ctrl+V from an owner with $way did not paste the text's start"
  take_clipboard "$owner" $way
  keys ctrl+b
  expect_message "Ctrl+B from an owner with $way"
  peak=$(peak_kib)
  [ $((peak - idle)) -le "$allowed_kib" ] ||
    fail "Ctrl+V from an owner with $way: peak resident memory ${peak} KiB, idle ${idle} KiB"
  echo "ok: $way: the start pasted, Ctrl+B refused, peak $((peak - idle)) KiB above idle"
done
expect_markup "$kana" "Ctrl+B from a flooding owner changed the input"

# --- The marked text and the input's own menu -------------------------------
keys ctrl+d a b c
take_clipboard "$owner" --primary --silent
started=$(date +%s%N)
xdotool mousemove --window "$window" "$text1_x" "$text1_y" click 2
expect_message "a middle-click with an owner that never answers"
waited_ms=$((($(date +%s%N) - started) / 1000000))
[ "$waited_ms" -le 7500 ] || fail "the middle-click kept the window waiting ${waited_ms} ms"
[ "$(requests)" = TARGETS ] || fail "the middle-click asked the owner: $(requests) (wanted one TARGETS)"
expect_markup "$abc" "a middle-click with an owner that never answers changed the input"
echo "ok: a middle-click on a silent owner asked once, waited ${waited_ms} ms, kept the input"


keys ctrl+d
take_clipboard "$owner" --incr-forever
xdotool mousemove --window "$window" "$text1_x" "$text1_y" click 3
menu=
for _ in $(seq 50); do
  menu=$(xdotool search --onlyvisible --pid "$program_pid" --name . 2>/dev/null | grep -vx "$window" | head -n1 || true)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "the input's menu did not open"
[ -z "$(requests)" ] || fail "opening the input's menu asked the owner: $(requests)"
# The menu: 元に戻す, やり直す, 切り取り, コピー, 貼り付け, …
# The menu holds the keyboard: the key goes to it. (Sent to its window, the
# press would reach it and the release find the window gone.)
xdotool key p
expect_markup "$kana" "the menu's paste with an owner that floods did not paste the start"
echo "ok: the input's menu opened without asking the owner; its paste took a flood's start"

keys ctrl+d
take_clipboard "$owner" --incr-forever
keys shift+Insert
expect_markup "$kana" "Shift+Insert with an owner that floods did not paste the start"
peak=$(peak_kib)
[ $((peak - idle)) -le "$allowed_kib" ] ||
  fail "the menu's paste and Shift+Insert with an owner that floods: peak ${peak} KiB, idle ${idle} KiB"
echo "ok: Shift+Insert reads as the menu's paste: a flood's start, peak $((peak - idle)) KiB above idle"

# --- A slow owner: the window paints, typed keys come after the paste -------
keys ctrl+d
take_clipboard "$owner" --delay 1500 --text XYZ
keys ctrl+v a b
expect_painting "the owner was slow"
[ -z "$(message_box)" ] || fail "a message box while the owner was slow"
expect_markup "$(markup_of XYZab)" "the keys typed while the owner was slow"
echo "ok: the window painted during a slow paste; the keys typed meanwhile came after it"
echo "PASS"
