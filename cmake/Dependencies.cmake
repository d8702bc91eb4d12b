# SPDX-License-Identifier: GPL-3.0-or-later
# wxWidgets through wx-config, as two interface targets: orvik::wxbase (no GUI, for the
# dictionary engine and its tools) and orvik::wxgui (everything the windows need).
find_program(WX_CONFIG NAMES wx-config wx-config-gtk3 REQUIRED)

function(orvik_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  # A target that links both wxBase and the GUI libraries must not see wxUSE_GUI=0.
  list(REMOVE_ITEM cxxflags "-DwxUSE_GUI=0")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  add_library(${name} INTERFACE)
  target_compile_options(${name} INTERFACE ${cxxflags})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

orvik_wx_target(orvik_wxbase "base")
orvik_wx_target(orvik_wxgui "std,html,net,aui")
add_library(orvik::wxbase ALIAS orvik_wxbase)
add_library(orvik::wxgui ALIAS orvik_wxgui)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FLXMLRPC REQUIRED IMPORTED_TARGET flxmlrpc)
pkg_check_modules(X11LIBS REQUIRED IMPORTED_TARGET x11 xtst xfixes xi)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
# The hash that ties a dictionary's companion files to the index and text they were made from.
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
find_package(Threads REQUIRED)
pkg_check_modules(ESPEAKNG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(PULSESIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)

if(ORVIK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The picture tests pack their PNG fixtures themselves.
  find_package(ZLIB REQUIRED)
  include(GoogleTest)
endif()
if(ORVIK_BUILD_BENCH AND NOT ORVIK_SANITIZE AND NOT ORVIK_BUILD_FUZZ)
  find_package(benchmark REQUIRED)
endif()
