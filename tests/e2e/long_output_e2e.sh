#!/usr/bin/env bash
# End to end under Xvfb: the link box Text3 and the longest markup. A 5 MB
# text pasted into the link box is refused with a message; the window then
# answers Ctrl+C within 5 s and idles under 30 % of a core. The longest
# address the box takes (2,048 characters) around a full input reaches the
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
. "$here/clipboard_owners.sh"

python3 - "$work" "$here" <<'EOF'
import sys
work, here = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
from gradient_markup import markup
link = "http://example.jp/" + "q" * (2048 - 18)
text = ("日本語とASCII" * 30)[:255]
for name, content in {"link": link, "text": text, "huge": "http://example.jp/" + "q" * 5_000_000,
                      "expected": '<a href="%s">%s</a>' % (link, markup(text))}.items():
    with open(f"{work}/{name}", "w", encoding="utf-8") as f:
        f.write(content)
EOF

start_xvfb
start_program "$program"
wait_for_caption "ホノミツ $version "
key_delay=60

# The processor time the program has used, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

offer "$work/huge"
# From the input, Tab passes the disabled output box to the link switch;
# turning it on empties the link box and gives it the focus.
keys Tab space
started=$(date +%s%N)
keys shift+Insert
expect_message "a 5 MB paste into the link box"
: >"$work/empty"
keys ctrl+c # the input is empty: so is the markup
expect_clipboard "$work/empty" "Ctrl+C after a 5 MB paste into the link box"
answered_ms=$((($(date +%s%N) - started) / 1000000))
[ "$answered_ms" -le 5000 ] || fail "Ctrl+C was answered ${answered_ms} ms after the 5 MB paste"
before=$(ticks)
sleep 2
used=$(($(ticks) - before))
hz=$(getconf CLK_TCK)
[ $((used * 100)) -le $((hz * 2 * 30)) ] ||
  fail "the window used $used of $((hz * 2)) ticks in 2 s of idling after the 5 MB paste"
echo "ok: a 5 MB paste into the link box refused; Ctrl+C after ${answered_ms} ms; idle at $((used * 100 / (hz * 2))) % of a core"

offer "$work/link"
keys shift+Insert
offer "$work/text"
keys ctrl+v ctrl+c
stop_server

expect_clipboard "$work/expected" "Ctrl+C did not put the whole markup on the clipboard"
echo "ok: $(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$work/clipboard") characters of markup copied whole"
echo "PASS"
