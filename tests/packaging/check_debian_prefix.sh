#!/usr/bin/env bash
# A packager's configure: dh_auto_configure passes the prefix /usr, and on
# Debian GNUInstallDirs then makes the library folder lib/<multiarch
# triplet>. The program's folder must stay lib/honomitsu, as the README's
# layout says, and the lintian overrides made for the package must name the
# files there, or lintian finds them mismatched. Configures only.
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

overrides=$scratch/build/debian/lintian-overrides
[ -f "$overrides" ] || { echo "FAIL: no lintian overrides made in $overrides"; exit 1; }
# Each override names a file beside the program: readme.html and its picture.
paths=$(grep -v '^#' "$overrides" | sed -n 's/.*\[\(.*\)\]$/\1/p')
[ "$(wc -l <<<"$paths")" -eq 2 ] || fail "expected two overrides with a path, have: $paths"
for file in readme.html readme-window.png; do
  grep -qx "usr/lib/honomitsu/$file" <<<"$paths" || fail "no override names usr/lib/honomitsu/$file: $paths"
done
exit $status
