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
# the typed open functions), which stands at the top of that folder, never a
# screen's own header. Files directly in the source folder (the executable
# and the registration of every screen) may use all.
# A sub-folder belongs to its top folder (credit/borrow/X.h is of credit).
# In a feature folder each sub-folder is one flow, and the folder's top holds
# what its flows share: its one <Module>Screens.h (so no *Screens.h in a
# flow) and module-wide helpers. A flow includes of another flow of its
# folder only the headers the folder lists in <folder>/shared-headers.txt
# (one path a line, from the folder; "#" starts a comment), and opens that
# flow's screens through the <Module>Screens.h. The top may include every flow.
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
set(rank_htmlhelper 1)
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

# The headers each feature folder lets its flows share.
file(GLOB folders RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS folders)
  set(shared_${folder} "")
  set(list_file ${SOURCE_DIR}/${folder}/shared-headers.txt)
  if(NOT EXISTS ${list_file})
    continue()
  endif()
  file(STRINGS ${list_file} lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" entry "${line}")
    string(STRIP "${entry}" entry)
    if(entry STREQUAL "")
      continue()
    endif()
    if(NOT entry MATCHES "^[^/.][^/]*/[^.][^/]*\\.h$" OR NOT EXISTS ${SOURCE_DIR}/${folder}/${entry})
      list(APPEND faults "${folder}/shared-headers.txt: lists ${entry}, which does not exist (a header of one of its flows, from the folder)")
      continue()
    endif()
    list(APPEND shared_${folder} "${entry}")
  endforeach()
endforeach()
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
  # The flow of a file in a feature folder's sub-folder ("" at the top).
  set(flow "")
  if(own IN_LIST feature_ranks AND file MATCHES "^[^/]+/([^/]+)/")
    set(flow ${CMAKE_MATCH_1})
    if(file MATCHES "Screens\\.h$")
      list(APPEND faults "${file}: a feature folder keeps its one <Module>Screens.h at its top, not in a flow")
    endif()
  endif()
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
    if(NOT resolved STREQUAL header)
      set(header "${header} (${resolved})")
    endif()
    if(target STREQUAL folder)
      # Another flow of the same feature folder: only what the folder shares.
      if(NOT flow STREQUAL "" AND resolved MATCHES "^[^/]+/([^/]+)/")
        set(their_flow ${CMAKE_MATCH_1})
        string(LENGTH "${folder}/" prefix)
        string(SUBSTRING "${resolved}" ${prefix} -1 inside)
        if(NOT their_flow STREQUAL flow AND NOT inside IN_LIST shared_${folder})
          list(APPEND faults "${file}: includes ${header} of another flow of ${folder} (a flow opens another's screens through the <Module>Screens.h at the top, and includes of it only what ${folder}/shared-headers.txt lists)")
        endif()
      endif()
      continue()
    endif()
    if(NOT DEFINED rank_${target})
      continue()
    endif()
    set(theirs ${rank_${target}})
    if(DEFINED barred_${folder} AND target IN_LIST barred_${folder})
      list(APPEND faults "${file}: includes ${header}, which its folder may not use")
    elseif(theirs GREATER own)
      list(APPEND faults "${file}: includes ${header} of a layer above its own")
    elseif(theirs EQUAL own AND own IN_LIST feature_ranks)
      list(APPEND faults "${file}: includes ${header} of a neighbouring feature folder")
    elseif(own IN_LIST feature_ranks AND theirs IN_LIST feature_ranks)
      if(NOT resolved MATCHES "^${target}/[A-Za-z]+Screens\\.h$")
        list(APPEND faults "${file}: includes ${header} of another feature folder (only the <Module>Screens.h at its top may be included)")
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
