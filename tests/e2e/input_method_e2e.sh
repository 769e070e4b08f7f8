#!/usr/bin/env bash
# End to end with a real Japanese input method: fcitx5 with Mozc, switched
# on, in a session of its own (X server, D-Bus, fcitx5, the program). Typing
# abc into the input must compose kana (which proves the input method was
# on), and typing abc into the link box must give the address abc as typed,
# whatever the input method's state.
#   input_method_e2e.sh PROGRAM
# The Mozc server refuses to run as root, so as root the session runs as a
# system user made for the run and removed after it, in a PID namespace of
# its own, so that the Mozc server, which leaves its parent, ends with it.
# An ordinary user runs the session as themselves, without namespaces (an X
# server in a user namespace sees /tmp/.X11-unix owned by nobody and
# refuses); the Mozc server is found by its HOME, which is the session's own.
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

  # copied PATTERN: copies the markup (Ctrl+C) and reads it back from the
  # real clipboard into $markup; whether it matches the shell pattern.
  copied() {
    keys ctrl+c
    markup=$(xclip -o -selection clipboard 2>/dev/null || true)
    # shellcheck disable=SC2053 # a pattern on purpose
    [[ $markup == $1 ]]
  }

  keys a b c Return
  markup=
  poll copied '*>あ<*' ||
    skip "the input method composed no kana in the input (markup: ${markup:0:200}); $(tail -n 3 "$work/fcitx5.log")"

  # The link check box (リンク) lies at 120, 1440 twips (8, 96 pixels) below
  # the menu bar, 57 x 25 pixels; switching the link on focuses the link box.
  menu_bar=$(menu_bar_height)
  after_change "57x25+8+$((menu_bar + 96))" xdotool mousemove --window "$window" 30 $((menu_bar + 96 + 12)) click 1
  fcitx5-remote -o >/dev/null 2>&1 || true # ask for the input method here too
  keys a b c Return
  poll copied '<a href="abc">*>あ<*</a>' || fail "the link box did not take abc as typed: ${markup:0:300}"
  echo "link box: href=\"abc\", input: kana"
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

. "$here/system_user.sh"
home=$(mktemp -d)
# What is left of the session's processes: those with the session's HOME.
end_session_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" != $$ ] || continue
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "HOME=$home" && kill "$pid" 2>/dev/null
  done
  return 0
}
trap 'end_session_processes; rm -rf "$home"; remove_system_user' EXIT
session=(bash "$here/input_method_e2e.sh" "$program" --session)
environment=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config"
  XDG_RUNTIME_DIR="$home/runtime" LC_ALL=C.UTF-8 LANG=C.UTF-8
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS}
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS})
mkdir -m 700 "$home/runtime"
# The session's bus listens in the session's own folder, not in /tmp, where
# a bus that was killed would leave its socket.
cat >"$home/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$home/runtime</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

if [ "$(id -u)" -eq 0 ]; then
  make_system_user honomitsu-im || skip "could not make a system user for the session"
  user=$system_user
  # Copies the user can reach wherever this tree lies (/root is closed to
  # them): the program with the window module it loads from its own folder,
  # and the session's scripts.
  cp "$program" "$(dirname "$program")/honomitsu-window.so" "$home/"
  cp "$here/input_method_e2e.sh" "$here/xvfb_session.sh" "$home/"
  program=$home/honomitsu
  session=(bash "$home/input_method_e2e.sh" "$program" --session)
  chown -R "$user:" "$home"
  # Where X servers put their sockets; an X server not run as root cannot
  # make it, and on a fresh machine nothing may have yet.
  [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups)
  "${as_user[@]}" test -x "$program" || skip "$user cannot run $program (a folder on its path is closed)"
  namespace=(unshare --pid --fork --kill-child --mount-proc)
  "${namespace[@]}" true 2>/dev/null || skip "cannot make a PID namespace for the session (${namespace[*]})"
else
  as_user=()
  namespace=()
fi
status=0
"${namespace[@]}" "${as_user[@]}" "${environment[@]}" dbus-run-session --config-file="$home/session.conf" -- "${session[@]}" || status=$?
exit "$status"
