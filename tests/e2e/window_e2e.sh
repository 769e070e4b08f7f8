#!/usr/bin/env bash
# The real program under Xvfb: its caption, typing into it with xdotool, the
# preview strip painting the typed text, and Ctrl+Q ending it.
set -euo pipefail
binary=${1:?usage: window_e2e.sh path/to/honomitsu VERSION_TEXT}
version=${2:?usage: window_e2e.sh path/to/honomitsu VERSION_TEXT}
. "$(dirname "$0")/xvfb_session.sh"

start_xvfb
start_program "$binary"
wait_for_caption "ホノミツ $version "
echo "caption: '$(xdotool getwindowname "$window")'"

# Purple (128, 0, 128) is the middle of the red-to-blue gradient: only the
# second character of the strip can show it.
before=$(pixels_of before '#800080')
[ "$before" -eq 0 ] || { echo "FAIL: purple before any input ($before pixels)"; exit 1; }

xdotool type --delay 30 "ABC"
after=0
for _ in $(seq 30); do
  after=$(pixels_of after '#800080')
  [ "$after" -gt 0 ] && break
  sleep 0.1
done
[ "$after" -gt 0 ] || { echo "FAIL: no purple character in the preview strip after typing ABC"; exit 1; }
echo "preview: $after purple pixels after typing ABC"

xdotool key ctrl+q
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "FAIL: Ctrl+Q did not end the program"
  exit 1
fi
wait "$program_pid" || { echo "FAIL: the program ended with an error"; cat "$work/program.log"; exit 1; }
program_pid=
echo "PASS"
