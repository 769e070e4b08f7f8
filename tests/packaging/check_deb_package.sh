#!/usr/bin/env bash
# Builds the .deb with CPack into a scratch folder and checks what dpkg would
# see: the control fields, the run-time dependencies, the file layout, a menu
# entry that still validates once unpacked, the changelog of this version, a
# program built with Debian's hardening, dates that do not depend on when it
# was built, and what lintian says.
# Usage: check_deb_package.sh BUILD_DIR VERSION APP_ID PROGRAMDIR HARDENING(ON|OFF) [SOURCE_DATE_EPOCH]
set -uo pipefail
build=$1 version=$2 app_id=$3 programdir=$4 hardening=$5 release_date=${6:-}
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
for f in Maintainer Section Description Architecture; do
  [ -n "$(field "$f")" ] || fail "no $f field"
done
# What apt show prints: the window's way of writing the version, in quotes,
# exactly as cmake/Packaging.cmake words it (CPack must not split the text
# into a list at its quote marks, which leaves semicolons in their place).
IFS=. read -r major minor patch <<<"$version"
window_version="$major.$minor$patch"
description=$(field Description)
for phrase in "this version, $version, as" "\"$window_version\": the program's own way"; do
  grep -qF -- "$phrase" <<<"$description" ||
    fail "the Description lacks '$phrase': $(tail -n 3 <<<"$description" | tr '\n' ' ')"
done

# Names of the packages in a Depends-style list, without versions.
names() { tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/^ *//' -e 's/ *$//' -e '/^$/d'; }
depends=$(field Depends | names)
# qt6-translations-l10n: without it Qt's colour and save dialogs speak English.
required=(libqt6widgets6 libqt6gui6 libqt6core6 libicu72 qt6-qpa-plugins qt6-translations-l10n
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
expect "./usr/share/doc/honomitsu/changelog.gz"
expect "./usr/$programdir/honomitsu"
expect "./usr/$programdir/honomitsu-window.so"
expect "./usr/share/bash-completion/completions/honomitsu"
# The help page where Debian puts a program's data, and links to it where
# the program looks: lintian then has nothing to be told.
for help in readme.html readme-window.png; do
  expect "./usr/share/honomitsu/$help"
  expect "./usr/$programdir/$help -> $(realpath -m --relative-to="/usr/$programdir" "/usr/share/honomitsu")/$help"
done
! grep -q 'usr/share/lintian/overrides' <<<"$listing" || fail "the package carries lintian overrides"

dpkg-deb -x "$deb" "$scratch/root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" ||
    fail "the packaged menu entry does not validate"
fi

doc=$scratch/root/usr/share/doc/honomitsu
# The manual page names every file the program writes besides the documents.
zcat "$scratch/root/usr/share/man/man1/honomitsu.1.gz" 2>/dev/null | grep -qF 'honomitsu\-preview/preview\-*.html' ||
  fail "the manual page's FILES does not name the preview pages"
if [ -f "$doc/changelog.gz" ]; then
  newest=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>&1)
  [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', the package is $version"
fi
head -n 1 "$doc/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"

# Stripped as dh_strip strips: no compiler notes left in the program.
program=$scratch/root/usr/$programdir/honomitsu
if readelf -SW "$program" | grep -qE ' \.comment | \.note '; then
  fail "the program keeps its .comment or .note section"
fi

# Debian's hardening, read off the packaged program: bound at start-up
# (BIND_NOW), a read-only relocation table (GNU_RELRO), position-independent,
# the stack protector, and libc calls fortified to their checking *_chk forms.
# A build without it (the sanitizer build) is not one to ship.
if [ "$hardening" != ON ]; then
  echo "NOTE: built without HONOMITSU_HARDENING; the hardening checks do not apply"
else
  dynamic=$(readelf -dW "$program" 2>&1)
  grep -qE '\(FLAGS\) +BIND_NOW' <<<"$dynamic" || fail "the program lacks FLAGS BIND_NOW"
  grep -qE '\(FLAGS_1\) +Flags:.* NOW' <<<"$dynamic" || fail "the program lacks FLAGS_1 NOW"
  grep -qE '\(FLAGS_1\) +Flags:.* PIE' <<<"$dynamic" || fail "the program is not position-independent"
  readelf -lW "$program" | grep -qw GNU_RELRO || fail "the program has no GNU_RELRO segment"
  symbols=$(readelf --dyn-syms -W "$program" | awk '{ print $8 }' | sed 's/@.*//')
  grep -qx '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
  fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$symbols" | grep -vx '__stack_chk_fail')
  [ -n "$fortified" ] || fail "the program calls no fortified (_chk) libc function"
fi

# The same commit makes the same package: rcc dates the window's icons by the
# release, not by when the files were checked out (its dates are big-endian
# milliseconds in the module's resource data), and no member of the .deb, nor
# the .deb itself, is dated later than the release.
if [ -z "$release_date" ]; then
  echo "NOTE: configured without a release date (SOURCE_DATE_EPOCH); the date checks do not apply"
else
  python3 - "$release_date" "$scratch/root/usr/$programdir/honomitsu-window.so" "$deb" <<'EOF' || status=1
import io, subprocess, sys, tarfile
release, module, deb = int(sys.argv[1]), sys.argv[2], sys.argv[3]
if open(module, "rb").read().count((release * 1000).to_bytes(8, "big")) == 0:
    print("FAIL: no resource in honomitsu-window.so is dated by the release (%d)" % release)
    sys.exit(1)
late = []
for part in ("--ctrl-tarfile", "--fsys-tarfile"):
    tar = subprocess.run(["dpkg-deb", part, deb], stdout=subprocess.PIPE, check=True).stdout
    late += [m.name for m in tarfile.open(fileobj=io.BytesIO(tar)) if m.mtime > release]
# The ar container's members: a 60-byte header each, its date at bytes 16-27.
data, at = open(deb, "rb").read(), 8
while at + 60 <= len(data):
    name, mtime, size = data[at:at + 16], int(data[at + 16:at + 28]), int(data[at + 48:at + 58])
    if mtime > release:
        late.append(name.decode().strip())
    at += 60 + size + size % 2
if late:
    print("FAIL: dated after the release: " + " ".join(late[:5]))
    sys.exit(1)
EOF
fi

if ! command -v lintian >/dev/null; then
  [ "$status" -ne 0 ] && exit "$status"
  echo "SKIPPED: lintian is not installed (Debian package lintian)"
  exit 77
fi
# lintian leaves a temporary file behind on every run (mldbm-elf-*): in the
# scratch folder, the trap takes it away.
export TMPDIR=$scratch
lintian --fail-on error,warning --display-info "$deb" 2>&1 |
  grep -v 'running with root privileges is not recommended'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found errors or warnings in the package"

# Each override in the package still matches a hint (lintian reports one that
# matches nothing only as information), and lintian shows each with its
# reason: the comment lines straight above an override are its N: lines, and
# an override without one of its own is shown bare.
shown=$(lintian --pedantic --display-info --show-overrides "$deb" 2>&1 | grep -v 'running with root privileges')
grep -E '(unused|mismatched)-override' <<<"$shown" | while read -r line; do
  echo "FAIL: lintian: $line"
done | grep . && status=1
bare=$(awk '/^O: / && previous !~ /^N: / { print } { previous = $0 }' <<<"$shown")
[ -z "$bare" ] || fail "overrides without a reason of their own: ${bare//$'\n'/ | }"
exit $status
