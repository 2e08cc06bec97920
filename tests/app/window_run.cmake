# cmake -DXVFB_RUN=PATH -DEXPECT_CODE=N -DEXPECT_OUTPUT=REGEX [-DAUDIO=DRIVER] [-DAUDIODEV=NAME] [-DPRELOAD=LIB]
#       -P window_run.cmake -- GAME ARGS...
# Runs the game in a window under Xvfb, its sound on AUDIO (default: SDL's dummy driver); fails
# unless it exits with N and its output (stdout and stderr) matches REGEX.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/command_after_dashes.cmake)
if(NOT AUDIO)
  set(AUDIO dummy)
endif()
set(ENV{SDL_AUDIODRIVER} ${AUDIO})
if(AUDIODEV)
  set(ENV{AUDIODEV} ${AUDIODEV})
endif()
# Under the sanitizers, the window's libraries stay loaded to the end (asan/keep_loaded.c), so the
# leak check at exit can tell what they hold from what the game holds.
if(PRELOAD)
  set(ENV{LD_PRELOAD} ${PRELOAD})
  set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0:$ENV{ASAN_OPTIONS}")
endif()
# The leak checker's list of the libraries' leaks it was told to pass over (sanitizer builds) is
# none of the program's output.
if(DEFINED ENV{LSAN_OPTIONS})
  set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:print_suppressions=0")
endif()
execute_process(COMMAND ${XVFB_RUN} -a ${cmd} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not say '${EXPECT_OUTPUT}':\n${out}${err}")
endif()
message(STATUS "${out}${err}")
