#!/usr/bin/env bash
# End to end under Xvfb, as a screen reader reads the window over AT-SPI, as
# an ordinary user (as root, the session runs as a system user of its own):
# the size list is called 文字サイズ and tells its choice as its value, and
# each preview cell tells its place, character and colour ("2: B #800080").
#   accessible_names_e2e.sh PROGRAM
set -euo pipefail
program=$(realpath "${1:?usage: accessible_names_e2e.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/atspi_session.sh"
. "$here/system_user.sh"
trap 'kill "${atspi_pids[@]}" 2>/dev/null || true; cleanup; remove_system_user' EXIT

rerun_as_system_user honomitsu-names "$0" "$program"
start_display
start_atspi
start_program "$program"
for _ in $(seq 100); do [[ $(xdotool getwindowname "$window") == "ホノミツ "?* ]] && break; sleep 0.1; done
keys A B C

check='
import json, sys
entries = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
lists = [e for e in entries if e["role"] == "combo box"]
assert [e["name"] for e in lists] == ["文字サイズ"], [e["name"] for e in lists]
told = [e["description"] for e in entries if e["role"] == "label" and e["description"][:1].isdigit()]
want = ["1: A #FF0000", "2: B #800080", "3: C #0000FF"] + ["%d:" % k for k in range(4, 31)]
assert sorted(told) == sorted(want), told
'
for _ in $(seq 30); do
  atspi_tree "$program_pid" --window '^ホノミツ' >"$work/tree" 2>"$work/tree.log" || true
  /usr/bin/python3 -c "$check" "$work/tree" 2>/dev/null && break
  sleep 0.2
done
# Not a pipeline: under pipefail the check's own failure would be the
# pipeline's status and hide it from the test.
wrong=$(/usr/bin/python3 -c "$check" "$work/tree" 2>&1) ||
  fail "over AT-SPI: $(tail -n 1 <<<"$wrong") $(cat "$work/tree.log")"
echo "PASS: 文字サイズ and 30 cells over AT-SPI, as $(id -un)"
