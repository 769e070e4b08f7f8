#!/usr/bin/env bash
# Saves into an existing file through the real program (--document -o), on
# the paths where the file is written in place or its inode must be kept:
#   in_place_save.sh HONOMITSU race|kill|bind_mount|inode_flags|failed_restore|locked|no_proc|taken_names|no_backup|interrupted
# race:        two saves into a hard-linked file at once, the first held in
#              the middle of its write by strace; the file is the second's
#              whole document.
# kill:        the save killed at each of its system calls in turn (strace),
#              for a file written in place and one replaced, with nameless
#              temporary files and without; afterwards the file, or the
#              backup beside it, is a whole document, the file's owner can
#              read and remove the backup, a hidden temporary file stays only
#              where the kill came while it had a name, and one more save
#              leaves no hidden file. As root also for a saver who writes
#              another user's file through its group (numeric ids, no users
#              made).
# bind_mount:  a file bind-mounted onto the target is saved (in a private
#              mount namespace: root, or a user namespace where allowed).
# inode_flags: chattr flags the file had are kept.
# locked:      another program holds a lock on the file and never lets go:
#              the save gives up after its wait, with a message, and the
#              file stays as it was.
# failed_restore: the write and the putting back both fail (strace): the
#              old content stays in the backup, and the command line says so
#              in English, one "honomitsu: " line a message; for a long
#              Japanese name too, whose backup's name stays whole characters.
# taken_names: every backup name beside the file is taken, in a shared
#              sticky folder by another user's files (as root: numeric ids),
#              else by this user's: the save is refused with one line that
#              names the first of them and says whose, and nothing changes.
# no_backup:   the backup cannot be linked beside the file (strace: the
#              folder full): refused with the system's reason, nothing written.
# interrupted: the save's first write and first read each interrupted by a
#              signal (strace: EINTR): it goes on and saves the document.
# no_proc:     without /proc (a bare chroot), a hard-linked file is saved
#              all the same (in a private mount namespace, as bind_mount).
set -euo pipefail

program=$1
what=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

# The exact bytes --document writes for a text.
document() { "$program" --document "$1" > "$work/$2"; }
document "OLD content of the page, longer than the new one: 0123456789" old.html
document "NEW" new.html
document "SECOND saver" second.html

same() { cmp -s "$1" "$2"; }

# page.html in folder $1 with the old document and a second hard link,
# which a save must write in place.
hard_linked_page() {
  rm -rf "$1"; mkdir -p "$1"
  cp "$work/old.html" "$1/page.html"
  ln "$1/page.html" "$1/other-name.html"
}

command -v strace >/dev/null || skip "strace is not installed"
strace -f -qq -o /dev/null true 2>/dev/null || skip "strace cannot trace here (ptrace refused)"
# LeakSanitizer cannot run under ptrace: in a sanitizer build the traced
# program checks everything else, but not leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The save's system calls from the open of the target on, each as NAME:N:H,
# the Nth call of NAME in the process (what strace's when=N counts), H 1
# where a hidden temporary file beside the target (".TARGET.XXXXXX") has a
# name when the call begins, else 0.
save_steps() { # TRACE TARGET
  awk -v target="$2" '
    BEGIN {
      quoted = "\"" target "\""
      pattern = target; gsub(/[.]/, "[.]", pattern)
      hidden = "\"[.]" pattern "[.][A-Za-z0-9]+\""
    }
    /^[0-9]+ +[a-z_0-9]+\(/ {
      match($0, /^[0-9]+ +/); rest = substr($0, RLENGTH + 1)
      name = substr(rest, 1, index(rest, "(") - 1)
      count[name]++
      if (!started && name ~ /^open/ && index(rest, quoted) && index(rest, "O_WRONLY|O_CREAT")) started = 1
      if (started && name != "exit_group") print name ":" count[name] ":" (named > 0 ? 1 : 0)
      if (rest !~ /[)] += [0-9]+$/) next
      if (name ~ /^open/ && rest ~ hidden && index(rest, "O_CREAT")) named++
      if (name == "linkat" && rest ~ (hidden ", [A-Z_0-9|]+[)] += 0$")) named++
      if (name ~ /^(unlinkat|renameat2?)$/ && rest ~ ("^[a-z_0-9]+[(][^,]+, " hidden)) named--
    }' "$1"
}

