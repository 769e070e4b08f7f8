#!/usr/bin/env bash
# End to end with a real Japanese input method: fcitx5 with Mozc, switched
# on, in a session of its own (X server, D-Bus, fcitx5, the program). Typing
# abc into the input must compose kana (which proves the input method was
# on), and typing abc into the link box must give the address abc as typed,
# whatever the input method's state.
#   input_method_e2e.sh PROGRAM
# The Mozc server refuses to run as root, so as root the session runs as the
# system user honomitsu-im (made when missing). It runs in a PID namespace of
# its own, so that the Mozc server, which leaves its parent, ends with it.
set -euo pipefail
program=$(readlink -f "${1:?usage: input_method_e2e.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIPPED: $*"
  exit 77
}

# --- Inside the session: runs as the unprivileged user ----------------------
if [ "${2:-}" = "--session" ]; then
  . "$here/xvfb_session.sh"
  start_xvfb

  mkdir -p "$HOME/.config/fcitx5"
  # One group: the US keyboard while the input method is off, Mozc while on.
  cat >"$HOME/.config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
  fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,mozc >"$work/fcitx5.log" 2>&1 &
  fcitx5_pid=$!
  # Asked before fcitx5 holds its bus name, fcitx5-remote would have D-Bus
  # start a second fcitx5 with no profile.
  has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
  }
  for _ in $(seq 100); do has_owner && break; sleep 0.1; done
  has_owner || skip "fcitx5 did not start: $(tail -n 3 "$work/fcitx5.log")"

  start_program QT_IM_MODULE=fcitx "$program"
  # start-up focuses the input; the input method is switched on for it
  key_delay=60
  for _ in $(seq 50); do
    fcitx5-remote -o >/dev/null 2>&1 || true
    [ "$(fcitx5-remote 2>/dev/null)" = 2 ] && break
    sleep 0.1
  done
  [ "$(fcitx5-remote 2>/dev/null)" = 2 ] ||
    skip "fcitx5 could not switch its input method on: $(tail -n 3 "$work/fcitx5.log")"
  [ "$(fcitx5-remote -n 2>/dev/null)" = mozc ] || skip "fcitx5 did not choose Mozc: $(fcitx5-remote -n)"

  # The markup Ctrl+C copies, read back from the real clipboard.
  markup() {
    keys ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null || true
  }

  keys a b c Return
  input_markup=
  for _ in $(seq 30); do
    input_markup=$(markup)
    case "$input_markup" in *'>あ<'*) break ;; esac
    sleep 0.2
  done
  case "$input_markup" in
    *'>あ<'*) ;;
    *) skip "the input method composed no kana in the input (markup: ${input_markup:0:200}); $(tail -n 3 "$work/fcitx5.log")" ;;
  esac

  # The link check box (リンク) lies at 120, 1440 twips (8, 96 pixels) below
  # the menu bar, 57 x 25 pixels; switching the link on focuses the link box.
  menu_bar=$(menu_bar_height)
  xdotool mousemove --window "$window" 30 $((menu_bar + 96 + 12)) click 1
  sleep 0.3
  fcitx5-remote -o >/dev/null 2>&1 || true # ask for the input method here too
  keys a b c Return
  got=$(markup)
  case "$got" in
    '<a href="abc">'*'>あ<'*'</a>') echo "link box: href=\"abc\", input: kana" ;;
    *) fail "the link box did not take abc as typed: ${got:0:300}" ;;
  esac
  kill "$fcitx5_pid" 2>/dev/null || true
  exit 0
fi

# --- Outside: checks, the user and the session ------------------------------
for tool in fcitx5 fcitx5-remote dbus-run-session dbus-send unshare Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done
[ -x /usr/lib/mozc/mozc_server ] || skip "the Mozc server is not installed (Debian package fcitx5-mozc)"
ls /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so >/dev/null 2>&1 ||
  skip "fcitx5's Qt 6 input method module is not installed (Debian package fcitx5-frontend-qt6)"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
session=(bash "$here/input_method_e2e.sh" "$program" --session)
environment=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config"
  XDG_RUNTIME_DIR="$home/runtime" LC_ALL=C.UTF-8 LANG=C.UTF-8
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS}
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS})
mkdir -m 700 "$home/runtime"

if [ "$(id -u)" -eq 0 ]; then
  user=honomitsu-im
  if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
      skip "could not make the system user $user"
  fi
  chown -R "$user:" "$home"
  # Where X servers put their sockets; an X server not run as root cannot
  # make it, and on a fresh machine nothing may have yet.
  [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups)
  "${as_user[@]}" test -x "$program" || skip "$user cannot run $program (a folder on its path is closed)"
  namespace=(unshare --pid --fork --kill-child --mount-proc)
else
  as_user=()
  namespace=(unshare --user --pid --fork --kill-child --mount-proc)
fi
"${namespace[@]}" true 2>/dev/null || skip "cannot make a PID namespace for the session (${namespace[*]})"
"${namespace[@]}" "${as_user[@]}" "${environment[@]}" dbus-run-session -- "${session[@]}"
