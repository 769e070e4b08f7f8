#!/usr/bin/env bash
# End to end under Xvfb, as a screen reader reads the window over AT-SPI: the
# output box 出力場所 offers the Text interface, and its text is the whole
# markup of what was typed. As an ordinary user: when run as root, the
# session runs as a system user of its own.
#   output_box_atspi_e2e.sh PROGRAM VERSION_TEXT
set -euo pipefail
program=$(realpath "${1:?usage: output_box_atspi_e2e.sh PROGRAM VERSION_TEXT}")
version=${2:?usage: output_box_atspi_e2e.sh PROGRAM VERSION_TEXT}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/atspi_session.sh"
. "$here/system_user.sh"
trap 'kill "${atspi_pids[@]}" 2>/dev/null || true; cleanup; remove_system_user' EXIT

rerun_as_system_user honomitsu-a11y "$0" "$program" "$version"

start_display
[ "$(id -u)" -ne 0 ] || fail "the screen reader's view is checked as an ordinary user"
start_atspi
start_program "$program"
wait_for_caption "ホノミツ $version "
keys A B C

markup='<font color="#FF0000">A</font><font color="#800080">B</font><font color="#0000FF">C</font>'
for _ in $(seq 30); do
  atspi_tree "$program_pid" --window '^ホノミツ' >"$work/tree" 2>"$work/tree.log" || true
  /usr/bin/python3 - "$work/tree" "$markup" <<'PY' && break
import json, sys
entries = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
boxes = [e for e in entries if e["name"] == "出力場所"]
sys.exit(0 if boxes and boxes[0].get("text") == sys.argv[2] else 1)
PY
  sleep 0.2
done
/usr/bin/python3 - "$work/tree" "$markup" <<'PY' || fail "over AT-SPI: $(grep 出力場所 "$work/tree" || cat "$work/tree.log")"
import json, sys
entries = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
boxes = [e for e in entries if e["name"] == "出力場所"]
assert len(boxes) == 1, f"{len(boxes)} objects named 出力場所"
box = boxes[0]
assert box["role"] == "text", box["role"]
assert "Text" in box["interfaces"], box["interfaces"]
assert box.get("text") == sys.argv[2], box.get("text")
PY
echo "ok: as $(id -un), 出力場所 offers the Text interface holding the markup"

# A reader that keeps its own copy of the box's text from the events it
# hears ends up with the box's text and caret, also when keys come faster
# than the box tells them: a burst of changes is told as one, and behind
# emoji.
follow=$work/follow
/usr/bin/python3 "$here/atspi_follow_text.py" "$program_pid" 出力場所 "$follow" 2>"$work/follow.log" &
follower=$!
atspi_pids+=($follower)
for _ in $(seq 100); do [ -s "$follow" ] && break; sleep 0.1; done
[ -s "$follow" ] || fail "the follower did not start: $(cat "$work/follow.log")"
key_delay=2 keys d e f g h BackSpace BackSpace i j
# Emoji take two UTF-16 units each and one character for a reader.
printf '\U1F600\U1F601x\U1F602y' | xclip -loops 1 -selection clipboard -i
key_delay=2 keys ctrl+v BackSpace BackSpace
sleep 1
kill -TERM "$follower"
wait "$follower" || fail "the follower failed: $(cat "$work/follow.log")"
/usr/bin/python3 - "$follow" <<'PY' || fail "what a reader followed: $(tail -n1 "$follow")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["events"] > 0, state
assert "\U0001F601" in state["text"], state["text"]
assert state["mismatches"] == [], state["mismatches"]
assert state["followed"] == state["text"], (state["followed"], state["text"])
assert state["caret_heard"] == state["caret"], (state["caret_heard"], state["caret"])
PY
echo "ok: a reader following 出力場所 from its events holds its text and caret"

# Reached with Tab the box selects its whole text, and Shift+Left then takes
# a character off the selection: a reader hears the caret of each, not only
# that a selection changed.
rm -f "$follow" # "ready" is looked for in a file of its own
/usr/bin/python3 "$here/atspi_follow_text.py" "$program_pid" 出力場所 "$follow" 2>"$work/follow.log" &
follower=$!
atspi_pids+=($follower)
for _ in $(seq 100); do [ -s "$follow" ] && break; sleep 0.1; done
[ -s "$follow" ] || fail "the follower did not start: $(cat "$work/follow.log")"
keys Tab shift+Left
sleep 1
kill -TERM "$follower"
wait "$follower" || fail "the follower failed: $(cat "$work/follow.log")"
/usr/bin/python3 - "$follow" <<'PY' || fail "the caret a reader heard: $(tail -n1 "$follow")"
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert state["caret"] > 0, state
assert state["caret_heard"] == state["caret"], (state["caret_heard"], state["caret"])
PY
echo "ok: a reader hears the caret of the box's own selections"
