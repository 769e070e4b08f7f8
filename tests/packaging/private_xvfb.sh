# Sourced by the packaging scripts that need an X server of their own.
# start_private_xvfb SCRATCH: starts Xvfb on a free display (it writes the
# number to fd 3), adds its pid to the caller's pids array and exports
# DISPLAY; fails the test when the server does not come up.
start_private_xvfb() {
  local scratch=$1
  exec 3>"$scratch/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { cat "$scratch/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
  DISPLAY=:$(head -n 1 "$scratch/display")
  export DISPLAY
}
