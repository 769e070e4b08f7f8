# Debian's hardening flags, as dpkg-buildflags gives them with every hardening
# feature on: fortified libc calls, the strong stack protector, format checks,
# a read-only relocation table bound at start-up (relro, bindnow) and a
# position-independent executable. The release build and the .deb made from it
# use them, as a Debian package build would.
#
# Off by default in the sanitizer, fuzzing and Debug builds: _FORTIFY_SOURCE
# needs an optimising build, and AddressSanitizer does its own checking of
# those calls.

include_guard(GLOBAL)

if(HONOMITSU_SANITIZE OR HONOMITSU_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_hardening_default OFF)
else()
  set(_hardening_default ON)
endif()
option(HONOMITSU_HARDENING
       "Build with Debian's hardening flags from dpkg-buildflags (needs an optimising build)"
       ${_hardening_default})
if(NOT HONOMITSU_HARDENING)
  return()
endif()

find_program(HONOMITSU_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT HONOMITSU_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "HONOMITSU_HARDENING needs dpkg-buildflags (Debian package dpkg-dev); "
                      "install it or configure with -DHONOMITSU_HARDENING=OFF")
endif()

# Run in the source folder, so that its -ffile-prefix-map makes the paths in
# the binary relative to the source tree, as in a Debian build.
function(_honomitsu_buildflags variable out)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "${HONOMITSU_DPKG_BUILDFLAGS}" --get ${variable}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(_flags UNIX_COMMAND "${_flags}")
  # The build type chooses optimisation and debug information.
  list(FILTER _flags EXCLUDE REGEX "^-(O|g)")
  set(${out} "${_flags}" PARENT_SCOPE)
endfunction()

_honomitsu_buildflags(CPPFLAGS _cppflags)
_honomitsu_buildflags(CXXFLAGS _cxxflags)
_honomitsu_buildflags(LDFLAGS _ldflags)
add_compile_options(${_cppflags} ${_cxxflags})
add_link_options(${_ldflags})
string(JOIN " " _all ${_cppflags} ${_cxxflags} ${_ldflags})
message(STATUS "Hardening: ${_all}")

# PIE: Debian's compiler makes one by default; CMake is told too, so that no
# target falls back to a fixed-address executable.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
