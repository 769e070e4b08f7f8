#!/usr/bin/env bash
# The real program as a shell, a makefile or ssh meets it: no display at all,
# the command line loads none of Qt's window side, the exit statuses and
# messages on stderr, and -o with the window's save rules on real files.
# Usage: check_program.sh PROGRAM PACKAGE_VERSION VERSION_TEXT (1.4.1 1.41)
set -uo pipefail
program=$1
package_version=$2
version_text=$3
status=0
fail() { echo "FAIL: $*"; status=1; }
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

# No DISPLAY, no WAYLAND_DISPLAY, no Qt platform: only what a bare ssh session has.
# Extra variables for one run come in through $with.
with=
bare() { env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 $with "$program" "$@"; }

# --help and --version on stdout, exit 0, nothing on stderr.
for request in --help -h --version -v; do
  out=$(bare "$request" 2>"$scratch/err"); rc=$?
  [ "$rc" -eq 0 ] || fail "$request without a display exited $rc: $(cat "$scratch/err")"
  [ -s "$scratch/err" ] && fail "$request wrote to stderr: $(cat "$scratch/err")"
  case $request in
    --help|-h) [[ $out == Usage:* ]] || fail "$request printed: $out" ;;
    *) [ "$out" = "ホノミツ バージョン $version_text (package $package_version)" ] || fail "$request printed: $out" ;;
  esac
done

# The commands are honoured after Qt's window options too; --print with
# one is a usage error.
out=$(bare -platform offscreen --version 2>"$scratch/err"); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "ホノミツ バージョン $version_text (package $package_version)" ] ||
  fail "-platform offscreen --version: exit $rc, printed: $out $(head -c 300 "$scratch/err")"

# The window with no display to open on: one line and exit 1, before any
# of Qt's window platform is loaded (Qt itself would abort with 134).
with=LD_DEBUG=files bare 2>"$scratch/loaded" >/dev/null; rc=$?
[ "$rc" -eq 1 ] || fail "the window without a display exited $rc"
grep -v '^ *[0-9]*:' "$scratch/loaded" >"$scratch/err"
[ "$(cat "$scratch/err")" = "honomitsu: no display to open the window on (use --print or --document without one)" ] ||
  fail "the window without a display said: $(head -c 300 "$scratch/err")"
grep -qE 'file=.*(honomitsu-window|libQt6Gui)' "$scratch/loaded" && fail "the window side was loaded without a display"
with="QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-9" bare 2>"$scratch/err"; rc=$?
[ "$rc" -eq 1 ] && grep -q '^honomitsu: no display' "$scratch/err" || fail "xcb without DISPLAY: exit $rc, $(head -c 300 "$scratch/err")"
# A display that is named but does not answer (its server gone, a stale
# WAYLAND_DISPLAY): one line that names it and exit 1, where Qt would
# abort, and still nothing of the window side loaded.
dead=199
while [ -e "/tmp/.X11-unix/X$dead" ] || grep -q "@/tmp/.X11-unix/X$dead\$" /proc/net/unix; do
  dead=$((dead + 1))
done
with="LD_DEBUG=files DISPLAY=:$dead" bare 2>"$scratch/loaded" >/dev/null; rc=$?
grep -v '^ *[0-9]*:' "$scratch/loaded" >"$scratch/err"
[ "$rc" -eq 1 ] && [ "$(cat "$scratch/err")" = "honomitsu: cannot open the display :$dead (use --print or --document without one)" ] ||
  fail "DISPLAY=:$dead with no server: exit $rc, $(head -c 300 "$scratch/err")"
grep -qE 'file=.*(honomitsu-window|libQt6Gui)' "$scratch/loaded" && fail "the window side was loaded for a dead display"
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' "$scratch/wayland-stale"
with="XDG_RUNTIME_DIR=$scratch WAYLAND_DISPLAY=wayland-stale" bare 2>"$scratch/err"; rc=$?
[ "$rc" -eq 1 ] && [ "$(cat "$scratch/err")" = "honomitsu: cannot open the Wayland display wayland-stale (use --print or --document without one)" ] ||
  fail "a stale WAYLAND_DISPLAY without DISPLAY: exit $rc, $(head -c 300 "$scratch/err")"
