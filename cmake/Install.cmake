# Install layout of ホノミツ.
#
# The program sits in a folder of its own, with its help page beside it: the
# help command looks for readme.html in the program's own folder
# (QCoreApplication::applicationDirPath), so the two must stay together.
# bin/ holds only a relative link to the program, which keeps the tree
# relocatable under any prefix and DESTDIR.

include_guard(GLOBAL)

set(HONOMITSU_APP_ID "jp.honomitsu.HonoMitsu")
set(HONOMITSU_INSTALL_PROGRAMDIR "${CMAKE_INSTALL_LIBDIR}/honomitsu"
    CACHE STRING "Folder, relative to the prefix, that holds the program and its help page")
# The sizes the hicolor theme gets, besides the scalable SVG.
set(HONOMITSU_ICON_SIZES 16 24 32 48 64 128 256)

set(_res "${PROJECT_SOURCE_DIR}/resources")

if(TARGET honomitsu)
  install(TARGETS honomitsu RUNTIME DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
endif()

# The help page and the pictures it shows.
set(_help_files "${_res}/readme.html" "${_res}/readme-window.png")
foreach(_file IN LISTS _help_files)
  if(EXISTS "${_file}")
    install(FILES "${_file}" DESTINATION "${HONOMITSU_INSTALL_PROGRAMDIR}")
  endif()
endforeach()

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

set(_hicolor "${_res}/icons/hicolor")
if(EXISTS "${_hicolor}/scalable/apps/${HONOMITSU_APP_ID}.svg")
  foreach(_size IN LISTS HONOMITSU_ICON_SIZES)
    install(FILES "${_hicolor}/${_size}x${_size}/apps/${HONOMITSU_APP_ID}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
  endforeach()
  install(FILES "${_hicolor}/scalable/apps/${HONOMITSU_APP_ID}.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endif()

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
        RENAME copyright)
