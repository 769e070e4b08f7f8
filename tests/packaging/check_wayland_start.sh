#!/usr/bin/env bash
# Starts the program on Qt's Wayland platform inside a headless Weston and
# reads the client's side of the protocol (WAYLAND_DEBUG): the window must
# become an xdg toplevel with the program's caption and desktop id (the id is
# how a Wayland shell finds the menu entry and its icon), be configured by
# the compositor, get drawn, and keep running.
# Usage: check_wayland_start.sh PROGRAM APP_ID VERSION_TEXT (as the caption shows it: 1.41)
set -uo pipefail
program=$1 app_id=$2 version_text=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

if ! command -v weston >/dev/null; then
  echo "SKIPPED: weston is not installed (Debian package weston)"; exit 77
fi
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
  echo "SKIPPED: Qt's Wayland platform is not installed (Debian package qt6-wayland)"; exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wl-honomitsu \
  --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$runtime/wl-honomitsu" ] && break; sleep 0.05; done
[ -S "$runtime/wl-honomitsu" ] || { cat "$runtime/weston.log"; echo "FAIL: weston did not start"; exit 1; }

env -u DISPLAY -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-honomitsu \
  WAYLAND_DEBUG=client timeout 4 "$program" >"$runtime/run.log" 2>&1
rc=$?
[ "$rc" -eq 124 ] || fail "the program ended with $rc instead of running on Wayland"

log=$runtime/run.log
expect() { grep -qE "$1" "$log" || fail "$2"; }
expect 'xdg_wm_base@[0-9]+\.get_xdg_surface' "no xdg surface was made"
expect "xdg_toplevel@[0-9]+\.set_title\(\"ホノミツ ${version_text//./\\.} \"\)" \
  "the toplevel has not the caption \"ホノミツ $version_text \""
expect "xdg_toplevel@[0-9]+\.set_app_id\(\"$app_id\"\)" "the toplevel's app id is not $app_id"
expect 'xdg_surface@[0-9]+\.configure\(' "the compositor never configured the window"
expect 'wl_surface@[0-9]+\.attach\(wl_buffer@' "the window never attached a drawn buffer"
[ "$status" -eq 0 ] || grep -vE '^\[' "$log" | head -n 20
exit $status
