#!/usr/bin/env bash
# End to end under Xvfb: markup longer than a line edit's default 32767
# characters (a full input inside a link of 30,000 characters) reaches the
# real X clipboard whole on Ctrl+C, read back with xclip. Only the keyboard
# is used: Tab and Space turn the link on, Shift+Insert is the link box's own
# paste, Ctrl+V and Ctrl+C are the window's commands.
#   long_output_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=${1:?usage: long_output_e2e.sh PROGRAM VERSION_TEXT}
version=${2:?usage: long_output_e2e.sh PROGRAM VERSION_TEXT}
here=$(dirname "$0")
. "$here/xvfb_session.sh"
for tool in xclip python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap 'stop_server; cleanup' EXIT

fail() {
  echo "FAIL: $*"
  cat "$work/program.log" 2>/dev/null || true
  exit 1
}

# Offers the contents of file $1 on the clipboard from another program.
offer() {
  stop_server
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do
    xclip -o -selection clipboard >"$work/offered" 2>/dev/null || true
    cmp -s "$1" "$work/offered" && return 0
    sleep 0.1
  done
  fail "xclip did not take the clipboard"
}

python3 - "$work" "$here" <<'EOF'
import sys
work, here = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
from gradient_markup import markup
link = "http://example.jp/" + "q" * (30000 - 18)
text = ("日本語とASCII" * 30)[:255]
for name, content in {"link": link, "text": text,
                      "expected": '<a href="%s">%s</a>' % (link, markup(text))}.items():
    with open(f"{work}/{name}", "w", encoding="utf-8") as f:
        f.write(content)
EOF

start_xvfb
start_program "$program"
wait_for_caption "ホノミツ $version "
keys() { xdotool windowfocus --sync "$window" key --delay 60 "$@"; }

offer "$work/link"
# From the input, Tab passes the disabled output box to the link switch;
# turning it on empties the link box and gives it the focus.
keys Tab space
keys shift+Insert
offer "$work/text"
keys ctrl+v ctrl+c
stop_server

for _ in $(seq 50); do
  xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null || true
  cmp -s "$work/expected" "$work/clipboard" && break
  sleep 0.1
done
if ! cmp -s "$work/expected" "$work/clipboard"; then
  echo "wanted $(wc -c <"$work/expected") bytes, got $(wc -c <"$work/clipboard")"
  echo "got ends: $(tail -c 120 "$work/clipboard")"
  fail "Ctrl+C did not put the whole markup on the clipboard"
fi
echo "ok: $(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$work/clipboard") characters of markup copied whole"
echo "PASS"