# The ordinal, among all its calls, of the first call of NAME on the
# descriptor the save opened TARGET with for writing.
ordinal_on_target() { # TRACE TARGET NAME
  local fd
  fd=$(sed -n "s/.*open[a-z]*(.*\"$2\", O_WRONLY|O_CREAT.*) = \([0-9]*\)\$/\1/p" "$1" | head -n 1)
  awk -v fd="$fd" -v name="$3" '$0 ~ " " name "\\(" { n++; if ($0 ~ name "\\(" fd ",") { print n; exit } }' "$1"
}

case $what in
race)
  folder=$work/race
  hard_linked_page "$folder"
  cd "$folder"
  strace -f -qq -o "$work/trace" "$program" --document -o page.html NEW
  ordinal=$(ordinal_on_target "$work/trace" page.html ftruncate)
  [ -n "$ordinal" ] || fail "no ftruncate of the file in the trace"
  cd "$work"
  hard_linked_page "$folder"
  cd "$folder"
  # The first saver stops for a second before cutting the file to its length.
  strace -f -qq -o /dev/null -e trace=ftruncate \
    -e inject=ftruncate:delay_enter=1000000:when="$ordinal" \
    "$program" --document -o page.html "OLD content of the page, longer than the new one: 0123456789" &
  first=$!
  deadline=$((SECONDS + 30))
  until [ -e page.html.honomitsu-backup ]; do
    [ $SECONDS -lt $deadline ] || fail "the first save never began its write"
    kill -0 "$first" 2>/dev/null || fail "the first save ended before its write"
    sleep 0.01
  done
  "$program" --document -o page.html "SECOND saver" || fail "the second save failed"
  wait "$first" || fail "the first save failed"
  same page.html "$work/second.html" ||
    fail "the file is not the second save's whole document: $(od -c page.html | tail -n 3)"
  same other-name.html "$work/second.html" || fail "the second hard link lost the save"
  [ ! -e page.html.honomitsu-backup ] || fail "the backup stayed after success"
  echo "two savers, the first held mid-write: the file is the second's whole document"
  ;;

