# SPDX-License-Identifier: GPL-3.0-or-later
# orvik_add_test(name SOURCES ... LIBS ...): a GoogleTest executable whose cases CTest lists one by one.
# orvik_add_gui_test(name SOURCES ... LIBS ...): the same, run as a whole under its own Xvfb.
function(orvik_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "ORVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORVIK_BUILD_DIR=${CMAKE_BINARY_DIR}"
                       DISCOVERY_TIMEOUT 60)
endfunction()

function(orvik_add_gui_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Each display test searches for a free X server number from its own base: xvfb-run -a
  # alone lets two tests that start together pick the same number and share one server.
  get_property(index GLOBAL PROPERTY ORVIK_GUI_TEST_COUNT)
  if(NOT index)
    set(index 0)
  endif()
  math(EXPR next "${index} + 1")
  set_property(GLOBAL PROPERTY ORVIK_GUI_TEST_COUNT ${next})
  math(EXPR servernum "100 + ${index} * 20")
  # The server never resets: by default it does when its last client goes, and a program
  # connecting during the reset is refused, which made start-ups fail at random.
  add_test(NAME ${name}
           COMMAND xvfb-run -a -n ${servernum} -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${name}>
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
                       ENVIRONMENT "ORVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORVIK_BUILD_DIR=${CMAKE_BINARY_DIR}"
                       TIMEOUT 600)
endfunction()

# Adds every direct subdirectory of the current source directory that has a CMakeLists.txt.
function(orvik_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
