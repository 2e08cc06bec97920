# cmake -DEXPECT_CODE=N -DEXPECT_OUTPUT=REGEX [-DWRAPPER=COMMAND] -P expect_run.cmake -- PROGRAM ARGS...
# Runs the program (under WRAPPER, when given); fails unless it exits with N and its output (stdout
# and stderr) matches REGEX.
include(${CMAKE_CURRENT_LIST_DIR}/command_after_dashes.cmake)
# The leak checker's list of the libraries' leaks it was told to pass over (sanitizer builds) is
# none of the program's output.
if(DEFINED ENV{LSAN_OPTIONS})
  set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:print_suppressions=0")
endif()
execute_process(COMMAND ${WRAPPER} ${cmd} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not say '${EXPECT_OUTPUT}':\n${out}${err}")
endif()
message(STATUS "${out}${err}")