kill)
  # The table of steps for a file written in place (a second hard link) and
  # for one replaced (one name), each as this user with nameless temporary
  # files and without them (as without /proc: they have names from the
  # start); as root also as a saver (uid 61002, in group 61000) writing a
  # file of uid 61001's. After each kill one more save must leave no hidden
  # file: it removes what the killed one left of its own.
  without_nameless=(-e inject=access:error=ENOENT)
  run_table() { # LABEL PREPARE NAMELESS|NAMED [RUN-AS...]
    local label=$1 prepare=$2 naming=$3; shift 3
    local folder=$work/kill extra=() trace_extra=
    if [ "$naming" = named ]; then
      extra=("${without_nameless[@]}") trace_extra=,access
    fi
    $prepare "$folder"
    (cd "$folder" && strace -f -qq -o "$work/trace" "${extra[@]}" "$@" "$program" --document -o page.html NEW) ||
      fail "$label: the untouched save failed"
    same "$folder/page.html" "$work/new.html" || fail "$label: the untouched save wrote something else"
    [ -z "$(ls -A "$folder" | grep -vxE 'page.html|other-name.html')" ] ||
      fail "$label: the untouched save left beside the file: $(ls -A "$folder")"
    local steps
    steps=$(save_steps "$work/trace" page.html)
    [ -n "$steps" ] || fail "$label: the trace shows no save"
    if [ "$naming" = nameless ]; then
      grep -q 'O_TMPFILE, 0[0-7]*) = [0-9]' "$work/trace" || skip "this file system makes no nameless files"
      # Named as late as can be: nothing is done while the name stands but
      # the rename that ends it.
      local while_named
      while_named=$(printf '%s\n' $steps | awk -F: '$3 == 1 && $1 !~ /^(renameat2?|unlinkat)$/ { print $1 }')
      [ -z "$while_named" ] || fail "$label: calls made while the temporary file had a hidden name: $while_named"
    fi
    # The backup's hidden name goes the moment its visible one stands.
    local published='^[0-9]+ +linkat\(.*"page\.html\.honomitsu-backup"'
    if [ "$naming" = named ] && grep -Eq "$published" "$work/trace"; then
      grep -EA1 "$published" "$work/trace" | tail -n 1 | grep -q ' unlinkat(.*"\.page\.html\.' ||
        fail "$label: the backup kept its hidden name after its link: $(grep -EA1 "$published" "$work/trace")"
    fi
    printf '%s\n  %-22s %-8s %s\n' "--- $label" "killed at" "exit" "afterwards"
    local step name nth named status outcome backup
    for step in $steps; do
      IFS=: read -r name nth named <<< "$step"
      $prepare "$folder"
      # The shell in the substitution, not this one, sees the kill (and says so).
      status=$(cd "$folder" && strace -f -qq -o /dev/null -e trace="$name$trace_extra" \
        -e inject="$name":signal=KILL:when="$nth" "${extra[@]}" "$@" "$program" --document -o page.html NEW \
        >/dev/null 2>&1; echo $?) 2>/dev/null
      backup=$folder/page.html.honomitsu-backup
      if same "$folder/page.html" "$work/old.html"; then
        outcome="file old"
      elif same "$folder/page.html" "$work/new.html"; then
        outcome="file new"
      elif [ -e "$backup" ]; then
        outcome="file partial"
      else
        fail "$label, killed at $step: the file is neither document and no backup: $(od -c "$folder/page.html" | head -n 3)"
      fi
      if [ -e "$backup" ]; then
        same "$backup" "$work/old.html" || fail "$label, killed at $step: the backup is not the whole old document"
        owner=$(stat -c %u "$folder/page.html")
        as_owner=()
        [ "$owner" = "$(id -u)" ] || as_owner=(setpriv --reuid="$owner" --regid="$owner" --clear-groups)
        "${as_owner[@]}" cat "$backup" >/dev/null || fail "$label, killed at $step: the file's owner cannot read the backup"
        "${as_owner[@]}" rm "$backup" || fail "$label, killed at $step: the file's owner cannot remove the backup"
        outcome="$outcome, backup whole"
      fi
      if compgen -G "$folder/.page.html.*" >/dev/null; then
        [ "$named" = 1 ] || fail "$label, killed at $step: a hidden file stayed though none had a name then"
        outcome="$outcome, hidden file left"
      fi
      [ $status -ne 0 ] || {
        same "$folder/page.html" "$work/new.html" || fail "$label: a save that was not killed did not save"
        outcome="$outcome (not killed)"
      }
      (cd "$folder" && "$@" "$program" --document -o page.html NEW) ||
        fail "$label, killed at $step: the next save failed"
      same "$folder/page.html" "$work/new.html" || fail "$label, killed at $step: the next save wrote something else"
      ! compgen -G "$folder/.page.html.*" >/dev/null ||
        fail "$label, killed at $step: after the next save still there: $(cd "$folder" && ls -A)"
      printf '  %-22s %-8s %s\n' "$step" "$status" "$outcome; the next save leaves nothing hidden"
    done
  }
  one_name_page() {
    rm -rf "$1"; mkdir -p "$1"
    cp "$work/old.html" "$1/page.html"
  }
  for naming in nameless named; do
    run_table "hard-linked file, this user, $naming temporary files" hard_linked_page $naming
    run_table "file of one name, this user, $naming temporary files" one_name_page $naming
  done
  if [ "$(id -u)" -eq 0 ]; then
    group_page() {
      rm -rf "$1"; mkdir -p "$1"
      chown 61001:61000 "$1"; chmod 0770 "$1"
      cp "$work/old.html" "$1/page.html"
      chown 61001:61000 "$1/page.html"; chmod 0660 "$1/page.html"
    }
    for naming in nameless named; do
      run_table "another user's file, written through its group, $naming temporary files" group_page $naming \
        setpriv --reuid=61002 --regid=61002 --groups=61000
    done
  else
    echo "(as root this also runs for a saver writing another user's file through its group)"
  fi
  ;;

bind_mount)
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
  else
    namespace=(unshare --mount --map-root-user)
  fi
  "${namespace[@]}" true 2>/dev/null ||
    skip "mount --bind needs root or a user namespace, and neither is available here"
  mkdir "$work/mount"
  cp "$work/old.html" "$work/mount/real.html"
  cp "$work/old.html" "$work/mount/page.html"
  HONOMITSU=$program FOLDER=$work/mount "${namespace[@]}" bash -euc '
    mount --bind "$FOLDER/real.html" "$FOLDER/page.html"
    "$HONOMITSU" --document -o "$FOLDER/page.html" NEW
  ' || fail "the save onto the bind-mounted file failed"
  same "$work/mount/real.html" "$work/new.html" || fail "the mounted file did not get the document"
  [ ! -e "$work/mount/page.html.honomitsu-backup" ] || fail "the backup stayed after success"
  echo "a bind-mounted file: saved into the mounted file"
  ;;

