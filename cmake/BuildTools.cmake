# How the build runs its tools. A new build folder (scripts/run's build/run
# beside the tests' build/default, or build/asan) should cost little more
# than the compiler cache's hits: these keep it so.

# ccache as the compiler launcher, through a small script (see
# ccache-launcher.sh.in). Set before any target is made.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ccache-launcher.sh.in ${CMAKE_BINARY_DIR}/tools/ccache-launcher
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/tools/ccache-launcher)
endif()

# The static libraries are only ever linked inside their build folder, so
# they are thin: they name their object files instead of copying them (a debug
# build's objects are large).
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# lld links a debug build several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld APP_HAVE_LLD)
if(APP_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
  # The start-up code (static initialisers, util/StartupCode.h) and the
  # compiler's cold paths each in a stretch of their own, as the default
  # linker lays them out: lld would otherwise scatter them among every
  # module's code, and the app's start would touch pages all over it.
  add_link_options(LINKER:-z,keep-text-section-prefix)
  # Every function in a section of its own in the optimised builds, so that
  # the program's link can lay out the functions start-up runs together
  # (src/startup-order.txt). Debug builds, which nobody times, keep the
  # smaller objects.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-ffunction-sections>)
endif()

# Automoc runs moc on a target's headers before the target compiles. It need
# not wait for the targets that one links: no header of ours is generated.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# moc through tools/MocCache.cpp, which leaves out the compiler's include
# folders and keeps moc's output in a cache shared by the build folders of
# this checkout. The cache lives in build/ beside the presets' folders, or in
# the build folder itself when that is elsewhere.
get_target_property(app_real_moc Qt6::moc LOCATION)
cmake_path(GET CMAKE_BINARY_DIR PARENT_PATH build_parent)
if(build_parent STREQUAL "${CMAKE_SOURCE_DIR}/build")
  set(app_moc_cache_dir ${CMAKE_SOURCE_DIR}/build/moc-cache)
else()
  set(app_moc_cache_dir ${CMAKE_BINARY_DIR}/moc-cache)
endif()
set(app_moc_conf "moc=${app_real_moc}\nsource=${CMAKE_SOURCE_DIR}\nbuild=${CMAKE_BINARY_DIR}\ncache=${app_moc_cache_dir}\n")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  string(APPEND app_moc_conf "drop-include=${dir}\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tools/moc-cache.conf CONTENT "${app_moc_conf}" @ONLY)

# Gives every automoc target below `dir` the cached moc; called once at the
# end of the top-level CMakeLists.txt, when every target exists.
function(app_use_moc_cache dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE $<TARGET_FILE:moc-cache>)
      set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS moc-cache)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    app_use_moc_cache(${subdir})
  endforeach()
endfunction()
