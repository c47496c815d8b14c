# cmake -DCOMPILER=<c++> -DSTANDARD=17 -DHEADER=batch/Plan.h
#       -DFLAGS=<folder>/<library>-<kind>.rsp -DEXPECT=compiles|refused -P probe.cmake
#
# Compiles (syntax only) a file that includes HEADER, with the include
# directories (and definitions) in the response file FLAGS: <library>-own.rsp
# is what the library's own sources are compiled with, <library>-usage.rsp what
# a target that links it gets. EXPECT=compiles wants it to compile;
# EXPECT=refused wants the compiler to refuse it because HEADER itself is not
# found, and for no other reason.
foreach(_var COMPILER STANDARD HEADER FLAGS EXPECT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "probe.cmake: ${_var} not set")
  endif()
endforeach()

get_filename_component(_work ${FLAGS} DIRECTORY)
get_filename_component(_flags ${FLAGS} NAME_WE)
string(REGEX REPLACE "-[a-z]+$" "" _library ${_flags})
string(MAKE_C_IDENTIFIER "${HEADER}" _stem)
# Named after the test, so that tests running side by side never share one.
set(_source ${_work}/probe-${_flags}-${_stem}.cpp)
file(WRITE ${_source} "#include \"${HEADER}\"\n")
execute_process(
  COMMAND ${COMPILER} -std=c++${STANDARD} -fPIC -fsyntax-only @${FLAGS} ${_source}
  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
file(REMOVE ${_source})

if(EXPECT STREQUAL "compiles")
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${HEADER} does not compile for a target that links ${_library}:\n"
                        "${_output}")
  endif()
  message(STATUS "${HEADER} compiles for a target that links ${_library}")
elseif(EXPECT STREQUAL "refused")
  if(_result EQUAL 0)
    message(FATAL_ERROR "${_library} reaches ${HEADER}: an edge the layers forbid")
  endif()
  # The first error must be the probe's own include: the header is not there
  # (in GCC's words, or clang's).
  string(FIND "${_output}" "error:" _first)
  string(SUBSTRING "${_output}" ${_first} -1 _error)
  string(REPLACE "." "\\." _pattern "${HEADER}")
  if(NOT _error MATCHES
     "^error: ('${_pattern}' file not found|${_pattern}: No such file or directory)")
    message(FATAL_ERROR "expected ${HEADER} not to be found from ${_library}; "
                        "the compiler said:\n${_output}")
  endif()
  message(STATUS "${_library} cannot reach ${HEADER}: No such file or directory")
else()
  message(FATAL_ERROR "probe.cmake: EXPECT is compiles or refused, not ${EXPECT}")
endif()
