# Install rules and the Debian package (cpack -G DEB) of ホノミツ.

include("${CMAKE_CURRENT_LIST_DIR}/Install.cmake")

set(HONOMITSU_MAINTAINER
    "HONO Mitsu maintainers <maintainers@users.noreply.c-seed-496c68c8.example>")

set(CPACK_PACKAGE_NAME "honomitsu")
set(CPACK_PACKAGE_VENDOR "The HONO Mitsu developers")
set(CPACK_PACKAGE_CONTACT "${HONOMITSU_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gradient-coloured HTML text maker (Japanese interface)")
# Debian's long description: lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "ホノミツ (HONO Mitsu) turns a line of text into HTML in which every"
  "character has its own colour, running in equal steps from a start colour"
  "to an end colour. Bold, italic, underline, strike-through, a font size, a"
  "background and a link can be added; the markup goes to the clipboard, into"
  "a Shift_JIS HTML document or into the web browser. The interface is in"
  "Japanese."
  "."
  "Its window and version box show this version, ${PROJECT_VERSION}, as"
  "\"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}\": the program's own way of writing major ${PROJECT_VERSION_MAJOR}, minor ${PROJECT_VERSION_MINOR}"
  "and revision ${PROJECT_VERSION_PATCH}.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "TGZ")
# Regular expressions, written once escaped: CPACK_VERBATIM_VARIABLES below
# keeps each backslash as it is.
set(CPACK_SOURCE_IGNORE_FILES "/\\.git" "/build[^/]*/" "/\\.cache/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HONOMITSU_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# What the program needs but links to nothing of: the Qt platform plugins
# (xcb), Qt's own translations (the colour and save dialogs are Qt's, and
# speak Japanese only with qtbase_ja.qm), the fonts that stand in for the MS
# faces it asks for, and xdg-open, which opens the preview and the help page
# in the browser.
set(_runtime_depends
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho, xdg-utils")
find_program(HONOMITSU_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HONOMITSU_DPKG_SHLIBDEPS)
  # dpkg-shlibdeps reads the libraries off the binary (Qt, ICU, libstdc++).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_runtime_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libicu72, libacl1, libattr1, ${_runtime_depends}")
endif()
# The Wayland platform plugin; X11 (xcb) comes with qt6-qpa-plugins.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# Debian's finishing touches on the staged tree: stripping, gzip, changelog
# (cmake/DebianStage.cmake).
set(CPACK_HONOMITSU_DEBIAN_DIR "${PROJECT_SOURCE_DIR}/resources/debian")
# The .deb installs under /usr, CPack's own prefix for it (not set here: the
# source archive would take it too and put its tree under usr/).
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianStage.cmake")
# And on the package: no ldconfig scripts for a private module, and rebuilt
# by dpkg-deb with the release's date (cmake/DebianRepack.cmake).
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianRepack.cmake")
set(CPACK_HONOMITSU_SOURCE_DATE_EPOCH "${HONOMITSU_SOURCE_DATE_EPOCH}")

# CPack writes these variables into CPackConfig.cmake as they are, and a
# quote mark in the Description would end its string there; verbatim, CPack
# escapes them.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