# A server that takes the connection and never answers (a stopped session
# keeps its sockets): the same line after a bounded wait, where Qt would
# wait for ever (timeout only ends a hang). The X server listens on Linux's
# abstract socket, where libxcb looks first, so no file is made in /tmp.
python3 - "$dead" "$scratch/wayland-silent" <<'EOF' &
import signal, socket, sys
x11 = socket.socket(socket.AF_UNIX)
x11.bind("\0/tmp/.X11-unix/X" + sys.argv[1])
wayland = socket.socket(socket.AF_UNIX)
wayland.bind(sys.argv[2])
for listening in (x11, wayland):
    listening.listen(8)
open(sys.argv[2] + ".ready", "w").close()
signal.pause()
EOF
silent=$!
for _ in $(seq 100); do [ -e "$scratch/wayland-silent.ready" ] && break; sleep 0.05; done
timeout 60 env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 DISPLAY=":$dead" "$program" 2>"$scratch/err"; rc=$?
[ "$rc" -eq 1 ] && [ "$(cat "$scratch/err")" = "honomitsu: cannot open the display :$dead (use --print or --document without one)" ] ||
  fail "DISPLAY=:$dead with a silent server: exit $rc, $(head -c 300 "$scratch/err")"
timeout 60 env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$scratch" \
  WAYLAND_DISPLAY=wayland-silent "$program" 2>"$scratch/err"; rc=$?
[ "$rc" -eq 1 ] && [ "$(cat "$scratch/err")" = "honomitsu: cannot open the Wayland display wayland-silent (use --print or --document without one)" ] ||
  fail "a silent WAYLAND_DISPLAY: exit $rc, $(head -c 300 "$scratch/err")"
kill "$silent"; wait "$silent" 2>/dev/null
# Offscreen needs none: the window comes up (its platform plugin is loaded)
# and is ended here.
env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
  "$program" >"$scratch/window.log" 2>&1 &
window=$!
for _ in $(seq 200); do
  grep -q 'libqoffscreen' "/proc/$window/maps" 2>/dev/null && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.05
done
grep -q 'libqoffscreen' "/proc/$window/maps" 2>/dev/null || fail "the offscreen window did not come up: $(head -c 300 "$scratch/window.log")"
kill "$window" 2>/dev/null; wait "$window" 2>/dev/null
# A platform Qt cannot start (a mistyped name; a DRM or framebuffer one on
# a machine without that device): Qt's reason, then one line and exit 1,
# where Qt would abort with 134.
for request in "QT_QPA_PLATFORM=nosuchplatform" "QT_QPA_PLATFORM=linuxfb:fb=$scratch/no-fb" \
  "-platform nosuchplatform"; do
  case $request in
    -platform*) with= bare $request 2>"$scratch/err" >/dev/null; rc=$? ;;
    *) with="XDG_RUNTIME_DIR=$scratch $request" bare 2>"$scratch/err" >/dev/null; rc=$? ;;
  esac
  [ "$rc" -eq 1 ] && [ "$(tail -n 1 "$scratch/err")" = "honomitsu: the window's platform could not start (use --print or --document without a window)" ] ||
    fail "$request: exit $rc, $(tail -c 300 "$scratch/err")"
done

# The markup without a display, through a pipe.
out=$(printf 'ABC\r\n\n' | bare --print 2>"$scratch/err"); rc=$?
[ "$rc" -eq 0 ] || fail "--print exited $rc: $(cat "$scratch/err")"
expected='<font color="#FF0000">A</font><font color="#800080">B</font><font color="#0000FF">C</font>'
[ "$out" = "$expected"$'\n' ] || [ "$out" = "$expected" ] || fail "--print printed: $out"
[ "$(printf 'ABC\r\n\n' | bare --print | wc -l)" -eq 2 ] || fail "two input lines did not give two lines"

# The command line loads neither Gui nor Widgets nor a platform plugin.
with=LD_DEBUG=files bare --print ABC >/dev/null 2>"$scratch/loaded"
grep -q 'libQt6Core' "$scratch/loaded" || fail "LD_DEBUG showed no libraries at all"
if grep -E 'file=.*(libQt6Gui|libQt6Widgets|honomitsu-window|platforms/)' "$scratch/loaded" >"$scratch/gui"; then
  fail "--print loaded the window side: $(head -3 "$scratch/gui")"
fi

