# Shared by the end-to-end scripts that read the program as a screen reader
# does. Source it after xvfb_session.sh; start_atspi starts a private D-Bus
# session and the AT-SPI bus beside it (both gone again on exit), and
# exports what the program needs to use them. Then atspi_tree PID [ARGS]
# lists a window's accessible tree (atspi_tree.py).

/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  skip "python3-gi or gir1.2-atspi-2.0 is not installed (scripts/setup installs them)"
atspi_launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && atspi_launcher=$candidate && break
done
[ -n "$atspi_launcher" ] || skip "at-spi2-core is not installed (scripts/setup installs it)"
command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed (scripts/setup installs it)"

atspi_pids=()
trap 'kill "${atspi_pids[@]}" 2>/dev/null; cleanup' EXIT

start_atspi() {
  # Sockets and the bus's own files in the test's folder, not in /tmp.
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=3 3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
  atspi_pids+=($!)
  for _ in $(seq 100); do [ -s "$work/bus-address" ] && break; sleep 0.05; done
  [ -s "$work/bus-address" ] || fail "the D-Bus session did not start: $(cat "$work/dbus.log")"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  "$atspi_launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
  atspi_pids+=($!)
  # Qt offers its tree only when asked, or with this set.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

atspi_tree() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_tree.py" "$@"; }
