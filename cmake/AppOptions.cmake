# app_warnings carries the language level, the warnings and the strict Qt
# defines; app_options adds the sanitizers or the fuzzer's instrumentation
# when the preset asks for them. Every target of the project links
# app_options, except the build's own tools (tools/), which run during the
# build and so link app_warnings alone.
add_library(app_warnings INTERFACE)
target_compile_features(app_warnings INTERFACE cxx_std_20)
target_compile_options(app_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
target_compile_definitions(app_warnings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_FOREACH
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  target_compile_options(app_warnings INTERFACE -Werror)
endif()

add_library(app_options INTERFACE)
target_link_libraries(app_options INTERFACE app_warnings)

option(APP_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
if(APP_SANITIZE)
  target_compile_options(app_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(app_options INTERFACE -fsanitize=address,undefined)
  # For the code that must know: a helper process that cannot run under an
  # address-space limit, the tests' allowances for slower work.
  target_compile_definitions(app_options INTERFACE APP_SANITIZED=1)
endif()

# Coverage instrumentation for libFuzzer in every library (Clang only; the
# "fuzz" preset, used by scripts/fuzz, turns it on together with the sanitizers).
option(APP_FUZZ "Instrument every library for libFuzzer (Clang)" OFF)
if(APP_FUZZ)
  target_compile_options(app_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
