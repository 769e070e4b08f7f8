#!/usr/bin/env bash
# Installs the pinned readers of the output formats (package.json and
# package-lock.json beside this script) into READERS with npm ci, the first
# time and whenever the lock changes; the tests find them in
# READERS/node_modules. Skips only where node or npm is missing.
#   install_readers.sh READERS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
readers=${1:?usage: install_readers.sh READERS}
for tool in node npm; do
  command -v "$tool" >/dev/null ||
    { echo "SKIPPED: $tool is not installed (scripts/setup installs nodejs and npm)"; exit 77; }
done
echo "readers: node $(node --version), npm $(npm --version)"
mkdir -p "$readers"
# The stamp is the lock of the last install that finished.
stamp=$readers/installed-lock.json
if [ -d "$readers/node_modules" ] && cmp -s "$here/package-lock.json" "$stamp"; then
  echo "readers: installed already, as the lock says"
  exit 0
fi
rm -f "$stamp"
cp "$here/package.json" "$here/package-lock.json" "$readers/"
cd "$readers"
npm ci --no-audit --no-fund
cp package-lock.json "$stamp"
