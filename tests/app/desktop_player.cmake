# What a desktop player meets that a phone player never does, through the binary: the keys, the
# debug overlay's keys only with --debug, the window closed on the game screen and the game
# continued, full screen and back, no display, no sound device, no writable data folder, the
# locale's language and --version. Those that need a window run under Xvfb, where it is installed.
if(NOT TARGET keyhole-hours)
  return()
endif()
set(kh_content ${PROJECT_SOURCE_DIR}/content)
set(kh_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/replays)
set(kh_desktop ${CMAKE_CURRENT_BINARY_DIR}/desktop_runs)
file(MAKE_DIRECTORY ${kh_desktop})
set(kh_expect ${CMAKE_CURRENT_SOURCE_DIR}/app/expect_run.cmake)

# The keys, headless: each presses what a finger could, and nothing where the control is covered or
# absent; F1 and F5 are the debug overlay's only with --debug, while F12's screenshot is everybody's.
add_test(NAME desktop.keys COMMAND keyhole-hours --headless --content ${kh_content} --replay ${kh_fixtures}/desktop_keys.txt
         WORKING_DIRECTORY ${kh_desktop})
add_test(NAME desktop.f1_without_debug
         COMMAND ${CMAKE_COMMAND} "-DEXPECT_OUTPUT=^keyhole-hours: screenshot saved to ${kh_desktop}/f1_without_debug/keyhole-hours-[-0-9]+\\.png.$"
                 -DEXPECT_CODE=0 -P ${kh_expect} -- $<TARGET_FILE:keyhole-hours> --headless --content ${kh_content}
                 --data-dir ${kh_desktop}/f1_without_debug --replay ${kh_fixtures}/f1_key.txt
         WORKING_DIRECTORY ${kh_desktop})
add_test(NAME desktop.f1_with_debug COMMAND keyhole-hours --headless --debug --content ${kh_content} --replay ${kh_fixtures}/f1_key_debug.txt
         WORKING_DIRECTORY ${kh_desktop})

# The locale's language, one run of the binary per row.
add_test(NAME desktop.locale_table
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:keyhole-hours> -DCONTENT=${kh_content} -DOUT=${kh_desktop}/locales
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/app/locale_table.cmake)

add_test(NAME desktop.version COMMAND ${CMAKE_COMMAND} "-DEXPECT_OUTPUT=^keyhole-hours \\(Keyhole Hours\\) [0-9]+\\.[0-9]+.$" -DEXPECT_CODE=0
                                      -P ${kh_expect} -- $<TARGET_FILE:keyhole-hours> --version)

# No display: one line and exit 1, never a game running unseen (the timeout stops one that would).
foreach(row "unset|DISPLAY is not set" "dead|cannot open the X display ':4093'")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 why)
  set(display --unset=DISPLAY)
  if(name STREQUAL "dead")
    set(display DISPLAY=:4093)
  endif()
  add_test(NAME desktop.no_display.${name}
           COMMAND ${CMAKE_COMMAND} "-DEXPECT_OUTPUT=^keyhole-hours: no display: ${why}; use --headless to run without a window.$" -DEXPECT_CODE=1
                   -P ${kh_expect} -- ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER ${display}
                   $<TARGET_FILE:keyhole-hours> --content ${kh_content} --data-dir ${kh_desktop}/no_display)
  set_tests_properties(desktop.no_display.${name} PROPERTIES TIMEOUT 30)
endforeach()