# Exit statuses and messages of the real program; stdout stays empty.
check_error() {
  local expected_rc=$1 expected_message=$2 input=$3
  shift 3
  local out rc
  out=$(printf '%b' "$input" | bare "$@" 2>"$scratch/err"); rc=$?
  [ "$rc" -eq "$expected_rc" ] || fail "$* exited $rc, not $expected_rc"
  [ -z "$out" ] || fail "$* wrote to stdout: $out"
  [ "$(cat "$scratch/err")" = "$expected_message" ] || fail "$* said: $(cat "$scratch/err")"
}
check_error 2 "honomitsu: --size: 8 is not in 1..7" "" --print --size 8 ABC
check_error 2 "honomitsu: -platform: a window option; not with --print or --document" "" -platform offscreen --print ABC
check_error 2 "honomitsu: --testability: a window option; not with --print or --document" "" --testability --print AB
check_error 2 "honomitsu: --nope: unknown option (see honomitsu --help)" "" --print --nope
check_error 2 "honomitsu: --link: has a line break" 'A\n' --print --link $'top.html\r'
check_error 2 'honomitsu: --from: \xC2\x9B31m is not a colour of six hex digits (RRGGBB)' "" --print --from $'\xc2\x9b31m' A
check_error 1 "honomitsu: line 1: not valid UTF-8" '\xffA\n' --document
out=$(printf 'A\n\xff\nB\n' | bare --print 2>"$scratch/err"); rc=$?
[ "$rc" -eq 1 ] && [ "$(cat "$scratch/err")" = "honomitsu: line 2: not valid UTF-8" ] ||
  fail "a bad second line: exit $rc, said: $(cat "$scratch/err")"
[ "$out" = '<font color="#FF0000">A</font>' ] || fail "a bad second line: the line before it is not out: $out"

# Memory stays bounded whatever comes in: a line of 400 MB of NUL bytes
# (/dev/zero's endless line) runs to its end in 200 MB of address space,
# and gives one line, cut, with its length in the warning. AddressSanitizer
# reserves terabytes of shadow address space, so a sanitizer build is held
# to 200 MB of resident memory instead.
if [ -n "${HONOMITSU_SANITIZED:-}" ]; then
  out=$(head -c 400000000 /dev/zero |
    /usr/bin/time -f %M -o "$scratch/peak" env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 $with "$program" --print 2>"$scratch/err" | wc -l)
  [ "$(cat "$scratch/peak")" -lt 200000 ] || fail "400 MB of NUL bytes: peak $(cat "$scratch/peak") KiB"
else
  out=$(head -c 400000000 /dev/zero | (ulimit -v 200000 && bare --print) 2>"$scratch/err" | wc -l)
fi
[ "$out" -eq 1 ] || fail "400 MB of NUL bytes gave $out lines: $(head -c 300 "$scratch/err")"
[ "$(cat "$scratch/err")" = "honomitsu: line 1: 400000000 UTF-16 units, more than the input's 255; cut to the first 255" ] ||
  fail "400 MB of NUL bytes said: $(head -c 300 "$scratch/err")"
# A bad byte is reported when it is met, not after an endless input.
timeout 20 env -i PATH="$PATH" LC_ALL=C.UTF-8 "$program" --print </dev/urandom >/dev/null 2>"$scratch/err"; rc=$?
[ "$rc" -eq 1 ] && grep -qE '^honomitsu: line [0-9]+: not valid UTF-8$' "$scratch/err" ||
  fail "/dev/urandom: exit $rc (124: still reading after 20 s), said: $(head -c 300 "$scratch/err")"
