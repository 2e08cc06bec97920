# cmake -DBUILD=DIR -DPREFIX=DIR -P install_check.cmake
# Installs the build into PREFIX and plays the installed game from there: a few frames headless
# with its saved game under $XDG_DATA_HOME, a shipped replay, and a scene only the installed
# content folder has (so the game is seen to read that folder, not the source tree).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${err}")
endif()
set(game ${PREFIX}/bin/keyhole-hours)
set(content ${PREFIX}/share/keyhole-hours/content)
foreach(f bin/keyhole-hours share/keyhole-hours/content/scenes/room1.json share/keyhole-hours/content/settings.json
          share/applications/keyhole-hours.desktop share/icons/hicolor/scalable/apps/keyhole-hours.svg
          share/icons/hicolor/256x256/apps/keyhole-hours.png share/man/man6/keyhole-hours.6)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/256x256/apps/keyhole-hours.png head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d494844520000010000000100$")
  message(FATAL_ERROR "the installed PNG icon is not 256 x 256 (it starts ${head})")
endif()
file(STRINGS ${PREFIX}/share/applications/keyhole-hours.desktop desktop)
foreach(entry "Exec=keyhole-hours" "Icon=keyhole-hours" "Type=Application")
  if(NOT entry IN_LIST desktop)
    message(FATAL_ERROR "the .desktop file has no ${entry}")
  endif()
endforeach()

function(run expect_code expect_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${PREFIX}/xdg ${game} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err WORKING_DIRECTORY ${PREFIX})
  if(NOT code EQUAL expect_code)
    message(FATAL_ERROR "${game} ${ARGN}: exit code ${code}, expected ${expect_code}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expect_output}")
    message(FATAL_ERROR "${game} ${ARGN}: the output does not say '${expect_output}':\n${out}${err}")
  endif()
endfunction()

run(0 "" --headless --frames 5)
if(NOT EXISTS ${PREFIX}/xdg/keyhole-hours/prefs.sqlite3)
  message(FATAL_ERROR "the saved game is not in \$XDG_DATA_HOME/keyhole-hours")
endif()
run(0 "" --headless --replay ${content}/replays/room1_walk.txt)
file(WRITE ${content}/scenes/install_probe.json "{\"objects\": [\n  {\"name\": \"Probe\", \"components\": [{\"type\": \"NoSuchType\"}]}\n]}\n")
run(1 "${content}/scenes/install_probe.json:2:" --headless --frames 1 --scene install_probe)
