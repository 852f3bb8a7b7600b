cmake_minimum_required(VERSION 3.25)

# cmake -DAPP=<chenghe> -DTOOL=<tools/startup_order.py> -DWITNESS=<witness>
#       -DCOPY=<file to write> -DCHANGE=function|list -P CheckStaleOrderList.cmake
#
# The staleness check's own test: a copy of the witness that no longer fits
# (a function start-up does not run, or a list written without the witness)
# is compared with the app's start-up; the output must say so.
foreach(var APP TOOL WITNESS COPY CHANGE)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not set")
  endif()
endforeach()

file(READ ${WITNESS} text)
if(CHANGE STREQUAL "function")
  string(APPEND text "NoSuchScreen::runsAtStart()\n")
elseif(CHANGE STREQUAL "list")
  string(REGEX REPLACE "with sha256 [0-9a-f]+" "with sha256 0000" text "${text}")
else()
  message(FATAL_ERROR "CHANGE is function or list")
endif()
file(WRITE ${COPY} "${text}")
execute_process(COMMAND python3 ${TOOL} --check ${APP} --witness ${COPY}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a witness that does not fit")
endif()
