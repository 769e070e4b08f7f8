# Install layout of ホノミツ.
#
# The program sits in a folder of its own, with its help page beside it: the
# help command looks for readme.html in the program's own folder
# (QCoreApplication::applicationDirPath), so the two must stay together.
# bin/ holds only a relative link to the program, which keeps the tree
# relocatable under any prefix and DESTDIR.

include_guard(GLOBAL)

set(HONOMITSU_APP_ID "jp.honomitsu.HonoMitsu")
# lib/honomitsu under every prefix, not CMAKE_INSTALL_LIBDIR: with the prefix
# /usr on Debian that is lib/<multiarch triplet>, a folder for libraries
# other programs link to, and nothing here is one. A private program folder
# belongs in lib/<package>.
set(HONOMITSU_INSTALL_PROGRAMDIR "lib/honomitsu"
    CACHE STRING "Folder, relative to the prefix, that holds the program and its help page")
# The sizes the hicolor theme gets, besides the scalable SVG.
set(HONOMITSU_ICON_SIZES 16 24 32 48 64 128 256)

set(_res "${PROJECT_SOURCE_DIR}/resources")

install(TARGETS honomitsu RUNTIME DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
# The window module, which the program loads from its own folder.
install(TARGETS honomitsu_window LIBRARY DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
# The manual page of the program and its command line.
install(FILES "${PROJECT_SOURCE_DIR}/src/command_line/honomitsu.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The help page and the pictures it shows: the list resources/ copies beside
# the program in the build tree.
get_directory_property(_help_files DIRECTORY "${_res}" DEFINITION honomitsu_help_files)
if(NOT _help_files)
  message(FATAL_ERROR "resources/CMakeLists.txt names no help files (honomitsu_help_files)")
endif()
list(TRANSFORM _help_files PREPEND "${_res}/")
install(FILES ${_help_files} DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")

# bin/honomitsu -> ../lib/honomitsu/honomitsu. Made once in the build tree and
# installed as a link; file(INSTALL) copies links as links.
if(IS_ABSOLUTE "${HONOMITSU_INSTALL_PROGRAMDIR}")
  set(_program "${HONOMITSU_INSTALL_PROGRAMDIR}/honomitsu")
else()
  set(_program "${CMAKE_INSTALL_PREFIX}/${HONOMITSU_INSTALL_PROGRAMDIR}/honomitsu")
endif()
file(RELATIVE_PATH _link_target "${CMAKE_INSTALL_FULL_BINDIR}" "${_program}")
set(_link "${PROJECT_BINARY_DIR}/install-links/honomitsu")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/install-links")
file(CREATE_LINK "${_link_target}" "${_link}" SYMBOLIC)
install(FILES "${_link}" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES "${_res}/${HONOMITSU_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_res}/${HONOMITSU_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# PNGs rendered from the SVG by scripts/render-icons, and the SVG itself.
set(_hicolor "${_res}/icons/hicolor")
foreach(_size IN LISTS HONOMITSU_ICON_SIZES)
  install(FILES "${_hicolor}/${_size}x${_size}/apps/${HONOMITSU_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
install(FILES "${_res}/icons/honomitsu.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${HONOMITSU_APP_ID}.svg")

# The licence as Debian's machine-readable copyright file, made from LICENSE:
# its copyright line and, indented, the permission text (MIT is "Expat" there).
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" _license_lines ENCODING UTF-8)
list(FILTER _license_lines EXCLUDE REGEX "^MIT License$")
set(_holders "")
set(_license_text "")
foreach(_line IN LISTS _license_lines)
  if(_line MATCHES "^Copyright \\(c\\) (.+)$")
    set(_holders "${CMAKE_MATCH_1}")
  elseif(_line STREQUAL "")
    if(_license_text)
      string(APPEND _license_text " .\n")
    endif()
  else()
    string(APPEND _license_text " ${_line}\n")
  endif()
endforeach()
if(NOT _holders)
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\"")
endif()
file(WRITE "${PROJECT_BINARY_DIR}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${_holders}\n"
  "License: Expat\n"
  "${_license_text}")
install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