inode_flags)
  command -v chattr >/dev/null || skip "chattr is not installed"
  kept=()
  for flag in A d S C; do
    file=$work/flag-$flag.html
    cp "$work/old.html" "$file"
    if ! chattr +$flag "$file" 2>/dev/null; then
      echo "  +$flag: this file system ($(stat -f -c %T "$work")) does not take it"
      continue
    fi
    "$program" --document -o "$file" NEW || fail "+$flag: the save failed"
    same "$file" "$work/new.html" || fail "+$flag: the file is not the new document"
    lsattr -d "$file" | cut -d' ' -f1 | grep -q "$flag" || fail "+$flag: the flag was dropped: $(lsattr "$file")"
    kept+=("+$flag")
  done
  [ ${#kept[@]} -gt 0 ] || skip "no inode flag can be set on $(stat -f -c %T "$work") here"
  echo "kept: ${kept[*]}"
  ;;
failed_restore)
  folder=$work/restore
  hard_linked_page "$folder"
  cd "$folder"
  strace -f -qq -o "$work/trace" "$program" --document -o page.html NEW
  ordinal=$(ordinal_on_target "$work/trace" page.html pwrite64)
  [ -n "$ordinal" ] || fail "no write into the file in the trace"
  cd "$work"
  hard_linked_page "$folder"
  cd "$folder"
  status=0
  strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:error=ENOSPC:when="$ordinal"+ \
    "$program" --document -o page.html NEW 2> "$work/errors" || status=$?
  [ $status -eq 1 ] || fail "exit status $status, not 1"
  same page.html.honomitsu-backup "$work/old.html" || fail "the old content is not in the backup"
  expected="honomitsu: cannot save page.html: No space left on device
honomitsu: the old content of page.html is kept in $(realpath "$folder")/page.html.honomitsu-backup"
  [ "$(cat "$work/errors")" = "$expected" ] || fail "the messages were: $(cat "$work/errors")"
  # A name of 70 three-byte characters: its backup's name is cut to fit a
  # folder entry between two characters, and the message names that file.
  long=$(printf 'あ%.0s' $(seq 70)).html
  cd "$work"
  hard_linked_page "$folder"
  cd "$folder"
  mv page.html "$long"
  strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:error=ENOSPC:when="$ordinal"+ \
    "$program" --document -o "$long" NEW 2> "$work/errors" && fail "the save of the long name succeeded"
  kept=$(sed -n 's/^honomitsu: the old content of .* is kept in //p' "$work/errors")
  [ -n "$kept" ] || fail "no backup named: $(cat "$work/errors")"
  same "$kept" "$work/old.html" || fail "the message names $kept, which is not the old content"
  printf '%s' "${kept##*/}" | iconv -f UTF-8 -t UTF-8 >/dev/null || fail "the backup's name is not UTF-8"
  echo "a failed restore: the backup stays, and two English lines say so, for a long name too"
  ;;
no_proc)
  # The sanitizers read their settings and the program's own name from
  # /proc; the normal build runs this situation.
  [ -z "${HONOMITSU_SANITIZED:-}" ] || skip "a sanitizer build cannot run without /proc"
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
  else
    namespace=(unshare --mount --map-root-user)
  fi
  "${namespace[@]}" true 2>/dev/null ||
    skip "hiding /proc needs root or a user namespace, and neither is available here"
  folder=$work/no-proc
  hard_linked_page "$folder"
  HONOMITSU=$program FOLDER=$folder "${namespace[@]}" bash -euc '
    mount -t tmpfs none /proc
    [ ! -e /proc/self ]
    "$HONOMITSU" --document -o "$FOLDER/page.html" NEW
  ' || fail "the save into the hard-linked file failed without /proc"
  same "$folder/page.html" "$work/new.html" || fail "the file is not the new document"
  same "$folder/other-name.html" "$work/new.html" || fail "the second hard link lost the save"
  [ -z "$(ls -A "$folder" | grep -vxE 'page.html|other-name.html')" ] ||
    fail "left beside the file: $(ls -A "$folder")"
  echo "without /proc: a hard-linked file saved in place, nothing left beside it"
  ;;
