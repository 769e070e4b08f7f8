#!/usr/bin/env bash
# The same source makes the same packages: builds them a second time from
# another copy of the tree, at another path, under another umask and time
# zone, and the binary and -dbgsym packages must be byte for byte the ones in
# DEB_DIR (build_deb.sh). When they differ, the files that differ are named.
# Usage: check_deb_reproducible.sh SOURCE_DIR DEB_DIR
set -uo pipefail
here=$(dirname "$0")
source=$1 first=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(umask 027 && TZ=Asia/Tokyo "$here/build_deb.sh" "$source" "$scratch/second/deep/er" other-tree) \
  >"$scratch/build.log" 2>&1
result=$?
if [ "$result" -ne 0 ]; then
  cat "$scratch/build.log"
  exit "$result"
fi

# What a package holds: each file's checksum (control files too), and the
# listing with owners, modes and dates.
describe() {
  dpkg-deb -R "$1" "$2"
  (cd "$2" && find . -type f -exec sha256sum {} + | sort -k 2) >"$2.sums"
  dpkg-deb -c "$1" >"$2.list"
}

debs=("$first"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no packages in $first"; exit 1; }
for deb in "${debs[@]}"; do
  name=$(basename "$deb")
  again=$scratch/second/deep/er/$name
  if [ ! -f "$again" ]; then
    fail "the second build made no $name"
  elif ! cmp -s "$deb" "$again"; then
    fail "$name differs between the two builds"
    describe "$deb" "$scratch/one"
    describe "$again" "$scratch/two"
    diff "$scratch/one.sums" "$scratch/two.sums" | sed -n 's/^[<>] [0-9a-f]* *//p' | sort -u |
      sed 's/^/  differs: /'
    diff "$scratch/one.list" "$scratch/two.list" | head -n 10
    rm -rf "$scratch/one" "$scratch/two"
  fi
done
exit $status
