#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage, as a
# packager would from a clean clone: the files git knows of (the working
# tree's, so uncommitted changes are built too) are copied to a scratch
# folder, and the packages land in OUT_DIR. The checks of the package read
# them from there. The unit tests the package build would run are the suite's
# own, so the build leaves them out (the nocheck profile): only the program
# and its window module are compiled.
# Usage: build_deb.sh SOURCE_DIR OUT_DIR [TREE_NAME]
# TREE_NAME names the copied tree (default honomitsu), so that a second build
# can come from another path.
set -uo pipefail
source=$1 out=$2 tree_name=${3:-honomitsu}

for tool in dpkg-buildpackage dh git; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages dpkg-dev, debhelper, git)"
    exit 77
  fi
done
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIPPED: $source is not a git checkout; the package is built from the files git knows of"
  exit 77
fi

rm -rf "$out"
mkdir -p "$out/$tree_name" || exit 1
tree=$out/$tree_name
# Tracked and untracked files, not the ignored ones (build folders); a tracked
# file deleted in the working tree is left out.
(cd "$source" && git ls-files -z --cached --others --exclude-standard --deduplicate |
  while IFS= read -r -d '' file; do [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"; done |
  tar -cf - --null --no-recursion -T -) | tar -xf - -C "$tree" || { echo "FAIL: copying the source tree"; exit 1; }

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
if ! (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
      dpkg-buildpackage -us -uc --build-profiles=nocheck) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log"
  echo "FAIL: dpkg-buildpackage -us -uc (the whole log: $out/build.log)"
  exit 1
fi
rm -rf "$tree"
ls "$out"