taken_names)
  folder=$work/taken
  hard_linked_page "$folder"
  chmod 1777 "$folder"
  planter=() whose="other files"
  if [ "$(id -u)" -eq 0 ]; then
    planter=(setpriv --reuid=61003 --regid=61003 --clear-groups) whose="another user's files"
  fi
  "${planter[@]}" bash -c 'for n in "" $(seq -f -%g 2 100); do echo planted > "$1/page.html.honomitsu-backup$n"; done' \
    planter "$folder"
  ls -A "$folder" | sort > "$work/before"
  status=0
  "$program" --document -o "$folder/page.html" NEW 2> "$work/errors" || status=$?
  [ $status -eq 1 ] || fail "exit status $status, not 1"
  [ "$(cat "$work/errors")" = "honomitsu: cannot save $folder/page.html: every name for a copy of the old content beside the file is taken by $whose: $folder/page.html.honomitsu-backup and -2 to -100" ] ||
    fail "the message was: $(cat "$work/errors")"
  same "$folder/page.html" "$work/old.html" || fail "the file changed"
  ls -A "$folder" | sort | cmp -s - "$work/before" || fail "the folder changed: $(ls -A "$folder" | sort | diff "$work/before" - || true)"
  echo "every backup name taken by $whose: refused with a message, nothing written"
  ;;
no_backup)
  folder=$work/no-backup
  hard_linked_page "$folder"
  status=0
  strace -f -qq -o /dev/null -e trace=linkat -e inject=linkat:error=ENOSPC \
    "$program" --document -o "$folder/page.html" NEW 2> "$work/errors" || status=$?
  [ $status -eq 1 ] || fail "exit status $status, not 1"
  [ "$(cat "$work/errors")" = "honomitsu: cannot save $folder/page.html: cannot copy the old content beside the file: No space left on device" ] ||
    fail "the message was: $(cat "$work/errors")"
  same "$folder/page.html" "$work/old.html" || fail "the file changed"
  [ -z "$(ls -A "$folder" | grep -vxE 'page.html|other-name.html')" ] ||
    fail "left beside the file: $(ls -A "$folder")"
  echo "no room for the backup's name: refused with the system's reason, nothing written"
  ;;
interrupted)
  folder=$work/interrupted
  hard_linked_page "$folder"
  strace -f -qq -o "$work/trace" "$program" --document -o "$folder/page.html" NEW
  steps=$(save_steps "$work/trace" "$folder/page.html")
  first_write=$(printf '%s\n' $steps | grep -m1 '^pwrite64:' | cut -d: -f2)
  first_read=$(printf '%s\n' $steps | grep -m1 '^pread64:' | cut -d: -f2)
  [ -n "$first_write" ] && [ -n "$first_read" ] || fail "the trace shows no read and write: $steps"
  hard_linked_page "$folder"
  strace -f -qq -o /dev/null -e trace=pwrite64,pread64 \
    -e inject=pwrite64:error=EINTR:when="$first_write" -e inject=pread64:error=EINTR:when="$first_read" \
    "$program" --document -o "$folder/page.html" NEW || fail "the interrupted save failed"
  same "$folder/page.html" "$work/new.html" || fail "the file is not the new document"
  same "$folder/other-name.html" "$work/new.html" || fail "the second hard link lost the save"
  echo "a read and a write interrupted by a signal: the save goes on"
  ;;
locked)
  folder=$work/locked
  hard_linked_page "$folder"
  # A POSIX lock of another process's conflicts with the save's own.
  /usr/bin/python3 -c '
import fcntl, signal, sys
held = open(sys.argv[1], "r+")
fcntl.lockf(held, fcntl.LOCK_EX)
print("held", flush=True)
signal.pause()' "$folder/page.html" > "$work/holder" &
  holder=$!
  deadline=$((SECONDS + 30))
  until grep -q held "$work/holder"; do
    [ $SECONDS -lt $deadline ] || fail "the lock holder never held the lock"
    sleep 0.01
  done
  status=0
  "$program" --document -o "$folder/page.html" NEW 2> "$work/errors" || status=$?
  kill "$holder"; wait "$holder" 2>/dev/null || true
  [ $status -eq 1 ] || fail "exit status $status, not 1"
  [ "$(cat "$work/errors")" = "honomitsu: cannot save $folder/page.html: the file is locked by another save or program" ] ||
    fail "the message was: $(cat "$work/errors")"
  same "$folder/page.html" "$work/old.html" || fail "the locked file changed"
  echo "a file another program keeps locked: refused with a message, left as it was"
  ;;
*)
  fail "unknown case $what"
  ;;
esac
