#!/usr/bin/env bash
# Builds the .deb with CPack into a scratch folder and checks what dpkg would
# see: the control fields, the run-time dependencies, the file layout, and a
# menu entry that still validates once unpacked.
# Usage: check_deb_package.sh BUILD_DIR VERSION APP_ID PROGRAMDIR
set -uo pipefail
build=$1 version=$2 app_id=$3 programdir=$4
status=0
fail() { echo "FAIL: $*"; status=1; }

for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack made ${#debs[@]} packages"; ls -l "$scratch/out"; exit 1
fi
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = honomitsu ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
for f in Maintainer Section Homepage Description Architecture; do
  [ -n "$(field "$f")" ] || fail "no $f field"
done

# Names of the packages in a Depends-style list, without versions.
names() { tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/^ *//' -e 's/ *$//' -e '/^$/d'; }
depends=$(field Depends | names)
required=(libqt6widgets6 libqt6gui6 libqt6core6 libicu72 qt6-qpa-plugins
          fonts-ipafont-gothic fonts-ipafont-mincho xdg-utils)
for p in "${required[@]}"; do
  grep -qx "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
done
field Recommends | names | grep -qx qt6-wayland || fail "Recommends lacks qt6-wayland"

listing=$(dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
expect() { grep -qxF "$1" <<<"$listing" || fail "the package lacks $1"; }
expect "./usr/bin/honomitsu -> ../$programdir/honomitsu"
expect "./usr/share/applications/$app_id.desktop"
expect "./usr/share/metainfo/$app_id.metainfo.xml"
expect "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
expect "./usr/share/icons/hicolor/256x256/apps/$app_id.png"
expect "./usr/share/doc/honomitsu/copyright"
expect "./usr/$programdir/honomitsu"
expect "./usr/$programdir/readme.html"
expect "./usr/$programdir/readme-window.png"

dpkg-deb -x "$deb" "$scratch/root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" ||
    fail "the packaged menu entry does not validate"
fi
exit $status
