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
