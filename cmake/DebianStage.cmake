# Run by cpack on the staged tree before it packs the .deb (CPACK_PRE_BUILD_SCRIPTS):
# finishes the tree the way debhelper would for a Debian package. Strips the
# sections a program does not need at run time (dh_strip), compresses the
# manual pages and the changelog with gzip -9n (dh_compress; -n keeps the
# archive free of time stamps), and adds the changelog, which belongs to the
# package only, not to a plain install.

# cpack runs it for every generator, the source archive's too: only a .deb is finished so.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${_root}")
  message(FATAL_ERROR "no staged tree at ${_root}")
endif()
set(_doc "${_root}/share/doc/${CPACK_PACKAGE_NAME}")

file(COPY_FILE "${CPACK_HONOMITSU_DEBIAN_DIR}/changelog" "${_doc}/changelog")

file(GLOB_RECURSE _files LIST_DIRECTORIES false "${_root}/*")
foreach(_file IN LISTS _files)
  if(IS_SYMLINK "${_file}")
    continue()
  endif()
  file(READ "${_file}" _magic LIMIT 4 HEX)
  if(_magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${_file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(_file MATCHES "/share/man/man[^/]+/[^/]+\\.[0-9][^/.]*$" OR _file STREQUAL "${_doc}/changelog")
    execute_process(COMMAND gzip -9nf "${_file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
