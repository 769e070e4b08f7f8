# Sourced after xvfb_session.sh: another program (xclip) holding the X
# clipboard, as a user's copy elsewhere would.

# server_pid is the program that holds the clipboard for the script (xclip,
# or one the script starts itself). xclip -quiet stays in the foreground
# while it serves the selection and ends when another program takes it; it
# is stopped here in any case.
server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap 'stop_server; cleanup' EXIT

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

# Offers the text $1.
offer_text() {
  printf '%s' "$1" >"$work/offer"
  offer "$work/offer"
}

# expect_clipboard FILE WHAT: waits until the clipboard holds exactly the
# bytes of FILE.
expect_clipboard() {
  for _ in $(seq 50); do
    xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null || true
    cmp -s "$1" "$work/clipboard" && return 0
    sleep 0.1
  done
  echo "wanted $(wc -c <"$1") bytes: $(head -c 300 "$1") ... $(tail -c 120 "$1")"
  echo "got    $(wc -c <"$work/clipboard") bytes: $(head -c 300 "$work/clipboard") ... $(tail -c 120 "$work/clipboard")"
  fail "$2"
}
