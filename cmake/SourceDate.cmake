# The date the release carries, as SOURCE_DATE_EPOCH (seconds since 1970),
# for the tools that would otherwise write the time of the build into what
# they make: rcc dates each resource file by it. With it the same commit
# builds the same program wherever and whenever it is built. A
# SOURCE_DATE_EPOCH in the environment of the configure step wins, as
# dpkg-buildpackage sets it (from the same changelog); otherwise it is the
# date of the newest entry in debian/changelog.

include_guard(GLOBAL)

set(_changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_changelog}")

set(HONOMITSU_SOURCE_DATE_EPOCH "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(HONOMITSU_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_program(HONOMITSU_DPKG_PARSECHANGELOG dpkg-parsechangelog)
  if(HONOMITSU_DPKG_PARSECHANGELOG)
    execute_process(
      COMMAND "${HONOMITSU_DPKG_PARSECHANGELOG}" -l "${_changelog}" -S Timestamp
      OUTPUT_VARIABLE HONOMITSU_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_VARIABLE _error RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "dpkg-parsechangelog cannot read ${_changelog}: ${_error}")
    endif()
  endif()
endif()
if(NOT HONOMITSU_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "No release date (dpkg-parsechangelog, Debian package dpkg-dev, is missing): "
                 "the resources and the package carry the build's own times")
  set(HONOMITSU_SOURCE_DATE_EPOCH "")
endif()
