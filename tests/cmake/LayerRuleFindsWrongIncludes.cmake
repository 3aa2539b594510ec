# The layer rule's check on a small tree of its own: the includes the rule
# allows pass, and each wrong one fails it, named with its file and rule.
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DWORK_DIR=<empty folder> -P <this>

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
# A header in every folder, and includes the rule allows: a folder's own
# header beside it (its line cut by a ";" in a comment), a lower folder's by
# its path and by a path from the including file, a nested folder's, the
# standard library, Boost and Qt.
foreach(folder engine platform controls graph plot plotwindows plotwindows/chart calculator tests/common
               tests/graph bench)
  file(WRITE ${WORK_DIR}/${folder}/Unit.h "#pragma once\n")
endforeach()
file(WRITE ${WORK_DIR}/engine/Unit.cpp "#include \"Unit.h\" // its own; beside it\n#include <vector>\n#include <boost/math/special_functions/gamma.hpp>\n")
file(WRITE ${WORK_DIR}/plotwindows/chart/Unit.cpp
     "#include \"../Unit.h\"\n#include \"../../engine/Unit.h\"\n#  include <QWidget>\n#include \"plot/Unit.h\"\n")
file(WRITE ${WORK_DIR}/calculator/Unit.cpp "#include \"plotwindows/chart/Unit.h\"\n#include <QtCore/QString>\n")
file(WRITE ${WORK_DIR}/tests/graph/UnitTest.cpp "#include \"common/Unit.h\"\n#include \"graph/Unit.h\"\n#include <gtest/gtest.h>\n")

function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DNOLIX_SOURCE_DIR=${WORK_DIR} -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

run_check(code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "The allowed includes failed the check:\n${out}")
endif()

# Each wrong include: the file it stands in, the line, what the check says.
set(cases
  "graph/Wrong.cpp|#include \"plot/Unit.h\"|graph may not use plot"
  "graph/Wrong.cpp|#include \"../plot/Unit.h\"|graph may not use plot"
  "plotwindows/chart/Wrong.cpp|#include \"../../calculator/Unit.h\"|plotwindows may not use calculator"
  "plot/Wrong.h|#include \"plotwindows/chart/Unit.h\"|plot may not use plotwindows"
  "plot/Wrong.h|#include \"plotwindows/../calculator/Unit.h\"|plot may not use calculator"
  "platform/Wrong.h|#include <calculator/Unit.h>|platform may not use calculator"
  "controls/Wrong.cpp|  #  include \"graph/Unit.h\"|controls may not use graph"
  "engine/Wrong.cpp|#include \"platform/Unit.h\"|engine may not use platform"
  "engine/Wrong.cpp|#include <QString>|engine uses no Qt"
  "engine/Wrong.cpp|#include <QtCore/qstring.h>|engine uses no Qt"
  "calculator/Wrong.cpp|#include \"tests/common/Unit.h\"|calculator may not use tests"
  "calculator/Wrong.cpp|#include \"bench/Unit.h\"|calculator may not use bench"
  "tests/graph/WrongTest.cpp|#include \"plot/Unit.h\"|tests/graph may not use plot")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 said)
  file(WRITE ${WORK_DIR}/${file} "${line}\n")
  run_check(code out)
  file(REMOVE ${WORK_DIR}/${file})
  string(FIND "${out}" "${file}" named)
  string(FIND "${out}" "(${said})" ruled)
  if(code EQUAL 0 OR named LESS 0 OR ruled LESS 0)
    message(FATAL_ERROR "${file} with '${line}' was not refused with '${said}':\n${out}")
  endif()
endforeach()
list(LENGTH cases count)
message(STATUS "The check refused each of ${count} wrong includes")
