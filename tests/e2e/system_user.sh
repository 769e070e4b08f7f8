# Sourced by the scripts that, as root, also run the program as an ordinary
# user: make_system_user PREFIX makes a system user of this run's own (its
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
