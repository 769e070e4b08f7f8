#!/usr/bin/env bash
# End to end under Xvfb: saving through the real title prompt and save dialog,
# compared byte for byte with a document built here by an independent
# encoder (Python's cp932); a failed save; the preview and the help through
# a stand-in for xdg-open that records what it was asked to open.
#   save_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail

program=$(realpath "${1:?usage: save_e2e.sh PROGRAM VERSION_TEXT}")
version=${2:?usage: save_e2e.sh PROGRAM VERSION_TEXT}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
for tool in xmodmap python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

# --- a display of our own, and a recording xdg-open first on PATH ----------
start_xvfb

record_xdg_open
mkdir -p "$work/runtime" "$work/out"
chmod 700 "$work/runtime"

start_program PATH="$stubs:$PATH" XDG_RUNTIME_DIR="$work/runtime" "$program"
wait_for_caption "ホノミツ $version "

# --- helpers ----------------------------------------------------------------
# Back on the main window, with the focus, once every dialog has closed.
on_main() {
  back_on_main
  wait_focus = "^ホノミツ ${version//./\\.} $"
}
type_text() { xdotool type --delay 30 -- "$1"; }

# xdotool types a character missing from the keymap by binding it to a spare
# key for a moment, which races with the program reading the key under load.
# So every character the test types gets a key of its own beforehand, on the
# multimedia keys nobody presses here.
bind_characters() {
  local codes=() chars=() args=() i=0
  mapfile -t codes < <(xmodmap -pke | awk '$4 ~ /^XF86/ {print $2}')
  read -r -a chars < <(python3 -c '
import sys
text = "".join(sys.argv[1:])
print(" ".join(sorted({"U%04X" % ord(c) for c in text if ord(c) > 127})))' "$@")
  [ "${#chars[@]}" -le "${#codes[@]}" ] || fail "not enough spare keys"
  for c in "${chars[@]}"; do
    args+=(-e "keycode ${codes[$i]} = $c $c")
    i=$((i + 1))
  done
  xmodmap "${args[@]}"
}

# Shows the output with the preview (Ctrl+P) and waits until the page it
# hands to xdg-open carries want as its body; the page path goes to $preview.
previews=0
expect_output() {
  local want=$1
  previews=$((previews + 1))
  xdotool key ctrl+p
  local opened
  opened=$(nth_opened "$previews")
  [[ "$opened" == file://"$work"/runtime/honomitsu-preview/preview-*.html ]] || fail "preview opened '$opened'"
  preview=${opened#file://}
  local body
  body=$(sed -n '/^<body>$/,/^<\/body>$/p' "$preview" | sed '1d;$d')
  [ "$body" = "$want" ] || fail "output: wanted '$want', the preview shows '$body'"
}

# The saved document for a title and a body, encoded independently.
reference() {
  python3 - "$version" "$1" "$2" <<'EOF'
import sys
version, title, body = sys.argv[1:4]
document = (
    '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\r\n'
    '<html>\r\n<head>\r\n'
    '<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">\r\n'
    f'<meta name="GENERATOR" content="HONO Mitsu {version}">\r\n'
    f'<title>{title}</title>\r\n</head>\r\n<body>\r\n{body}\r\n</body>\r\n</html>')
sys.stdout.buffer.write(document.encode('cp932', errors='xmlcharrefreplace'))
EOF
}
expect_file() {
  local path=$1 title=$2 body=$3
  reference "$title" "$body" >"$work/expected"
  for _ in $(seq 50); do cmp -s "$work/expected" "$path" && return 0; sleep 0.1; done
  cmp "$work/expected" "$path" || true
  fail "$path differs from the reference document"
}

# Three positions from red to blue: FF0000, 800080, 0000FF.
three() { printf '<font color="#FF0000">%s</font><font color="#800080">%s</font><font color="#0000FF">%s</font>' "$@"; }

page="$work/out/保存テスト.html"
title='ホノミツ<&"テスト>'
bind_characters "テｱ😀" "$title" "$page" "二回目"

# --- 新規保存 with kana, half-width katakana, an emoji and markup in the title --
type_text "テｱ😀"
markup=$(three "テ" "ｱ" "😀")
expect_output "$markup"
xdotool key ctrl+n
on_box
type_text "$title"
xdotool key Return
on_dialog
type_text "$page"
xdotool key Return
on_main
expect_file "$page" "$title" "$markup"
[ "$(tail -c 7 "$page")" = "</html>" ] || fail "the file does not end with </html>"
echo "ok: saved through the prompt and the dialog"

# --- 新規保存 again: the dialog opens on the file just saved -------------------
xdotool key ctrl+n
on_box
type_text "二回目"
xdotool key Return
on_dialog
xdotool key Return
on_main
expect_file "$page" "二回目" "$markup"
echo "ok: the dialog was pre-filled with the known file"

# --- 上書保存 writes at once with the current output --------------------------
xdotool key ctrl+a
type_text "ABC"
markup=$(three A B C)
expect_output "$markup"
xdotool key ctrl+s
expect_file "$page" "二回目" "$markup"
# The next key (Ctrl+P) still reaches the window: no prompt or dialog took it.
expect_output "$markup"
[ -z "$(dialogs)" ] || fail "上書保存 opened a prompt or a dialog"
echo "ok: 上書保存 asked nothing"

# --- the full path of the existing file typed into the dialog, save after save -
for round in 1 2 3; do
  xdotool key ctrl+n
  on_box
  type_text "r$round"
  xdotool key Return
  on_dialog
  xdotool key ctrl+a
  type_text "$page"
  xdotool key Return
  on_main
  expect_file "$page" "r$round" "$markup"
done
echo "ok: the full path typed in the dialog saved three times"

# --- a file that cannot be written: a message, the program goes on ------------
cp "$page" "$work/before"
xdotool key ctrl+n
on_box
type_text "x"
xdotool key Return
on_dialog
xdotool key ctrl+a
type_text "$work/no-such-folder/doc.html"
xdotool key Return
on_box   # the message box
xdotool key Return
on_main
cmp -s "$work/before" "$page" || fail "the earlier file changed"
[ ! -e "$work/no-such-folder" ] || fail "a folder was made"
kill -0 "$program_pid" || fail "the program ended"
echo "ok: a failed save was reported and changed nothing"

# --- the preview pages: private, UTF-8, one per preview ---------------------
grep -qF "<meta charset=\"utf-8\">" "$preview" || fail "the preview page has no charset"
[ "$(stat -c %a "$preview")" = 600 ] || fail "the preview page is readable by others"
[ "$(stat -c %a "$work/runtime/honomitsu-preview")" = 700 ] || fail "the preview folder is open to others"
[ "$(ls "$work/runtime/honomitsu-preview" | wc -l)" = "$previews" ] || fail "not one page per preview"
echo "ok: $previews previews opened the markup in private pages"

xdotool key ctrl+h
help=$(nth_opened $((previews + 1)))
[ "$help" = "file://$(dirname "$program")/readme.html" ] || fail "help opened '$help'"
echo "ok: help opened readme.html beside the program"

xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end on Ctrl+Q"
program_pid=
echo "ok: all done"
