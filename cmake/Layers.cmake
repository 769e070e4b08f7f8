# Each library shows its users its own headers only. A library's include
# root in the build tree holds one folder, a link to its source folder, so a
# header is still written "folder/file.h" and a target sees exactly the
# folders of the libraries it links: an include across the layers fails to
# compile instead of waiting for a review.

include_guard(GLOBAL)

# honomitsu_export_headers(<target> <folder> [<header>...])
#   <target>'s own sources and its users see src/<folder> as <folder>/...;
#   with headers named, they see only those headers of it.
function(honomitsu_export_headers target folder)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  if(ARGN)
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS ARGN)
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
