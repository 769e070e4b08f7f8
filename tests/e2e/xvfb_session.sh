# Shared by the end-to-end scripts: starts Xvfb on a free display and the
# program on it, and cleans both up on exit. Source it; then call
# start_xvfb and start_program <binary>; $DISPLAY, $program_pid and $window
# are set.

skip() {
  echo "SKIPPED: $*"
  exit 77
}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
}
trap cleanup EXIT

work=$(mktemp -d)

start_xvfb() {
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local n=
  for _ in $(seq 100); do
    n=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$n" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
  fi
  export DISPLAY=":$n"
}

# Starts the program on the real xcb platform and waits for its window.
start_program() {
  env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$program_pid" --name 'ホノミツ' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "FAIL: the window did not appear"
    cat "$work/program.log"
    exit 1
  fi
  # No window manager: focus the window ourselves, or shortcuts do not fire.
  xdotool windowactivate "$window" 2>/dev/null || true
  xdotool windowfocus --sync "$window"
}

# Waits until the caption reads $1 (start-up sets it last).
wait_for_caption() {
  local name
  for _ in $(seq 50); do
    name=$(xdotool getwindowname "$window")
    [ "$name" = "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: caption is '$name', expected '$1'"
  exit 1
}

# Number of pixels within a small distance of the colour $2 (#RRGGBB) in a
# screenshot of the window; the distance allows for anti-aliased glyph edges.
pixels_of() {
  import -window "$window" "$work/$1.png"
  convert "$work/$1.png" -alpha off -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}
