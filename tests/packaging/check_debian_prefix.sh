#!/usr/bin/env bash
# A packager's configure: dh_auto_configure passes the prefix /usr, and on
# Debian GNUInstallDirs then makes the library folder lib/<multiarch
# triplet>. The program's folder must stay lib/honomitsu, as the README's
# layout says, the help page goes to share/honomitsu, and the manual page
# names the folders of that prefix. Configures only.
# Usage: check_debian_prefix.sh SOURCE_DIR
set -uo pipefail
source=$1
status=0
fail() { echo "FAIL: $*"; status=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$source" -B "$scratch/build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr \
     -DHONOMITSU_BUILD_TESTS=OFF -DHONOMITSU_BUILD_BENCH=OFF >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  echo "FAIL: configuring with the prefix /usr"
  exit 1
fi
cache() { sed -n "s/^$1:[A-Z]*=//p" "$scratch/build/CMakeCache.txt"; }
echo "libdir: $(cache CMAKE_INSTALL_LIBDIR)"
[ "$(cache HONOMITSU_INSTALL_PROGRAMDIR)" = lib/honomitsu ] ||
  fail "the program's folder is '$(cache HONOMITSU_INSTALL_PROGRAMDIR)', not lib/honomitsu"

[ "$(cache HONOMITSU_INSTALL_HELPDIR)" = share/honomitsu ] ||
  fail "the help page's folder is '$(cache HONOMITSU_INSTALL_HELPDIR)', not share/honomitsu"

page=$scratch/build/honomitsu.1
[ -f "$page" ] || { echo "FAIL: no manual page made in $page"; exit 1; }
! grep -n '@[A-Z_]*@' "$page" || fail "the manual page keeps placeholders"
for path in /usr/lib/honomitsu/honomitsu /usr/bin/honomitsu /usr/share/honomitsu/readme.html \
            /usr/lib/honomitsu/readme.html; do
  grep -qF -- "${path//-/\\-}" "$page" || fail "the manual page does not name $path"
done
exit $status
