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
. "$here/xclip_offer.sh"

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
key_delay=60

offer "$work/link"
# From the input, Tab passes the disabled output box to the link switch;
# turning it on empties the link box and gives it the focus.
keys Tab space
keys shift+Insert
offer "$work/text"
keys ctrl+v ctrl+c
stop_server

expect_clipboard "$work/expected" "Ctrl+C did not put the whole markup on the clipboard"
echo "ok: $(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$work/clipboard") characters of markup copied whole"
echo "PASS"
