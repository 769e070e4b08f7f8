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
