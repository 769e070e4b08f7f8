# Sourced by the scripts that, as root, also run the program as an ordinary
# user (the screen-reader and dialog checks through rerun_as_system_user
# below): make_system_user PREFIX makes a system user of this run's own (its
# name goes to $system_user), so that parallel runs never share one, and
# remove_system_user, from the script's exit trap, removes it again.
system_user=
make_system_user() {
  local name="$1-$$"
  # useradd and userdel refuse while another holds the lock on /etc/passwd.
  for _ in $(seq 100); do
    if useradd --system --user-group --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin "$name" 2>/dev/null; then
      system_user=$name
      return 0
    fi
    sleep 0.1
  done
  return 1
}
remove_system_user() {
  [ -n "$system_user" ] || return 0
  for _ in $(seq 100); do
    userdel "$system_user" 2>/dev/null && break
    id "$system_user" >/dev/null 2>&1 || break
    sleep 0.1
  done
  system_user=
}

# copy_for_system_user FOLDER PROGRAM: a copy of the program, with the window
# module it loads from its own folder, and of these test scripts, in FOLDER,
# readable by everyone; so the system user reaches them even where the tree
# sits in a folder only its owner may enter (a clone under /root). The copied
# program is FOLDER/honomitsu, the scripts are in FOLDER/scripts.
copy_for_system_user() {
  local folder=$1 program=$2 scripts
  scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  mkdir -p "$folder/scripts"
  cp "$program" "$(dirname "$program")/honomitsu-window.so" "$folder/"
  cp "$scripts"/*.sh "$scripts"/*.py "$folder/scripts/"
  chmod -R a+rX "$folder"
}

# rerun_as_system_user PREFIX SCRIPT PROGRAM [ARGUMENTS...]: as root, runs
# SCRIPT again as a system user of its own (see make_system_user), with
# copies of PROGRAM and the scripts (see copy_for_system_user), on a private
# display any local user may open, and ends this script when that run has
# passed; as an ordinary user, and in that run itself, it does nothing.
# Needs xvfb_session.sh (start_xvfb, fail, $work).
rerun_as_system_user() {
  local prefix=$1 script=$2 program=$3
  shift 3
  [ "$(id -u)" -eq 0 ] && [ -z "${SYSTEM_USER_DISPLAY:-}" ] || return 0
  start_xvfb 1024x768x24 -ac
  make_system_user "$prefix" || fail "could not make a system user"
  copy_for_system_user "$work" "$program"
  setpriv --reuid="$system_user" --regid="$system_user" --clear-groups \
    env SYSTEM_USER_DISPLAY="$DISPLAY" bash "$work/scripts/$(basename "$script")" "$work/honomitsu" "$@" ||
    fail "$(basename "$script") as $system_user"
  exit 0
}

# start_display: the display the rerun as a system user was given, with a
# home of the run's own, or else a display of this script's own.
start_display() {
  if [ -n "${SYSTEM_USER_DISPLAY:-}" ]; then
    export DISPLAY=$SYSTEM_USER_DISPLAY HOME=$work
  else
    start_xvfb
  fi
}
