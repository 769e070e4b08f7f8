# Install layout of ホノミツ.
#
# The program sits in a folder of its own; its help page and the page's
# picture live in share/honomitsu, where Debian puts a program's data, and
# the program's folder holds relative links to them: the help command looks
# for readme.html in the program's own folder
# (QCoreApplication::applicationDirPath), and the browser finds the picture
# beside the link it was handed. bin/ holds only a relative link to the
# program. Relative links keep the tree relocatable under any prefix and
# DESTDIR.

include_guard(GLOBAL)

set(HONOMITSU_APP_ID "jp.honomitsu.HonoMitsu")
# lib/honomitsu under every prefix, not CMAKE_INSTALL_LIBDIR: with the prefix
# /usr on Debian that is lib/<multiarch triplet>, a folder for libraries
# other programs link to, and nothing here is one. A private program folder
# belongs in lib/<package>.
set(HONOMITSU_INSTALL_PROGRAMDIR "lib/honomitsu"
    CACHE STRING "Folder, relative to the prefix, that holds the program")
set(HONOMITSU_INSTALL_HELPDIR "${CMAKE_INSTALL_DATADIR}/honomitsu"
    CACHE STRING "Folder, relative to the prefix, that holds the help page and its picture")
# The sizes the hicolor theme gets, besides the scalable SVG.
set(HONOMITSU_ICON_SIZES 16 24 32 48 64 128 256)

set(_res "${PROJECT_SOURCE_DIR}/resources")

install(TARGETS honomitsu RUNTIME DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
# The window module, which the program loads from its own folder.
install(TARGETS honomitsu_window LIBRARY DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
# Full paths, as the installed program sees them, for the links and the
# manual page.
foreach(_dir PROGRAMDIR HELPDIR)
  if(IS_ABSOLUTE "${HONOMITSU_INSTALL_${_dir}}")
    set(HONOMITSU_FULL_${_dir} "${HONOMITSU_INSTALL_${_dir}}")
  else()
    set(HONOMITSU_FULL_${_dir} "${CMAKE_INSTALL_PREFIX}/${HONOMITSU_INSTALL_${_dir}}")
  endif()
endforeach()

# The manual page of the program and its command line, its FILES section
# written for this prefix.
configure_file("${PROJECT_SOURCE_DIR}/src/command_line/honomitsu.1"
               "${PROJECT_BINARY_DIR}/honomitsu.1" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/honomitsu.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The help page and the pictures it shows (the list resources/ links beside
# the program in the build tree), and a link to each in the program's folder.
get_directory_property(_help_files DIRECTORY "${_res}" DEFINITION honomitsu_help_files)
if(NOT _help_files)
  message(FATAL_ERROR "resources/CMakeLists.txt names no help files (honomitsu_help_files)")
endif()
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/install-links")
file(RELATIVE_PATH _help_from_program "${HONOMITSU_FULL_PROGRAMDIR}" "${HONOMITSU_FULL_HELPDIR}")
foreach(_file IN LISTS _help_files)
  install(FILES "${_res}/${_file}" DESTINATION "${HONOMITSU_INSTALL_HELPDIR}")
  file(REMOVE "${PROJECT_BINARY_DIR}/install-links/${_file}")
  file(CREATE_LINK "${_help_from_program}/${_file}" "${PROJECT_BINARY_DIR}/install-links/${_file}"
       SYMBOLIC)
  install(FILES "${PROJECT_BINARY_DIR}/install-links/${_file}"
          DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
endforeach()

# bin/honomitsu -> ../lib/honomitsu/honomitsu. Made once in the build tree and
# installed as a link; file(INSTALL) copies links as links.
file(RELATIVE_PATH _link_target "${CMAKE_INSTALL_FULL_BINDIR}" "${HONOMITSU_FULL_PROGRAMDIR}/honomitsu")
set(_link "${PROJECT_BINARY_DIR}/install-links/honomitsu")
file(CREATE_LINK "${_link_target}" "${_link}" SYMBOLIC)
install(FILES "${_link}" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Tab completion of the options in bash, where bash-completion looks.
install(FILES "${_res}/bash-completion/honomitsu"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")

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

# The licence in Debian's machine-readable copyright format, the file the
# Debian package carries too (tests/packaging/check_deb_package.sh checks it
# against LICENSE).
install(FILES "${PROJECT_SOURCE_DIR}/debian/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
