#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and runs the installed program on a
# private X server, as a desktop user would start it from the menu: it must
# show its window, hand the window system its icon in several sizes, and open
# its help page, readme.html from its own folder, in the browser (a stand-in
# xdg-open records what it was asked to open).
# Usage: check_installed_program.sh BUILD_DIR PROGRAMDIR
set -uo pipefail
. "$(dirname "$0")/private_xvfb.sh"
build=$1 programdir=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

for tool in Xvfb xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages xvfb, xdotool, x11-utils)"
    exit 77
  fi
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

if ! DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1
fi

start_private_xvfb "$scratch"

mkdir "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$1" >>"$scratch/opened"
EOS
chmod +x "$scratch/bin/xdg-open"

env -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
  PATH="$scratch/bin:$PATH" QT_QPA_PLATFORM=xcb \
  "$scratch/root/usr/bin/honomitsu" >"$scratch/run.log" 2>&1 &
program=$!
pids+=("$program")

window=$(timeout 10 xdotool search --sync --onlyvisible --name 'ホノミツ' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  cat "$scratch/run.log"; echo "FAIL: the installed program showed no window"; exit 1
fi

# The window manager picks the icon size it needs from _NET_WM_ICON.
icons=$(xprop -id "$window" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u)
for n in 16 32 64 128; do
  grep -qF "Icon ($n x $n)" <<<"$icons" || fail "the window icon has no ${n}x${n} image (${icons//$'\n'/ })"
done

xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+h
for _ in $(seq 100); do [ -s "$scratch/opened" ] && break; sleep 0.05; done
opened=$(cat "$scratch/opened" 2>/dev/null)
want=$scratch/root/usr/$programdir/readme.html
case $opened in
  "$want" | "file://$want") ;;
  "") fail "the help command opened nothing" ;;
  *) fail "the help command opened '$opened', not $want" ;;
esac

kill -0 "$program" 2>/dev/null || { cat "$scratch/run.log"; fail "the program ended"; }
exit $status
