# app_module(<name> DEPS <targets...>)
# One static library per src/ folder; its sources are the files of the folder
# and of its sub-folders (one per flow), so a new class needs no edit here.
function(app_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    # A folder that has no classes yet still gives a linkable library.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "// This folder has no classes yet.\nnamespace {}\n")
    set(srcs ${empty})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC app_options ${M_DEPS})
endfunction()

# app_plugin(<name> <source> LIBS <targets...>)
# One of the app's plugins: a part whose libraries are too large to map at
# start-up, loaded on first use by platform/PluginLoader from the build's
# plugins/ folder. It uses only interface headers of src/; no code of ours is
# linked into it.
function(app_plugin name source)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  add_library(${name} MODULE ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE app_options ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
endfunction()

# app_tests(LIBS <targets...> [WEB_ENGINE <tst_name...>])
# Every tst_*.cpp in the calling folder and its sub-folders (one per flow) is
# one QtTest class and one CTest test;
# every scr_*.cpp too, labelled "screens" (they render PNGs into the build
# folder's screens/ directory for review by eye). The classes of one folder
# link into one executable, <folder>_tests, since linking dominates the
# build; each test still runs alone in its own process (the executable takes
# the suite's name as its first argument). The tests named under WEB_ENGINE
# open a web page: under the address sanitizer they skip its new/delete size
# check, which the web engine's own code trips; every other test keeps it.
function(app_tests)
  cmake_parse_arguments(T "" "" "LIBS;WEB_ENGINE" ${ARGN})
  file(GLOB_RECURSE unit CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB_RECURSE screens CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scr_*.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(target ${folder}_tests)
  add_executable(${target} ${unit} ${screens} ${PROJECT_SOURCE_DIR}/tests/support/TestSuitesMain.cpp)
  target_link_libraries(${target} PRIVATE test_support ${T_LIBS} Qt6::Test)
  foreach(src IN LISTS unit screens)
    get_filename_component(base ${src} NAME_WE)
    set_source_files_properties(${src} PROPERTIES COMPILE_DEFINITIONS "APP_TEST_SUITE=\"${base}\"")
    add_test(NAME ${folder}.${base} COMMAND ${target} ${base})
    set(labels ${folder})
    if(src IN_LIST screens)
      list(APPEND labels screens)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;APP_SCREENSHOT_DIR=${PROJECT_BINARY_DIR}/screens;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox")
    if(APP_SANITIZE AND base IN_LIST T_WEB_ENGINE)
      list(APPEND environment "ASAN_OPTIONS=new_delete_type_mismatch=0")
    endif()
    set_tests_properties(${folder}.${base} PROPERTIES
      LABELS "${labels}"
      TIMEOUT 120
      ENVIRONMENT "${environment}")
  endforeach()
endfunction()
