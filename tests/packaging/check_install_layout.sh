#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under PREFIX and checks the tree a
# desktop expects: the program and its help page in one folder, a relative
# bin/ link that resolves to it, the menu entry, the AppStream entry, the icon
# at every size; then starts the installed program through the link.
# Usage: check_install_layout.sh BUILD_DIR PREFIX APP_ID PROGRAMDIR BINDIR DATADIR SIZE...
set -uo pipefail
build=$1 prefix=$2 app_id=$3 programdir=$4 bindir=$5 datadir=$6
shift 6
sizes=("$@")
status=0
fail() { echo "FAIL: $*"; status=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >"$scratch.log" 2>&1; then
  cat "$scratch.log"; rm -f "$scratch.log"
  echo "FAIL: cmake --install into $scratch under $prefix"
  exit 1
fi
rm -f "$scratch.log"
root=$scratch$prefix

# PNG width and height, big-endian at bytes 16..23 of the IHDR chunk.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0]<<24) + (b[1]<<16) + (b[2]<<8) + b[3] ))x$(( (b[4]<<24) + (b[5]<<16) + (b[6]<<8) + b[7] ))"
}

link=$root/$bindir/honomitsu
if [ ! -L "$link" ]; then
  fail "$bindir/honomitsu is not a symbolic link"
else
  target=$(readlink "$link")
  case $target in /*) fail "$bindir/honomitsu points to the absolute path $target";; esac
  [ "$(readlink -m "$link")" = "$(readlink -m "$root/$programdir/honomitsu")" ] ||
    fail "$bindir/honomitsu points to $target, not to $programdir/honomitsu"
fi

real=$(readlink -f "$link")
if [ ! -f "$real" ] || [ ! -x "$real" ]; then
  fail "$bindir/honomitsu does not resolve to an executable"
fi
for help in readme.html readme-window.png honomitsu-window.so; do
  [ -f "$(dirname "$real")/$help" ] || fail "$help is not beside the program in $programdir"
done
# The help page and its picture in share/honomitsu; beside the program,
# relative links to them.
for help in readme.html readme-window.png; do
  [ -f "$root/$datadir/honomitsu/$help" ] && [ ! -L "$root/$datadir/honomitsu/$help" ] ||
    fail "$help is not a file in $datadir/honomitsu"
  beside=$(dirname "$real")/$help
  case $(readlink "$beside") in
    "") fail "$programdir/$help is not a link" ;;
    /*) fail "$programdir/$help points to the absolute path $(readlink "$beside")" ;;
  esac
  [ "$(readlink -f "$beside")" = "$(readlink -f "$root/$datadir/honomitsu/$help")" ] ||
    fail "$programdir/$help does not lead to $datadir/honomitsu/$help"
done
[ -f "$root/$datadir/bash-completion/completions/honomitsu" ] ||
  fail "no bash completion in $datadir/bash-completion/completions"

desktop=$root/$datadir/applications/$app_id.desktop
[ -f "$desktop" ] || fail "no menu entry $datadir/applications/$app_id.desktop"
[ -f "$root/$datadir/metainfo/$app_id.metainfo.xml" ] ||
  fail "no AppStream entry $datadir/metainfo/$app_id.metainfo.xml"
[ -f "$root/$datadir/doc/honomitsu/copyright" ] || fail "no licence in $datadir/doc/honomitsu"
ls "$root/$datadir/man/man1/honomitsu.1"* >/dev/null 2>&1 || fail "no manual page in $datadir/man/man1"
# The command line through the link, with no display at all.
[ "$(env -i "$link" --print A 2>&1)" = '<font color="#FF0000">A</font>' ] ||
  fail "the installed command line does not print: $(env -i "$link" --print A 2>&1)"

icons=$root/$datadir/icons/hicolor
for n in "${sizes[@]}"; do
  png=$icons/${n}x${n}/apps/$app_id.png
  if [ ! -f "$png" ]; then
    fail "no ${n}x${n} icon"
  elif [ "$(png_size "$png")" != "${n}x${n}" ]; then
    fail "the ${n}x${n} icon is $(png_size "$png") pixels"
  fi
done
svg=$icons/scalable/apps/$app_id.svg
grep -qs '<svg' "$svg" || fail "no scalable SVG icon"

# Started through the link, the program must come up and keep running until
# the timeout ends it (exit 124); any other end is a failure to start.
if [ -L "$link" ]; then
  QT_QPA_PLATFORM=offscreen timeout 3 "$link" >"$scratch/run.log" 2>&1
  rc=$?
  if [ "$rc" -ne 124 ]; then
    cat "$scratch/run.log"
    fail "the installed program ended with $rc within 3 s instead of running"
  fi
fi
exit $status
