#!/usr/bin/env bash
# Installs the .deb with apt, as a user would, on a machine that lacks Qt's
# translations (qt6-translations-l10n), then starts the installed program on a
# private X server and opens its save and colour dialogs: both must speak
# Japanese, their titles "名前を付けて保存" and "色を選択", not Qt's English.
# The machine is this one seen through overlays: in a private mount namespace
# /usr, /etc and /var get writable layers in memory, so the package removed
# and the package installed exist only there; the real system and its dpkg
# database stay as they were, and other programs running meanwhile see no
# change. apt is asked for no recommended packages, so only a dependency can
# bring the translations back. The package is then purged, and must leave
# nothing behind.
# Usage: check_deb_install.sh DEB_DIR (where build_deb.sh put the packages)
set -uo pipefail
. "$(dirname "$0")/private_xvfb.sh"
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ "${1:-}" = --inside ]; then
  scratch=$2 deb=$3
  # Read before the overlay on /etc hides what the container mounts over them.
  resolv=$(cat /etc/resolv.conf 2>/dev/null) hosts=$(cat /etc/hosts 2>/dev/null)
  mount -t tmpfs honomitsu-layers "$scratch/layers" || { echo "FAIL: tmpfs"; exit 1; }
  for dir in usr etc var; do
    mkdir -p "$scratch/layers/$dir/upper" "$scratch/layers/$dir/work"
    if ! mount -t overlay overlay \
         -o "lowerdir=/$dir,upperdir=$scratch/layers/$dir/upper,workdir=$scratch/layers/$dir/work" "/$dir"; then
      echo "SKIPPED: no overlay file system on /$dir here"; exit 77
    fi
  done
  printf '%s\n' "$resolv" >/etc/resolv.conf
  printf '%s\n' "$hosts" >/etc/hosts

  apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=60)
  # A honomitsu installed earlier would make apt skip the new package.
  for package in honomitsu qt6-translations-l10n; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      "${apt[@]}" remove "$package" >"$scratch/remove.log" 2>&1 ||
        { cat "$scratch/remove.log"; echo "FAIL: apt-get remove $package"; exit 1; }
    fi
  done
  qm=$(ls /usr/share/qt6/translations/qtbase_ja.qm 2>/dev/null)
  [ -z "$qm" ] || { echo "FAIL: $qm is still there after the removal"; exit 1; }

  if ! "${apt[@]}" install --no-install-recommends "$deb" >"$scratch/install.log" 2>&1; then
    if grep -qE 'Failed to fetch|Unable to fetch|Temporary failure resolving' "$scratch/install.log"; then
      grep -E 'fetch|resolving' "$scratch/install.log" | head -n 3
      echo "SKIPPED: apt cannot download the package's dependencies here"; exit 77
    fi
    cat "$scratch/install.log"; echo "FAIL: apt-get install ./$(basename "$deb")"; exit 1
  fi
  [ -x /usr/bin/honomitsu ] || { echo "FAIL: apt installed no /usr/bin/honomitsu"; exit 1; }
  echo "apt: $(sed -n 's/^Setting up \([^ ]*\) .*/\1/p' "$scratch/install.log" | tr '\n' ' ')"

  pids=()
  stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done; }
  trap stop EXIT
  start_private_xvfb "$scratch"

  # Starts the installed program, and ends the one started before: each
  # dialog is opened by a program of its own, the first thing it is asked.
  # A desktop in English: the dialogs' Japanese must come from the program.
  program=
  start_program() {
    if [ -n "$program" ]; then
      kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
    fi
    env -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u LANGUAGE LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
      /usr/bin/honomitsu >"$scratch/run.log" 2>&1 &
    program=$!
    pids=("$program" "${pids[@]}")
    # Generous: a loaded machine can take many seconds to start it.
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^ホノミツ 1' 2>/dev/null | head -n 1)
    if [ -z "$window" ]; then
      cat "$scratch/run.log"; echo "FAIL: the installed program showed no window"; exit 1
    fi
  }
  # The visible windows' titles, main window aside, once a dialog has appeared.
  dialog_titles() {
    local id titles
    for _ in $(seq 60); do
      titles=$(for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
                 [ "$id" = "$window" ] || xdotool getwindowname "$id" 2>/dev/null
               done)
      grep -q . <<<"$titles" && { printf '%s\n' "$titles"; return; }
      sleep 0.1
    done
  }

  # Under Xvfb, with no window manager, the title prompt sometimes never
  # takes the keys sent to it: it holds the X focus, no client holds a grab
  # and the program's event loop runs, but Qt's xcb plugin hands keys to the
  # window it believes focused, here the main window, which the prompt
  # blocks, so they are dropped and the prompt stays open. After a colour
  # dialog has been opened and closed that happens in most runs; as the
  # program's first dialog, rarely and only under heavy load. A click goes to
  # the window under the pointer: when the Return has not closed the prompt
  # after some 2 s, its OK button is clicked.
  start_program
  # Save needs output: type ABC, then Ctrl+N asks for the title (the
  # program's own prompt, "ホノミツ"); Return gives an empty title and the
  # save dialog follows.
  xdotool windowfocus --sync "$window"
  xdotool type --delay 40 ABC
  xdotool key --window "$window" ctrl+n
  titles=$(dialog_titles)
  prompt=$(xdotool search --onlyvisible --name '^ホノミツ$' 2>/dev/null | head -n 1)
  if [ -n "$prompt" ]; then
    xdotool windowfocus --sync "$prompt"
    xdotool key Return
    for n in $(seq 60); do
      titles=$(dialog_titles)
      grep -qvx 'ホノミツ' <<<"$titles" && break
      if [ "$n" -eq 20 ] && xdotool search --onlyvisible --name '^ホノミツ$' 2>/dev/null | grep -qx "$prompt"; then
        echo "NOTE: the title prompt did not take the Return; its OK button is clicked"
        # OK is the left of the two buttons along the prompt's bottom edge.
        eval "$(xdotool getwindowgeometry --shell "$prompt")"
        xdotool mousemove --sync $((X + WIDTH * 27 / 100)) $((Y + HEIGHT - 17)) click 1
      fi
      sleep 0.1
    done
  fi
  grep -qx '名前を付けて保存' <<<"$titles" ||
    fail "the save dialog (Ctrl+N) is titled '${titles//$'\n'/ | }', not 名前を付けて保存"

  start_program
  xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+k
  titles=$(dialog_titles)
  grep -qx '色を選択' <<<"$titles" ||
    fail "the start colour dialog (Ctrl+K) is titled '${titles//$'\n'/ | }', not 色を選択"
  stop
  pids=()

  # Purged, the package leaves nothing behind: none of its files or folders
  # (each has the name in its path; the folders it shares do not), and no
  # trace in dpkg's database.
  files=$(dpkg-query -L honomitsu | grep honomitsu)
  if ! "${apt[@]}" purge honomitsu >"$scratch/purge.log" 2>&1; then
    cat "$scratch/purge.log"; fail "apt-get purge honomitsu"
  fi
  left=$(while IFS= read -r path; do [ -e "$path" ] || [ -L "$path" ] && echo "$path"; done <<<"$files")
  [ -z "$left" ] || fail "the purge left ${left//$'\n'/ }"
  state=$(dpkg-query -W -f='${db:Status-Status}' honomitsu 2>/dev/null)
  [ -z "$state" ] || [ "$state" = not-installed ] || fail "after the purge dpkg says honomitsu is $state"
  exit $status
fi

debs=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package with apt needs root"; exit 77
fi
for tool in apt-get unshare Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed"; exit 77
  fi
done
if ! unshare --mount true 2>/dev/null; then
  echo "SKIPPED: no private mount namespace here (unshare --mount fails)"; exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/layers"
deb=$(ls "$debs"/honomitsu_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { echo "FAIL: no honomitsu_*.deb in $debs"; exit 1; }

unshare --mount --propagation private "$0" --inside "$scratch" "$(realpath "$deb")"
