# Compiles SOURCES (|-separated) with CLANG under the project's warnings,
# as errors, as CI builds them (CI=true: -Werror) and as scripts/fuzz builds
# them (Clang): only the syntax, no code. The project's own folders are
# included as they are, every other as a system folder, as CMake does.
# Fails on any message of the compiler. Run by CTest with CLANG, SOURCES,
# INCLUDES, DEFINES, OPTIONS and IMPLICIT_INCLUDES (the compiler's own
# folders, left out as CMake leaves them out; |-separated), SOURCE_DIR and
# BINARY_DIR.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" defines "${DEFINES}")
string(REPLACE "|" ";" options "${OPTIONS}")
string(REPLACE "|" ";" implicit_includes "${IMPLICIT_INCLUDES}")

set(arguments -fsyntax-only -std=c++20 -fPIC -Werror ${options})
foreach(define IN LISTS defines)
  list(APPEND arguments "-D${define}")
endforeach()
foreach(dir IN LISTS includes)
  if(dir IN_LIST implicit_includes)
    continue()
  endif()
  cmake_path(IS_PREFIX SOURCE_DIR "${dir}" NORMALIZE in_source)
  cmake_path(IS_PREFIX BINARY_DIR "${dir}" NORMALIZE in_build)
  if(in_source OR in_build)
    list(APPEND arguments "-I${dir}")
  else()
    list(APPEND arguments -isystem "${dir}")
  endif()
endforeach()

set(failed "")
foreach(source IN LISTS sources)
  execute_process(COMMAND ${CLANG} ${arguments} ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    string(APPEND failed "${source}:\n${output}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "Clang's warnings, as errors:\n${failed}")
endif()
