# Run by cpack on the finished .deb (CPACK_POST_BUILD_SCRIPTS). CPack gives a
# package postinst and postrm scripts that only call ldconfig as soon as it
# holds a shared object anywhere under /usr/lib, even a private module in
# lib/honomitsu that only this program loads. Debian runs ldconfig through
# dpkg's triggers, and never for a private folder (lintian:
# maintscript-calls-ldconfig), so such scripts are taken out again. Scripts
# that do anything else stay.
#
# The package is then rebuilt with dpkg-deb, as a Debian build makes it: its
# members in name order, owned by root, and no member dated later than the
# release (SOURCE_DATE_EPOCH, cmake/SourceDate.cmake), so the same commit
# gives the same .deb.

find_program(_dpkg_deb dpkg-deb)
foreach(_deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _deb MATCHES "\\.deb$")
    continue()
  endif()
  if(NOT _dpkg_deb)
    message(WARNING "dpkg-deb is not installed: ${_deb} keeps CPack's ldconfig scripts")
    return()
  endif()
  set(_tree "${CPACK_TOPLEVEL_DIRECTORY}/repack")
  file(REMOVE_RECURSE "${_tree}")
  execute_process(COMMAND "${_dpkg_deb}" --raw-extract "${_deb}" "${_tree}" COMMAND_ERROR_IS_FATAL ANY)
  foreach(_script postinst postrm)
    set(_path "${_tree}/DEBIAN/${_script}")
    if(NOT EXISTS "${_path}")
      continue()
    endif()
    file(READ "${_path}" _text)
    string(REGEX REPLACE "(^|\n)[ \t]*(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi)[ \t]*" "\\1" _rest "${_text}")
    string(STRIP "${_rest}" _rest)
    if(_rest STREQUAL "")
      file(REMOVE "${_path}")
    endif()
  endforeach()
  set(_date)
  if(CPACK_HONOMITSU_SOURCE_DATE_EPOCH)
    set(_date SOURCE_DATE_EPOCH=${CPACK_HONOMITSU_SOURCE_DATE_EPOCH})
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${_date}
                          "${_dpkg_deb}" --root-owner-group --build "${_tree}" "${_deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${_tree}")
endforeach()
