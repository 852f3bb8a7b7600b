cmake_minimum_required(VERSION 3.25)

# cmake -DSOURCE_DIR=<src folder> -P CheckLayers.cmake
#
# Fails when a file of one folder includes a header of a folder above its own.
# The layers, lowest first (a folder may use its own layer and those below):
#   util <- platform <- net <- ui <- app <- controls <- account, security
#        <- money <- merchant, credit, rewards
# (controls use ui and below only: they do not link the app shell)
# Feature folders on one layer do not include each other either: they open
# each other's screens through the registry. A feature folder includes of a
# feature folder below it only its <Module>Screens.h (the registry names and
# the typed open functions), never a screen's own header. Files directly in
# the source folder (the executable and the registration of every screen)
# may use all.
# A sub-folder belongs to its top folder (credit/borrow/X.h is of credit).
# An include is read as the compiler reads it: a path with "./" or "../",
# or one found beside the including file, from that file's folder; any
# other from the source folder. So "../money/X.h" counts as money/X.h.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not set")
endif()

set(rank_util 0)
set(rank_platform 1)
set(rank_media 1)
set(rank_keychain 1)
set(rank_http 1)
set(rank_qrdecode 1)
set(rank_position 1)
set(rank_net 2)
set(rank_ui 3)
set(rank_webpage 3)
set(rank_app 4)
set(rank_controls 5)
set(rank_account 6)
set(rank_security 6)
set(rank_money 7)
set(rank_merchant 8)
set(rank_credit 8)
set(rank_rewards 8)
# Reusable controls stand beside the app shell, not on it: they do not link it.
set(barred_controls app)
# Layers whose folders are features: a neighbour on the same layer is out of bounds.
set(feature_ranks 6 7 8)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  string(FIND "${file}" "/" slash)
  if(slash EQUAL -1)
    continue()
  endif()
  string(SUBSTRING "${file}" 0 ${slash} folder)
  if(NOT DEFINED rank_${folder})
    list(APPEND faults "${file}: folder '${folder}' has no layer (add it to tests/layering/CheckLayers.cmake)")
    continue()
  endif()
  set(own ${rank_${folder}})
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  get_filename_component(file_dir "${file}" DIRECTORY)
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    set(resolved "${header}")
    if(header MATCHES "(^|/)\\.\\.?/" OR EXISTS "${SOURCE_DIR}/${file_dir}/${header}")
      cmake_path(SET resolved NORMALIZE "${file_dir}/${header}")
    endif()
    if(resolved MATCHES "^\\.\\./")
      list(APPEND faults "${file}: includes ${header}, which lies outside the source folder")
      continue()
    endif()
    string(FIND "${resolved}" "/" hslash)
    if(hslash EQUAL -1)
      continue()
    endif()
    string(SUBSTRING "${resolved}" 0 ${hslash} target)
    if(target STREQUAL folder OR NOT DEFINED rank_${target})
      continue()
    endif()
    if(NOT resolved STREQUAL header)
      set(header "${header} (${resolved})")
    endif()
    set(theirs ${rank_${target}})
    if(DEFINED barred_${folder} AND target IN_LIST barred_${folder})
      list(APPEND faults "${file}: includes ${header}, which its folder may not use")
    elseif(theirs GREATER own)
      list(APPEND faults "${file}: includes ${header} of a layer above its own")
    elseif(theirs EQUAL own AND own IN_LIST feature_ranks)
      list(APPEND faults "${file}: includes ${header} of a neighbouring feature folder")
    elseif(own IN_LIST feature_ranks AND theirs IN_LIST feature_ranks)
      get_filename_component(header_name "${resolved}" NAME)
      if(NOT header_name MATCHES "^[A-Za-z]+Screens\\.h$")
        list(APPEND faults "${file}: includes ${header} of another feature folder (only its <Module>Screens.h may be included)")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the layering")
