#!/usr/bin/env bash
# End to end under Xvfb, read as a screen reader reads it: on a GNOME desktop
# (with Qt's GTK platform theme installed, chosen by the desktop or asked for
# by name) and on a bare X session, under an English and a Japanese locale,
# the save dialog and the colour dialog are Qt's own and every label and
# button in them is Japanese, and OK in a colour dialog keeps the colour it
# opened on. As an ordinary user (as root, the session runs
# as a system user of its own).
#   dialogs_japanese_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "${1:?usage: dialogs_japanese_e2e.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/atspi_session.sh"
. "$here/system_user.sh"
trap 'kill "${atspi_pids[@]}" 2>/dev/null || true; cleanup; remove_system_user' EXIT
gtk_theme=$(find /usr/lib/*/qt6/plugins/platformthemes -name 'libqgtk3.so' 2>/dev/null | head -n1)
[ -n "$gtk_theme" ] || skip "qt6-gtk-platformtheme is not installed (scripts/setup installs it)"

rerun_as_system_user honomitsu-dialogs "$0" "$program"

# The locale each run asks for is the one Qt sees.
unset LC_ALL LC_MESSAGES LANGUAGE
start_display
start_atspi
mkdir -p "$work/home" "$work/saved"
saves=0

# Words a Japanese desktop shows as they are.
allowed='^(OK|HTML)$'

# check_dialog WHAT REGEX: the texts of the dialog's labels and buttons.
check_dialog() {
  local what=$1 title=$2 tree english
  tree=$(atspi_tree "$program_pid" --window "$title") || fail "$what: no accessible window '$title'"
  english=$(/usr/bin/python3 -c '
import json, re, sys
allowed = re.compile(sys.argv[1])
shown = ("label", "push button", "check box", "radio button", "toggle button", "page tab",
         "dialog", "frame")
found = []
for line in sys.stdin:
    node = json.loads(line)
    if node["role"] not in shown:
        continue
    words = re.findall(r"[A-Za-z]{2,}", node["name"].replace("&", ""))
    if any(not allowed.match(word) for word in words):
        found.append("%s %r" % (node["role"], node["name"]))
if found:
    print("%d texts, among them %s" % (len(found), "; ".join(found[-8:])))
' "$allowed" <<<"$tree")
  buttons=$(grep -c '"role": "push button"' <<<"$tree" || true)
  [ "$buttons" -ge 2 ] || fail "$what: only $buttons buttons in its tree"
  [ -z "$english" ] || fail "$what ($setting) shows English: ${english//$'\n'/; }"
  echo "$what ($setting): $(head -n1 <<<"$tree" | cut -c1-80)…, $(grep -c . <<<"$tree") accessibles, none English"
}

# check_context_menu: opens the input's context menu with a right click and
# moves into it with Down; its items, their shortcuts (after a tab) left out,
# hold no English word, and Copy is コピー.
check_context_menu() {
  local tree english listener
  /usr/bin/python3 "$here/atspi_menu.py" "$program_pid" >"$work/menu" 2>"$work/menu.log" &
  listener=$!
  poll grep -q ready "$work/menu.log" || fail "atspi_menu.py did not start: $(cat "$work/menu.log")"
  xdotool mousemove --window "$window" $(((135 + 6030 / 2) / 15)) \
    $(($(menu_bar_height) + (120 + 375 / 2) / 15)) click 3
  # Down until an item has the focus: before the menu is open, it only
  # moves the caret in the empty input. (A menu's window has no name for
  # xdotool to find.)
  for _ in $(seq 100); do
    kill -0 "$listener" 2>/dev/null || break
    xdotool key Down
    sleep 0.2
  done
  wait "$listener" || fail "the context menu ($setting) over AT-SPI: $(cat "$work/menu.log")"
  xdotool key Escape
  back_on_main
  tree=$(cat "$work/menu")
  english=$(/usr/bin/python3 -c '
import json, re, sys
items = [n["name"] for n in map(json.loads, sys.stdin) if n["role"] == "menu item" and n["name"]]
names = [name.split("\t")[0] for name in items]
english = [name for name in names if re.search(r"[A-Za-z]{2,}", name)]
if english or not any(name.startswith("コピー") for name in names):
    print("; ".join(items))
' <<<"$tree")
  [ -z "$english" ] || fail "the input's context menu ($setting) is not Japanese: $english"
  echo "context menu ($setting): $(grep -c '"menu item"' <<<"$tree") items, none English"
}

# check_colours: the preview cells of "AB" still go from the start colour's
# red to the end colour's blue, as a screen reader reads them.
check_colours() {
  local check='
import json, sys
told = sorted(e["description"] for e in map(json.loads, open(sys.argv[1], encoding="utf-8"))
              if e["role"] == "label" and e["description"][:2] in ("1:", "2:"))
assert told == ["1: A #FF0000", "2: B #0000FF"], told
'
  for _ in $(seq 30); do
    atspi_tree "$program_pid" --window '^ホノミツ' >"$work/tree" 2>"$work/tree.log" || true
    /usr/bin/python3 -c "$check" "$work/tree" 2>/dev/null && break
    sleep 0.2
  done
  local wrong
  wrong=$(/usr/bin/python3 -c "$check" "$work/tree" 2>&1) ||
    fail "OK in the colour dialogs changed the colours ($setting): $(tail -n 1 <<<"$wrong")"
  echo "colours ($setting): OK kept the start and end colours"
}

# As start_program, but the window is found once it is shown: with the GTK
# theme it exists a moment before it can take the focus.
start_shown_program() {
  env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" --name 'ホノミツ' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the window did not appear"
  xdotool windowfocus --sync "$window"
}

run() {
  setting="$*"
  start_shown_program HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$@" "$program"
  # Start-up ends with the caption and its version.
  for _ in $(seq 100); do [[ $(xdotool getwindowname "$window") == "ホノミツ "?* ]] && break; sleep 0.1; done
  # The input's context menu (a right click in it) is Japanese from the
  # start, before any dialog has been opened.
  check_context_menu
  keys A B
  # 開始色 (Ctrl+K): the colour dialog; OK (Return) keeps the colour it
  # opened on, as does 終了色's (Ctrl+E).
  keys ctrl+k
  wait_for_dialog "the colour dialog"
  check_dialog "the colour dialog" '色'
  xdotool key Return
  back_on_main
  keys ctrl+e
  wait_for_dialog "the end colour's dialog"
  xdotool key Return
  back_on_main
  check_colours
  # 新規保存 (Ctrl+N): the title prompt, then the save dialog.
  keys ctrl+n
  on_box
  xdotool type --delay 30 t
  xdotool key Return
  on_dialog
  check_dialog "the save dialog" '^(?!ホノミツ).'
  # Saved outside the home folder, then 終了 (Ctrl+Q): neither the program
  # nor Qt's dialogs leave a file of settings there.
  saved=$work/saved/$((++saves)).html
  xdotool key ctrl+a
  xdotool type --delay 30 "$saved"
  xdotool key Return
  poll test -s "$saved" || fail "the save dialog did not save $saved ($setting)"
  back_on_main
  keys ctrl+q
  poll gone_program || fail "Ctrl+Q did not end the program ($setting)"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  left=$(find "$work/home" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "the run left files in the home folder ($setting): ${left//$'\n'/ }"
}
gone_program() { ! kill -0 "$program_pid" 2>/dev/null; }

for lang in C.UTF-8 ja_JP.UTF-8; do
  run LANG=$lang XDG_CURRENT_DESKTOP=GNOME
  run LANG=$lang XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
  run LANG=$lang XDG_CURRENT_DESKTOP=KDE
  run LANG=$lang
done
echo "PASS as $(id -un)"
