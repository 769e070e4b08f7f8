#!/usr/bin/env bash
# End to end under Xvfb: the real program started under a file-size limit
# (ulimit -f) saves a document larger than the limit. The write fails with
# EFBIG instead of the program being killed by SIGXFSZ: a message box names
# the file and the reason, the earlier file keeps its bytes, and the window
# goes on. As this user and, when run as root, as an ordinary system user.
#   save_limit_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
chmod 755 "$work"
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT" 2>/dev/null
  exit 1
}

# A private display any local user may open (no access control): the
# ordinary user's program draws on it too.
Xvfb -displayfd 3 -ac -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

other_windows() { xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$main_window" || true; }
wait_for_dialog() {
  for _ in $(seq 100); do [ -n "$(other_windows)" ] && break; sleep 0.1; done
  [ -n "$(other_windows)" ] || fail "$1 did not open"
  xdotool windowfocus --sync "$(other_windows | head -1)" 2>/dev/null || true
  sleep 0.3
}
wait_for_main() {
  for _ in $(seq 100); do [ -z "$(other_windows)" ] && break; sleep 0.1; done
  [ -z "$(other_windows)" ] || fail "a dialog stayed open"
  xdotool windowfocus --sync "$main_window"
}

# save_beyond_the_limit WHO [COMMAND PREFIX...]: one run of the program.
save_beyond_the_limit() {
  local who=$1
  shift
  local folder="$work/$who"
  mkdir -p "$folder"
  printf '<html>the earlier page</html>' >"$folder/page.html"
  [ $# -eq 0 ] || chown -R "$(id -u honomitsu-save):$(id -g honomitsu-save)" "$folder"
  local before
  before=$(sha256sum <"$folder/page.html")

  # 1 KiB; the document for 60 characters is about 1.8 KiB.
  "$@" env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb HOME="$folder" XDG_CONFIG_HOME="$folder" \
    bash -c 'ulimit -f 1 && exec "$0"' "$program" >"$folder/program.log" 2>&1 &
  app=$!
  main_window=$(timeout 20 xdotool search --sync --onlyvisible --name "^ホノミツ [0-9]" | head -1)
  [ -n "$main_window" ] || fail "$who: the main window did not appear"
  xdotool windowfocus --sync "$main_window"

  xdotool type --delay 20 "$(printf 'A%.0s' $(seq 60))"
  xdotool key ctrl+n
  wait_for_dialog "the title prompt"
  xdotool type --delay 30 "t"
  xdotool key Return
  sleep 0.5
  wait_for_dialog "the save dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 "$folder/page.html"
  xdotool key Return
  sleep 1
  kill -0 "$app" 2>/dev/null || fail "$who: the program ended (SIGXFSZ?): $(cat "$folder/program.log")"
  wait_for_dialog "the message box"
  local caption
  caption=$(xdotool getwindowname "$(other_windows | head -1)")
  [ "$caption" = ホノミツ ] || fail "$who: wanted the message box, found '$caption'"
  [ "$(sha256sum <"$folder/page.html")" = "$before" ] || fail "$who: the earlier file changed"
  [ "$(ls -A "$folder" | grep -c page)" = 1 ] || fail "$who: a temporary file was left: $(ls -A "$folder")"
  xdotool key Return
  wait_for_main
  # The window goes on: 上書保存 tries the same file again, with the same answer.
  xdotool key ctrl+s
  wait_for_dialog "the second message box"
  xdotool key Return
  wait_for_main
  kill -0 "$app" 2>/dev/null || fail "$who: the program ended after the message"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
  echo "ok: $who: a save beyond the file-size limit was reported, the file kept its bytes"
}

save_beyond_the_limit "$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  id honomitsu-save >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin honomitsu-save
  # A copy the user can reach wherever this tree lies (/root is closed to them).
  cp "$program" "$work/honomitsu"
  # The window module the program loads from its own folder.
  cp "$(dirname "$program")/honomitsu-window.so" "$work/"
  program="$work/honomitsu"
  save_beyond_the_limit honomitsu-save setpriv --reuid=honomitsu-save --regid=honomitsu-save --clear-groups
fi
