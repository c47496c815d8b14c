# seq_library(<target> [EXCLUDE <file>...] [PUBLIC <dep>...] [PRIVATE <dep>...])
#
# One static library per source folder, named in the caller's CMakeLists.txt.
# Its headers are included as "<folder>/Name.h", and they are reachable only
# by the library itself and by what links it: no target has the source root on
# its include path. Each library gets a folder of its own in the build tree,
# include/<target>/, holding one link, <folder> -> the source folder, and that
# folder is the library's public include directory. A header of a library that
# a target does not link, directly or through its public dependencies, is then
# not found, so a wrong include fails to compile (tests/layers/ proves it for
# every forbidden edge).
function(seq_library target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_excluded})
  endforeach()
  add_library(${target} STATIC ${_sources})
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${_root})
  if(NOT EXISTS ${_root}/${_folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${_root}/${_folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${_root})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# The public include directory of a seq_library, for a target that compiles
# a source of that folder itself instead of linking the library.
function(seq_library_include_dir out target)
  set(${out} ${CMAKE_BINARY_DIR}/include/${target} PARENT_SCOPE)
endfunction()
