# cmake -DGAME=BINARY -DCONTENT=DIR -DREPLAY=FILE -DOUT=DIR -DXVFB_RUN=PATH [-DPRELOAD=LIB] -P overlay_window.cmake
# Plays REPLAY in a window under Xvfb with the debug overlay shown, and checks that F12 wrote one
# 1080 x 1920 PNG into the data folder and said where.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
# Under the sanitizers, the window's libraries stay loaded to the end (asan/keep_loaded.c), so the
# leak check at exit can tell what they hold from what the game holds.
if(PRELOAD)
  set(ENV{LD_PRELOAD} ${PRELOAD})
  set(ENV{ASAN_OPTIONS} "verify_asan_link_order=0:$ENV{ASAN_OPTIONS}")
endif()
execute_process(COMMAND ${XVFB_RUN} -a ${GAME} --debug --content ${CONTENT} --data-dir ${OUT} --replay ${REPLAY}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${out}${err}")
endif()
file(GLOB shots ${OUT}/keyhole-hours-*.png)
list(LENGTH shots count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one screenshot in ${OUT}, found ${count}\n${out}${err}")
endif()
if(NOT err MATCHES "screenshot saved to ${OUT}/keyhole-hours-")
  message(FATAL_ERROR "the run did not say where the screenshot went:\n${err}")
endif()
# The PNG signature, then the IHDR chunk's width and height.
file(READ ${shots} head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452000004380000078")
  message(FATAL_ERROR "${shots} is not a 1080 x 1920 PNG (it starts ${head})")
endif()
message(STATUS "${shots}")
