# The layer rule, checked: reads the includes of every source folder and
# fails on an arrow that goes against the table below (README's layout
# table, "may use" column). Run as a test:
#   cmake -DNOLIX_SOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
# A folder may include its own headers, those of the folders its line names,
# and no header of a folder its line leaves out; the engine includes no Qt
# header. Tests and benchmarks are never included by the program's code.

cmake_minimum_required(VERSION 3.25)

set(folders engine platform controls graph plot plotwindows calculator tests bench)
set(may_use_engine "")
set(may_use_platform "")
set(may_use_controls platform)
set(may_use_graph platform)
set(may_use_plot graph platform)
set(may_use_plotwindows plot graph platform engine)
set(may_use_calculator plotwindows plot graph controls platform engine)
# Folders whose code may include Qt's headers.
set(with_qt platform controls graph plot plotwindows calculator)

if(NOT NOLIX_SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: NOLIX_SOURCE_DIR is not set")
endif()

set(wrong "")
set(read 0)
foreach(folder IN ITEMS engine platform controls graph plot plotwindows calculator)
  set(allowed ${folder} ${may_use_${folder}})
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${NOLIX_SOURCE_DIR}
       ${NOLIX_SOURCE_DIR}/${folder}/*.h ${NOLIX_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "CheckLayers: no source in ${NOLIX_SOURCE_DIR}/${folder}")
  endif()
  foreach(source IN LISTS sources)
    math(EXPR read "${read} + 1")
    file(STRINGS ${NOLIX_SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      if(header MATCHES "^([^/]+)/")
        set(target ${CMAKE_MATCH_1})
        if(target IN_LIST folders AND NOT target IN_LIST allowed)
          string(APPEND wrong "\n  ${source}: ${header} (${folder} may not use ${target})")
        endif()
      endif()
      if(NOT folder IN_LIST with_qt AND header MATCHES "^Q[A-Za-z0-9]*(/|$)")
        string(APPEND wrong "\n  ${source}: ${header} (${folder} uses no Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "Includes against the layer rule:${wrong}")
endif()
message(STATUS "Layer rule holds in ${read} source files")
