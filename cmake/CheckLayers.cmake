# The layer rule, checked: reads the includes of every source folder and
# fails on an arrow that goes against the table below (README's layout
# table, "may use" column). Run as a test:
#   cmake -DNOLIX_SOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
# A folder may include its own headers, those of the folders its line names,
# and no header of a folder its line leaves out; the engine includes no Qt
# header. Tests and benchmarks are never included by the program's code, and
# a folder's tests (tests/<folder>) use what the folder may use.
#
# An include counts by the file the compiler would take: a quoted one is
# looked for beside the including file first, so "../plot/Plot.h" from
# graph/ is plot's header as much as "plot/Plot.h" is; the tree's root (and
# tests/ for the tests) is the include path.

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
cmake_path(SET root NORMALIZE "${NOLIX_SOURCE_DIR}/")

# The tree's folder that `header`, included from `source` (a path relative
# to the root) by a quoted (`quoted` true) or angle include, comes from; empty
# for a header outside the tree's folders (the standard library, Qt, Boost).
function(included_folder source header quoted result)
  set(found "")
  if(quoted)
    cmake_path(GET source PARENT_PATH beside)
    cmake_path(APPEND root "${beside}" "${header}" OUTPUT_VARIABLE candidate)
    cmake_path(NORMAL_PATH candidate)
    if(EXISTS "${candidate}")
      set(found "${candidate}")
    endif()
  endif()
  if(NOT found AND source MATCHES "^tests/")
    cmake_path(APPEND root tests "${header}" OUTPUT_VARIABLE candidate)
    cmake_path(NORMAL_PATH candidate)
    if(EXISTS "${candidate}")
      set(found "${candidate}")
    endif()
  endif()
  if(NOT found)
    cmake_path(APPEND root "${header}" OUTPUT_VARIABLE found)
    cmake_path(NORMAL_PATH found)
  endif()
  cmake_path(RELATIVE_PATH found BASE_DIRECTORY "${root}" OUTPUT_VARIABLE relative)
  set(folder "")
  if(relative MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST folders)
    set(folder ${CMAKE_MATCH_1})
  endif()
  set(${result} "${folder}" PARENT_SCOPE)
endfunction()

set(wrong "")
set(read 0)
# The source folders, then their tests.
set(source_folders engine platform controls graph plot plotwindows calculator)
set(checked ${source_folders})
foreach(folder IN LISTS source_folders)
  list(APPEND checked tests/${folder})
endforeach()
foreach(checked_folder IN LISTS checked)
  if(checked_folder MATCHES "^tests/(.+)$")
    set(folder ${CMAKE_MATCH_1})
    set(allowed tests ${folder} ${may_use_${folder}})
    if(NOT IS_DIRECTORY ${NOLIX_SOURCE_DIR}/${checked_folder})
      continue()
    endif()
  else()
    set(folder ${checked_folder})
    set(allowed ${folder} ${may_use_${folder}})
  endif()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${NOLIX_SOURCE_DIR}
       ${NOLIX_SOURCE_DIR}/${checked_folder}/*.h ${NOLIX_SOURCE_DIR}/${checked_folder}/*.cpp)
  if(NOT sources AND NOT checked_folder MATCHES "^tests/")
    message(FATAL_ERROR "CheckLayers: no source in ${NOLIX_SOURCE_DIR}/${checked_folder}")
  endif()
  foreach(source IN LISTS sources)
    math(EXPR read "${read} + 1")
    file(STRINGS ${NOLIX_SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      # A line that a ";" cut in two gives a second piece with no include.
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(header "${CMAKE_MATCH_2}")
      set(quoted FALSE)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted TRUE)
      endif()
      included_folder("${source}" "${header}" ${quoted} target)
      if(target AND NOT target IN_LIST allowed)
        string(APPEND wrong "\n  ${source}: ${header} (${checked_folder} may not use ${target})")
      endif()
      # Qt's headers by their classes (QString) and its modules' paths
      # (QtCore/qstring.h).
      if(NOT folder IN_LIST with_qt AND header MATCHES "^Q[A-Za-z0-9]*(/|$)")
        string(APPEND wrong "\n  ${source}: ${header} (${checked_folder} uses no Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "Includes against the layer rule:${wrong}")
endif()
message(STATUS "Layer rule holds in ${read} source files")
