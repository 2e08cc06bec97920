# cmake -DXVFB_RUN=PATH -DEXPECT_CODE=N -DEXPECT_OUTPUT=REGEX [-DAUDIO=DRIVER] [-DAUDIODEV=NAME] [-DPRELOAD=LIB]
#       -P window_run.cmake -- GAME ARGS...
# Runs the game in a window under Xvfb, its sound on AUDIO (default: SDL's dummy driver); fails
# unless it exits with N and its output (stdout and stderr) matches REGEX.
cmake_minimum_required(VERSION 3.25)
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
# The rest is expect_run's: the same run and checks, with the game under xvfb-run.
set(WRAPPER ${XVFB_RUN} -a)
include(${CMAKE_CURRENT_LIST_DIR}/expect_run.cmake)
