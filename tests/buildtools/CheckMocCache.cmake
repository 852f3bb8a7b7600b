# moc-cache against Qt's moc on a small header, with two build folders that
# share one cache:
#   - the output is moc's own, and the compiler's include folders are left out;
#   - a second run, and the other build folder, take the output from the cache;
#   - a change in an included file runs moc again;
#   - CCACHE_DISABLE runs moc;
#   - a failed run or one with a message from moc keeps nothing.
# Run by CTest with TOOL, MOC, QT_INCLUDE, SYSTEM_INCLUDES (|-separated) and
# WORK set.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" system_includes "${SYSTEM_INCLUDES}")
set(w ${WORK})
file(REMOVE_RECURSE ${w})
file(MAKE_DIRECTORY ${w}/src ${w}/build ${w}/build2 ${w}/reference)

# One copy of the tool per build folder, each with its settings beside it.
foreach(n IN ITEMS "" 2)
  file(COPY ${TOOL} DESTINATION ${w}/bin${n})
  set(conf "moc=${MOC}\nsource=${w}/src\nbuild=${w}/build${n}\ncache=${w}/cache\n")
  foreach(dir IN LISTS system_includes)
    string(APPEND conf "drop-include=${dir}\n")
  endforeach()
  file(WRITE ${w}/bin${n}/moc-cache.conf "${conf}")
endforeach()
get_filename_component(tool_name ${TOOL} NAME)

file(WRITE ${w}/src/Signals.h "#define WIDGET_SIGNALS void ready();\n")
file(WRITE ${w}/src/Widget.h [[
#pragma once
#include <QObject>
#include "Signals.h"
class Widget : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    WIDGET_SIGNALS
};
]])
file(WRITE ${w}/src/Broken.h "#include <QObject>\nclass Broken : public QObject { Q_OBJECT Q_PROPERTY(int) };\n")
file(WRITE ${w}/src/Plain.h "class Plain {};\n")

function(fail what)
  message(FATAL_ERROR "moc-cache: ${what}")
endfunction()

# moc's arguments as automoc gives them, the compiler's folders included.
function(moc_args out_var build header)
  set(args -I${w}/src -I${QT_INCLUDE}/QtCore -I${QT_INCLUDE})
  foreach(dir IN LISTS system_includes)
    list(APPEND args -I${dir})
  endforeach()
  get_filename_component(base ${header} NAME_WE)
  list(APPEND args --output-dep-file -o ${build}/moc_${base}.cpp ${w}/src/${header})
  set(${out_var} ${args} PARENT_SCOPE)
endfunction()

# Runs the tool of build folder `n` ("" or 2) on a header; sets `rc`, `output`
# and `deps` in the caller.
function(run_tool n header)
  moc_args(args ${w}/build${n} ${header})
  get_filename_component(base ${header} NAME_WE)
  file(REMOVE ${w}/build${n}/moc_${base}.cpp ${w}/build${n}/moc_${base}.cpp.d)
  # The caller's CCACHE_DISABLE (a timing run sets it) does not reach the tool
  # unless a step passes it.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CCACHE_DISABLE ${ARGN} ${w}/bin${n}/${tool_name} ${args}
    RESULT_VARIABLE result ERROR_VARIABLE messages)
  set(rc ${result} PARENT_SCOPE)
  set(output "" PARENT_SCOPE)
  set(deps "" PARENT_SCOPE)
  if(EXISTS ${w}/build${n}/moc_${base}.cpp)
    file(READ ${w}/build${n}/moc_${base}.cpp text)
    set(output "${text}" PARENT_SCOPE)
  endif()
  if(EXISTS ${w}/build${n}/moc_${base}.cpp.d)
    file(READ ${w}/build${n}/moc_${base}.cpp.d text)
    set(deps "${text}" PARENT_SCOPE)
  endif()
endfunction()

# Qt's moc itself on Widget.h, with every folder, writing where the tool
# writes.
function(run_real_moc out_var)
  moc_args(args ${w}/build Widget.h)
  execute_process(COMMAND ${MOC} ${args} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("Qt's moc failed on the fixture: ${result}")
  endif()
  file(READ ${w}/build/moc_Widget.cpp text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

function(cache_entries out_var)
  file(GLOB entries ${w}/cache/*)
  list(LENGTH entries count)
  set(${out_var} ${count} PARENT_SCOPE)
endfunction()

# Replaces a word in every cached output, so that a hit shows.
function(mark_cache from to)
  file(GLOB entries ${w}/cache/*)
  foreach(entry IN LISTS entries)
    file(READ ${entry} text)
    string(REPLACE "${from}" "${to}" text "${text}")
    file(WRITE ${entry} "${text}")
  endforeach()
endfunction()

# 1. A first run: moc's own output, without the compiler's folders.
run_real_moc(reference)
file(READ ${w}/build/moc_Widget.cpp.d reference_deps)
string(FIND "${reference_deps}" "/c++/" with_std)
if(with_std EQUAL -1)
  fail("the fixture does not show the compiler's folders: moc read no standard header")
endif()
run_tool("" Widget.h)
if(NOT rc EQUAL 0 OR NOT output STREQUAL reference)
  fail("the first run's output differs from moc's (exit ${rc})")
endif()
string(FIND "${deps}" "/c++/" with_std)
string(FIND "${deps}" "${w}/src/Signals.h" with_signals)
if(NOT with_std EQUAL -1 OR with_signals EQUAL -1)
  fail("the dependencies should name Signals.h and no standard header:\n${deps}")
endif()
set(first_deps "${deps}")
cache_entries(count)
if(NOT count EQUAL 1)
  fail("expected one cache entry after the first run, found ${count}")
endif()

# 2. The second run is a hit, with the same dependency file.
mark_cache("ready" "rEady")
run_tool("" Widget.h)
string(FIND "${output}" "rEady" from_cache)
if(NOT rc EQUAL 0 OR from_cache EQUAL -1 OR NOT deps STREQUAL first_deps)
  fail("the second run did not come from the cache (exit ${rc})")
endif()

# 3. The other build folder shares the entry, with its own paths.
run_tool(2 Widget.h)
string(FIND "${output}" "rEady" from_cache)
string(FIND "${deps}" "${w}/build2/moc_Widget.cpp:" own_target)
if(NOT rc EQUAL 0 OR from_cache EQUAL -1 OR NOT own_target EQUAL 0)
  fail("the second build folder did not share the entry:\n${deps}")
endif()

# 4. An included file changes: moc runs again.
file(WRITE ${w}/src/Signals.h "#define WIDGET_SIGNALS void shown();\n")
run_real_moc(reference)
run_tool("" Widget.h)
if(NOT rc EQUAL 0 OR NOT output STREQUAL reference)
  fail("a changed include still gave the old output")
endif()

# 5. CCACHE_DISABLE runs moc.
mark_cache("shown" "sHown")
run_tool("" Widget.h CCACHE_DISABLE=1)
if(NOT rc EQUAL 0 OR NOT output STREQUAL reference)
  fail("CCACHE_DISABLE did not run moc")
endif()

# 6. A failed run and a run with a message keep nothing.
run_tool("" Broken.h)
if(rc EQUAL 0)
  fail("moc's failure was not passed on")
endif()
run_tool("" Plain.h)
if(NOT rc EQUAL 0)
  fail("a header without classes failed: ${rc}")
endif()
cache_entries(count)
if(NOT count EQUAL 1)
  fail("a failed run or one with a message was kept: ${count} entries")
endif()
message(STATUS "moc-cache: all checks passed")
