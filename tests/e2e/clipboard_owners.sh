# Sourced after xvfb_session.sh and xclip_offer.sh by the scripts that let a
# program of the tests' own hold the clipboard, and check what the window
# made of it.

# take_clipboard COMMAND...: starts an owner that holds a selection; its
# requests go to $work/requests, one target name a line, after "ready".
take_clipboard() {
  stop_server
  : >"$work/requests"
  "$@" >"$work/requests" 2>"$work/owner.log" &
  server_pid=$!
  for _ in $(seq 50); do
    grep -qx ready "$work/requests" && return 0
    sleep 0.1
  done
  fail "the clipboard owner did not start: $(cat "$work/owner.log")"
}

# The requests the owner got, one target name a line.
requests() { grep -vx ready "$work/requests" | paste -sd' ' || true; }

# The program's visible windows other than the main window: its message box.
message_box() {
  xdotool search --onlyvisible --pid "$program_pid" --name 'ホノミツ' 2>/dev/null | grep -vx "$window" | head -n1 || true
}

# expect_message WHAT: waits for the program's message box and closes it with Return.
expect_message() {
  local box=
  for _ in $(seq 200); do
    box=$(message_box)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "$1: no message box"
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 50); do
    [ -z "$(message_box)" ] && return 0
    sleep 0.1
  done
  fail "$1: the message box did not close"
}

# expect_markup MARKUP WHAT: the markup Ctrl+C copies (this takes the
# clipboard from any owner) is MARKUP. An owner that loses the clipboard
# while xclip waits for its answer never gives one: xclip is given up on.
expect_markup() {
  keys ctrl+c
  local got=
  for _ in $(seq 30); do
    got=$(timeout 3 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  echo "wanted: $1"
  echo "got:    $got"
  fail "$2"
}
