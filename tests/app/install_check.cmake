# cmake -DBUILD=DIR -DPREFIX=DIR -DSOURCE=DIR -DBINDIR=bin -DDATADIR=share -DDATAROOTDIR=share
#       -DMANDIR=share/man -P install_check.cmake
# Installs the build into PREFIX right after a build of the game alone (as ./play builds it), looks
# at what the install holds, and plays the installed game from there: a few frames headless with its
# saved game under $XDG_DATA_HOME, a replay, a scene only the installed content folder has (so the
# game is seen to read that folder, not the source tree), and no content at all, which it names.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX} ${BUILD}/dist/icons ${BUILD}/dist/keyhole-hours.6.gz)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target keyhole-hours RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --build --target keyhole-hours failed (${code}):\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install after a build of the game alone failed (${code}):\n${err}")
endif()
set(game ${PREFIX}/${BINDIR}/keyhole-hours)
set(content ${PREFIX}/${DATADIR}/keyhole-hours)
set(share ${PREFIX}/${DATAROOTDIR})
# Each size of the icon theme and its width (and height) as the PNG header writes it.
set(icon_sizes 48=00000030 64=00000040 128=00000080 256=00000100 512=00000200)
set(expected ${game} ${content}/scenes/room1.json ${content}/settings.json ${content}/pictures/ui/app_icon.png
             ${share}/applications/keyhole-hours.desktop ${share}/metainfo/org.example.keyhole_hours.metainfo.xml
             ${share}/icons/hicolor/scalable/apps/keyhole-hours.svg ${PREFIX}/${MANDIR}/man6/keyhole-hours.6.gz)
foreach(f ${expected})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/${MANDIR}/man6/keyhole-hours.6.gz head LIMIT 2 HEX)
if(NOT head STREQUAL "1f8b")
  message(FATAL_ERROR "the installed man page is not gzipped (it starts ${head})")
endif()
foreach(size_hex ${icon_sizes})
  string(REPLACE "=" ";" size_hex ${size_hex})
  list(GET size_hex 0 size)
  list(GET size_hex 1 hex)
  set(png ${share}/icons/hicolor/${size}x${size}/apps/keyhole-hours.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "the install has no ${size} x ${size} icon")
  endif()
  file(READ ${png} ihdr OFFSET 16 LIMIT 8 HEX)
  if(NOT ihdr STREQUAL "${hex}${hex}")
    message(FATAL_ERROR "${png} is not ${size} x ${size} (its IHDR gives ${ihdr})")
  endif()
endforeach()

# The menu entry, in the game's three languages.
file(STRINGS ${share}/applications/keyhole-hours.desktop desktop ENCODING UTF-8)
foreach(entry "Exec=keyhole-hours" "TryExec=keyhole-hours" "Icon=keyhole-hours" "Type=Application"
              "Name[ja]=キーホール・アワーズ" "Name[ko]=키홀 아워즈")
  if(NOT entry IN_LIST desktop)
    message(FATAL_ERROR "the .desktop file has no ${entry}")
  endif()
endforeach()
foreach(lang ja ko)
  set(found ${desktop})
  list(FILTER found INCLUDE REGEX "^Comment\\[${lang}\\]=.")
  if(NOT found)
    message(FATAL_ERROR "the .desktop file has no Comment[${lang}]")
  endif()
endforeach()

# Only what the game reads: no replays, walkthrough, art guide or SVG sources of the pictures.
file(GLOB_RECURSE installed RELATIVE ${content} LIST_DIRECTORIES false ${content}/*)
list(FILTER installed EXCLUDE REGEX "\\.(json|png|wav|ogg)$")
if(installed)
  message(FATAL_ERROR "the installed content holds files the game does not read: ${installed}")
endif()
if(IS_DIRECTORY ${content}/replays)
  message(FATAL_ERROR "the installed content has a replays/ folder")
endif()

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
run(0 "" --headless --replay ${SOURCE}/content/replays/room1_walk.txt)
file(WRITE ${content}/scenes/install_probe.json "{\"objects\": [\n  {\"name\": \"Probe\", \"components\": [{\"type\": \"NoSuchType\"}]}\n]}\n")
run(1 "${content}/scenes/install_probe.json:2:" --headless --frames 1 --scene install_probe)
# Without its installed content the game stops and says where it looked, though the source tree
# it was built from is still there.
file(RENAME ${content} ${content}.away)
run(2 "keyhole-hours: no content folder: ${content} has no scenes/ folder; pass --content DIR" --headless --frames 1)