# Lines out as they come in: the first line's markup is out while the
# writer still holds back the second (a deadlock, ended by the timeout,
# where the output waits for the end of the input).
mkfifo "$scratch/go"
out=$(timeout 20 bash -c '
  { echo ABC; cat "$1/go" >/dev/null; echo D; } |
    env -i PATH="$PATH" LC_ALL=C.UTF-8 "$2" --print |
    { IFS= read -r first; echo "$first"; : >"$1/go"; cat; }' _ "$scratch" "$program"); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "$expected"$'\n''<font color="#FF0000">D</font>' ] ||
  fail "--print from a slow writer: exit $rc (124: the first line waited for the input's end), printed: ${out:0:200}"

# Standard output that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
  bare --help >/dev/full 2>"$scratch/err"; rc=$?
  [ "$rc" -eq 1 ] || fail "--help into a full device exited $rc"
  grep -q '^honomitsu: standard output: ' "$scratch/err" || fail "--help into a full device said: $(cat "$scratch/err")"
fi

# -o: the document as a new file, then replacing an old, longer one whole.
page=$scratch/page.html
head -c 5000 /dev/zero | tr '\0' x >"$page"
bare --document --title T -o "$page" ABC || fail "--document -o exited $?"
[ "$(tail -c 7 "$page")" = "</html>" ] || fail "the replaced file does not end with </html>"
grep -q xxxx "$page" && fail "bytes of the old file remain"
bare --document --title T ABC | cmp -s - "$page" || fail "-o and stdout differ"

# A folder that does not exist: exit 1, the system's reason, nothing made.
check_error 1 "honomitsu: cannot save $scratch/none/page.html: $(bare --document -o "$scratch/none/page.html" A 2>&1 | sed 's/.*page.html: //')" "" \
  --document -o "$scratch/none/page.html" A
[ -e "$scratch/none" ] && fail "a folder was made"
out=$(bare --document -o "$scratch/none/page.html" A 2>&1)
[[ $out == "honomitsu: cannot save $scratch/none/page.html: "?* ]] || fail "no reason given: $out"

# A folder that cannot be written (not as root, which may write anywhere):
# the earlier file stays as it was.
if [ "$(id -u)" -ne 0 ]; then
  mkdir "$scratch/locked" && echo old >"$scratch/locked/page.html" && chmod a-w "$scratch/locked"
  bare --document -o "$scratch/locked/page.html" A 2>/dev/null && fail "saved into a read-only folder"
  [ "$(cat "$scratch/locked/page.html")" = old ] || fail "the earlier file changed"
fi

# A file name is bytes, not text: one that is not UTF-8 (a Latin-1 "café")
# gets the document under exactly that name, or the save is refused; the
# document never lands under some other name.
for name in $'caf\xe9.html' $'\xff\xfe.html' $'page\xc3.html'; do
  mkdir "$scratch/names" || continue
  bare --document -o "$scratch/names/$name" A 2>"$scratch/err"; rc=$?
  made=$(cd "$scratch/names" && printf '%s\n' * | od -An -c | tr -s ' \n' ' ')
  wanted=$(printf '%s\n' "$name" | od -An -c | tr -s ' \n' ' ')
  if [ "$rc" -eq 0 ]; then
    [ "$made" = "$wanted" ] || fail "-o '$wanted' wrote '$made'"
  else
    [ -z "$(ls -A "$scratch/names")" ] || fail "-o '$wanted' failed ($rc) and still made '$made'"
  fi
  rm -rf "$scratch/names"
done

# --document takes standard input's first line, so that is all it waits
# for: a writer that gives one line and goes on (a log being written, a
# generator still working) must not keep it reading until that writer ends.
mkfifo "$scratch/lines"
(echo ABC; exec sleep 30) >"$scratch/lines" &
writer=$!
out=$(timeout 5 env -i PATH="$PATH" HOME="$scratch" LC_ALL=C.UTF-8 "$program" --document <"$scratch/lines" 2>"$scratch/err"); rc=$?
kill "$writer" 2>/dev/null; wait "$writer" 2>/dev/null
[ "$rc" -eq 0 ] || fail "--document with its first line given and the input still open exited $rc (124: still reading after 5 s) $(head -c 200 "$scratch/err")"
[ "$rc" -eq 0 ] && { [[ $out == *'>C</font>'* ]] || fail "--document with its first line given printed: ${out:0:200}"; }

# From a file or a pipe, the rest stays for whatever reads on, as after
# head -n 1 (a file) or read (a pipe).
printf 'ABC\nsecond\nthird\n' >"$scratch/lines.txt"
rest=$({ bare --document >/dev/null; cat; } <"$scratch/lines.txt")
[ "$rest" = $'second\nthird' ] || fail "--document from a file left for the next reader: ${rest:0:200}"
rest=$(printf 'ABC\nsecond\nthird\n' | { bare --document >/dev/null; cat; })
[ "$rest" = $'second\nthird' ] || fail "--document from a pipe left for the next reader: ${rest:0:200}"

[ "$status" -eq 0 ] && echo "command line program: all checks passed"
exit $status
rest=$(printf 'ABC\nsecond\nthird\n' | { bare --document >/dev/null; cat; })
[ "$rest" = $'second\nthird' ] || fail "--document from a pipe left for the next reader: ${rest:0:200}"
