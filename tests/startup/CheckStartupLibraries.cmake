# Runs the app (APP) to its first painted window and fails when the dynamic
# loader started a library that only a later screen needs: those come with the
# app's plugins, loaded on first use. PRELOAD puts a library in by hand.
# The camera (Qt Multimedia), the QR decoder (ZXing), the device's position
# (Qt Positioning, which also sets up the C++ streams) and the web engine are
# among them; ICU comes with Qt Core itself, so its Han-Latin rules (the
# pinyin converter) are made on first use instead, like the area data.
set(late_libraries libQt6Network libgssapi_krb5 libproxy libQt6Multimedia libpulse libqt6keychain
    libQt6WebEngine libZXing libQt6Positioning libchenghe_)
string(RANDOM LENGTH 8 tag)
set(home "${CMAKE_CURRENT_BINARY_DIR}/startup-check-${tag}")
file(MAKE_DIRECTORY "${home}")
set(environment LD_DEBUG=files QT_QPA_PLATFORM=offscreen APP_QUIT_AFTER_FIRST_PAINT=1 XDG_CONFIG_HOME=${home})
if(PRELOAD)
  list(APPEND environment LD_PRELOAD=${PRELOAD})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${APP}
                RESULT_VARIABLE result ERROR_VARIABLE log OUTPUT_QUIET TIMEOUT 50)
file(REMOVE_RECURSE "${home}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the app did not reach its first paint: ${result}")
endif()
string(REGEX MATCHALL "calling init: [^\n]*" started "${log}")
list(LENGTH started count)
if(NOT started MATCHES "libQt6Widgets")
  message(FATAL_ERROR "no loader report of the app's libraries (${count} entries)")
endif()
foreach(name IN LISTS late_libraries)
  if(started MATCHES "/${name}[^/]*$" OR started MATCHES "/${name}[^/;]*;")
    message(FATAL_ERROR "start-up loaded ${name}")
  endif()
endforeach()
message(STATUS "start-up started ${count} libraries")