# No writable data folder (the home under a file, as a read-only one refuses the folder): the game
# plays, and one line says nothing will be saved.
add_test(NAME desktop.unwritable_home.setup COMMAND ${CMAKE_COMMAND} -E touch ${kh_desktop}/home_is_a_file)
set_tests_properties(desktop.unwritable_home.setup PROPERTIES FIXTURES_SETUP kh_unwritable_home)
add_test(NAME desktop.unwritable_home
         COMMAND ${CMAKE_COMMAND}
                 "-DEXPECT_OUTPUT=^\\[frame 0, 0\\.000 s\\] error: [^\n]*/home_is_a_file/\\.local/share/keyhole-hours/prefs\\.sqlite3: [^\n]*progress will not be kept this run.$"
                 -DEXPECT_CODE=0 -P ${kh_expect} -- ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${kh_desktop}/home_is_a_file
                 $<TARGET_FILE:keyhole-hours> --headless --content ${kh_content} --scene room1 --frames 3)
set_tests_properties(desktop.unwritable_home PROPERTIES FIXTURES_REQUIRED kh_unwritable_home)

find_program(KH_XVFB_RUN xvfb-run)
if(NOT KH_XVFB_RUN)
  message(STATUS "xvfb-run not found: the desktop.window.* tests are not run (apt-get install xvfb xauth)")
  return()
endif()
set(kh_preload "-DPRELOAD=$<$<BOOL:${KH_SANITIZE}>:$<TARGET_FILE:kh_keep_loaded>>")
function(kh_window_test name code output)
  add_test(NAME desktop.window.${name}
           COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${KH_XVFB_RUN} -DEXPECT_CODE=${code} "-DEXPECT_OUTPUT=${output}" ${kh_preload}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/window_run.cmake -- $<TARGET_FILE:keyhole-hours> --content ${kh_content} ${ARGN}
           WORKING_DIRECTORY ${kh_desktop})
  set_tests_properties(desktop.window.${name} PROPERTIES TIMEOUT 120)
endfunction()

# Leaving the game screen by the window's close button, or by the quit dialog's Quit, stores the
# progress: the next launch's Continue brings it back.
foreach(way closing quitting)
  set(data ${kh_desktop}/leave_by_${way})
  add_test(NAME desktop.window.leave_by_${way}.clean COMMAND ${CMAKE_COMMAND} -DFOLDER=${data}
           -P ${CMAKE_CURRENT_SOURCE_DIR}/app/fresh_folder.cmake)
  set_tests_properties(desktop.window.leave_by_${way}.clean PROPERTIES FIXTURES_SETUP kh_leave_${way}_clean)
  kh_window_test(leave_by_${way} 0 "" --data-dir ${data} --replay ${kh_fixtures}/leave_by_${way}.txt)
  set_tests_properties(desktop.window.leave_by_${way} PROPERTIES FIXTURES_REQUIRED kh_leave_${way}_clean FIXTURES_SETUP kh_left_by_${way})
  kh_window_test(leave_by_${way}.continue 0 "" --data-dir ${data} --replay ${kh_fixtures}/leave_continue.txt)
  set_tests_properties(desktop.window.leave_by_${way}.continue PROPERTIES FIXTURES_REQUIRED kh_left_by_${way})
endforeach()

# F11 and Alt+Enter, on the title screen and in the room; the pointer's hand over what a click acts on.
kh_window_test(fullscreen_keys 0 "" --replay ${kh_fixtures}/fullscreen_keys.txt)
kh_window_test(pointer_hand 0 "" --replay ${kh_fixtures}/pointer_hand.txt)

# No sound device (ALSA asked for a card there is none of): one line, and the game plays on.
add_test(NAME desktop.window.no_sound_device
         COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${KH_XVFB_RUN} -DEXPECT_CODE=0 -DAUDIO=alsa -DAUDIODEV=hw:97 ${kh_preload}
                 "-DEXPECT_OUTPUT=^\\[frame 0, 0\\.000 s\\] error: no sound device: playing silently \\([^\n]*\\).$"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/app/window_run.cmake
                 -- $<TARGET_FILE:keyhole-hours> --content ${kh_content} --scene room1 --frames 30 --data-dir ${kh_desktop}/no_sound
         WORKING_DIRECTORY ${kh_desktop})
set_tests_properties(desktop.window.no_sound_device PROPERTIES TIMEOUT 120)
