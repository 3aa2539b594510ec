# Stops the configuration when a LINK entry is no target: a misspelt
# dependency, or a library that lost its last source file, must not drop a
# library or a test executable unnoticed.
function(nolix_require_targets owner)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${owner}: unknown LINK target ${dep}")
    endif()
  endforeach()
endfunction()

# One static library per source folder, from the .cpp/.h/.ui files it holds;
# each LINK entry must be a target already.
function(nolix_library name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  nolix_require_targets(${name} ${ARG_LINK})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*/*.h)
  if(NOT sources)
    # No target: whatever links it stops the configuration.
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# The fonts of a GUI test run: only those a fresh machine has
# (tests/fonts.conf), so that a developer's extra fonts cannot hide a text
# that a user of such a machine sees cut.
get_filename_component(NOLIX_TEST_FONTCONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/../tests/fonts.conf ABSOLUTE)

# One GoogleTest executable per test folder, registered with CTest; each
# LINK entry must be a target already. A test folder without tests yet
# defines nothing. GUI executables use the shared main that creates the
# QApplication and run on the offscreen platform with the test run's fonts.
function(nolix_test name)
  cmake_parse_arguments(ARG "GUI" "" "LINK" ${ARGN})
  nolix_require_targets(${name} ${ARG_LINK})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE NOLIX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE nolix_gui_test_main Qt6::Test)
    list(APPEND environment FONTCONFIG_FILE=${NOLIX_TEST_FONTCONFIG_FILE})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    TIMEOUT 600)
endfunction()
