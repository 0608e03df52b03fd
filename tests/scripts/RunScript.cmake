# Runs one flow script through the game on a fresh save folder and checks how it ended:
#   cmake -DGAME=<arrowstorm> -DSCRIPT=<file> -DRUN_DIR=<folder> [-DOPTIONS="--speed;4"]
#         [-DEXPECT_CODE=3] [-DEXPECT_OUTPUT=<regex>] -P RunScript.cmake
# RUN_DIR is emptied first; the save folder and any screenshots go there.
file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}/save")
if(NOT DEFINED EXPECT_CODE)
  set(EXPECT_CODE 0)
endif()
execute_process(
  COMMAND "${GAME}" --headless --script "${SCRIPT}" --save-dir "${RUN_DIR}/save" ${OPTIONS}
  WORKING_DIRECTORY "${RUN_DIR}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()
file(REMOVE_RECURSE "${RUN_DIR}")
