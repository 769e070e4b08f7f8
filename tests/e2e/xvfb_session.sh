# Shared by the end-to-end scripts: starts Xvfb on a free display and the
# program on it, and cleans both up on exit. Source it; then call
# start_xvfb and start_program <binary>; $DISPLAY, $program_pid and $window
# are set. Also the ways to fail, to type and to follow the program's dialogs.

skip() {
  echo "SKIPPED: $*"
  exit 77
}

# With E2E_SHOT=FILE.png set, a failure leaves a picture of the screen there.
fail() {
  echo "FAIL: $*"
  [ -n "${E2E_SHOT:-}" ] && { import -window root "$E2E_SHOT" 2>/dev/null || true; }
  cat "$work/program.log" 2>/dev/null || true
  exit 1
}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

# poll COMMAND...: runs COMMAND every 50 ms until it succeeds, for at most
# $poll_seconds; returns 1 if it never did. What a test waits for (a window,
# a pixel, a file) takes longer on a busy machine, so the tests wait for the
# thing itself, never for a fixed time.
poll_seconds=${E2E_POLL_SECONDS:-20}
poll() {
  local deadline=$((${EPOCHREALTIME/./} + poll_seconds * 1000000))
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# window_area AREA NAME: a screenshot of the part AREA (WxH+X+Y, in pixels)
# of the program's window, as raw pixels in $work/NAME.rgb. A part, because
# the caret blinks in the input box.
window_area() {
  import -window "$window" -crop "$1" +repage rgb:"$work/$2.rgb"
}
# shows_change AREA: whether AREA now looks other than in $work/before.rgb.
shows_change() {
  window_area "$1" now
  ! cmp -s "$work/before.rgb" "$work/now.rgb"
}
# after_change AREA COMMAND...: runs COMMAND (a click, a key) and waits until
# the part AREA of the window shows its effect.
after_change() {
  local area=$1
  shift
  window_area "$area" before
  "$@"
  poll shows_change "$area" || fail "nothing changed at $area after: $*"
}

# gone WINDOW: whether the window WINDOW is no longer on the screen.
gone() { ! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }

xvfb_pid=
program_pid=
# Every step runs whatever the one before gave: a kill of a process that has
# already ended fails, and under set -e would end the clean-up there.
cleanup() {
  set +e
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "${stubs:-}" ] && rm -rf "$stubs"
  [ -n "${work:-}" ] && rm -rf "$work"
}
trap cleanup EXIT

work=$(mktemp -d)

# start_xvfb [SCREEN [XVFB OPTION...]]: SCREEN is WIDTHxHEIGHTxDEPTH.
start_xvfb() {
  local screen=${1:-1024x768x24}
  shift $(($# > 0))
  # Xvfb picks a free display itself and writes its number to fd 3.
  # -noreset: the server stays as it is when its last client goes, as
  # between two programs started on it, instead of starting over.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local n=
  for _ in $(seq 100); do
    n=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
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
  [ -n "$window" ] || fail "the window did not appear"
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
  fail "caption is '$name', expected '$1'"
}

# The menu bar's height in pixels at the scale $1 (1 unless given): the
# window is its client area's 3645 twips (243 pixels) plus the bar.
menu_bar_height() {
  local height
  height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
  echo $((height / ${1:-1} - 243))
}

# Keys for the program's own window, whatever else has the focus.
key_delay=40
keys() { xdotool windowfocus --sync "$window" key --delay "$key_delay" "$@"; }

# The program's other windows on the screen: its dialogs and message boxes.
dialogs() { xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$window" || true; }

# wait_for_dialog WHAT: waits for a dialog, whose id goes to $dialog, and
# gives it the focus.
wait_for_dialog() {
  dialog=
  for _ in $(seq 100); do
    dialog=$(dialogs | head -n1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "$1 did not open"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
}

# Waits until every dialog has closed and gives the main window the focus
# back: with no window manager nobody else does.
back_on_main() {
  for _ in $(seq 100); do [ -z "$(dialogs)" ] && break; sleep 0.1; done
  [ -z "$(dialogs)" ] || fail "a dialog stayed open"
  xdotool windowfocus --sync "$window"
}

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
# wait_focus = PATTERN | wait_focus ! PATTERN: waits until the focused
# window's caption matches (or, with !, is not empty and does not match).
wait_focus() {
  local negate=$1 pattern=$2 name
  for _ in $(seq 100); do
    name=$(focused_name)
    if [ "$negate" = "!" ]; then [[ ! "$name" =~ $pattern ]] && [ -n "$name" ] && return 0
    else [[ "$name" =~ $pattern ]] && return 0; fi
    sleep 0.1
  done
  fail "focus: wanted ${negate}${pattern}, have '$(focused_name)'"
}
on_box() { wait_focus = "^ホノミツ$"; }     # the title prompt or a message box
on_dialog() { wait_focus "!" "^ホノミツ"; } # the save dialog

# A stand-in for xdg-open, first on PATH when the program is started with
# PATH="$stubs:$PATH": each URL it is handed becomes a line of
# $work/opened.log. Qt 6.4 starts xdg-open through a command line that it
# splits at spaces, so the stand-in's own folder must have none (a TMPDIR
# may); the pages it is handed may, their URLs are percent-encoded.
stubs=
record_xdg_open() {
  stubs=$work/bin
  if [[ $stubs == *[[:space:]]* ]]; then
    stubs=$(mktemp -d /tmp/honomitsu-xdg-open.XXXXXX)
  fi
  mkdir -p "$stubs"
  cat >"$stubs/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened.log"
EOF
  chmod +x "$stubs/xdg-open"
  : >"$work/opened.log"
}

# The URL the stand-in was handed the Nth time ($1), once it has been.
nth_opened() {
  for _ in $(seq 50); do [ "$(wc -l <"$work/opened.log")" -ge "$1" ] && break; sleep 0.1; done
  sed -n "${1}p" "$work/opened.log"
}

# Number of pixels within a small distance of the colour $2 (#RRGGBB) in a
# screenshot of the window; the distance allows for anti-aliased glyph edges.
pixels_of() {
  import -window "$window" "$work/$1.png"
  convert "$work/$1.png" -alpha off -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

# expect_painting WHAT: the window, unmapped and mapped again, has lost its
# picture; only a window that paints while it waits (WHAT) shows its red start
# swatch again within 1.5 s.
expect_painting() {
  xdotool windowunmap --sync "$window"
  xdotool windowmap --sync "$window"
  for _ in $(seq 15); do
    [ "$(pixels_of waiting '#FF0000')" -gt 100 ] && return 0
    sleep 0.1
  done
  fail "the window did not paint while $1"
}
