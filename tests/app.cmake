# The game binary's tests: flags, replay scripts, the runner, traces and the SDL backend as unit
# tests; then the binary itself, headless, running replays, loading bad input and taking a screenshot.
if(TARGET keyhole-hours)
  add_executable(app_tests app/options_test.cpp app/replay_test.cpp app/sdl_backend_test.cpp app/layer_cache_test.cpp support/test_world.cpp)
  target_include_directories(app_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(app_tests PRIVATE app_core engine_sdl GTest::gtest GTest::gtest_main)
  gtest_discover_tests(app_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 30)

  add_executable(screenshot_check app/screenshot_check.cpp)
  target_link_libraries(screenshot_check PRIVATE engine_sdl)

  set(kh_content ${PROJECT_SOURCE_DIR}/content)
  set(kh_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/replays)
  # Where runs write: screenshots, traces, and the saved game of runs that are not replays (never
  # the player's own, in the home folder).
  set(kh_out ${CMAKE_CURRENT_BINARY_DIR}/app_runs)
  file(MAKE_DIRECTORY ${kh_out})

  # Every replay the game ships.
  file(GLOB kh_replays CONFIGURE_DEPENDS ${kh_content}/replays/*.txt)
  foreach(replay ${kh_replays})
    get_filename_component(name ${replay} NAME_WE)
    add_test(NAME replay.${name} COMMAND keyhole-hours --headless --content ${kh_content} --replay ${replay}
             WORKING_DIRECTORY ${kh_out})
  endforeach()

  # A first launch and the next on one data folder, and every screen without a network.
  set(kh_journey ${kh_out}/journey)
  add_test(NAME journey.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${kh_journey})
  set_tests_properties(journey.clean PROPERTIES FIXTURES_SETUP kh_journey_clean)
  add_test(NAME journey.first_launch COMMAND keyhole-hours --headless --android --content ${kh_content} --data-dir ${kh_journey}
           --replay ${kh_content}/replays/journey/1_first_launch.txt WORKING_DIRECTORY ${kh_out})
  set_tests_properties(journey.first_launch PROPERTIES FIXTURES_REQUIRED kh_journey_clean FIXTURES_SETUP kh_journey_saved)
  add_test(NAME journey.next_launch COMMAND keyhole-hours --headless --content ${kh_content} --data-dir ${kh_journey}
           --replay ${kh_content}/replays/journey/2_next_launch.txt WORKING_DIRECTORY ${kh_out})
  set_tests_properties(journey.next_launch PROPERTIES FIXTURES_REQUIRED kh_journey_saved)
  set(kh_consent ${kh_out}/consent)
  add_test(NAME consent.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${kh_consent})
  set_tests_properties(consent.clean PROPERTIES FIXTURES_SETUP kh_consent_clean)
  add_test(NAME consent.first_launch COMMAND keyhole-hours --headless --content ${kh_content} --data-dir ${kh_consent}
           --replay ${kh_content}/replays/journey/consent_1_first.txt WORKING_DIRECTORY ${kh_out})
  set_tests_properties(consent.first_launch PROPERTIES FIXTURES_REQUIRED kh_consent_clean FIXTURES_SETUP kh_consent_given)
  add_test(NAME consent.next_launch COMMAND keyhole-hours --headless --content ${kh_content} --data-dir ${kh_consent}
           --replay ${kh_content}/replays/journey/consent_2_next.txt WORKING_DIRECTORY ${kh_out})
  set_tests_properties(consent.next_launch PROPERTIES FIXTURES_REQUIRED kh_consent_given)
  add_test(NAME journey.offline COMMAND keyhole-hours --headless --offline --content ${kh_content}
           --replay ${kh_content}/replays/journey/offline.txt WORKING_DIRECTORY ${kh_out})

  # Runs the binary and checks its exit code and that its output says the expected thing.
  function(kh_run_test name code output)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DEXPECT_CODE=${code} -DEXPECT_OUTPUT=${output} -P ${CMAKE_CURRENT_SOURCE_DIR}/app/expect_run.cmake
                     -- $<TARGET_FILE:keyhole-hours> ${ARGN}
             WORKING_DIRECTORY ${kh_out})
  endfunction()
  kh_run_test(app.bad_flag 2 "keyhole-hours: --frames must be a whole number from 1 to 1000000000, not 'ten'" --headless --frames ten)
  kh_run_test(app.unknown_flag 2 "keyhole-hours: unknown option '--bogus'.usage: keyhole-hours" --bogus)
  kh_run_test(app.replay_reports_first_failure 1 "wrong_view.txt:10: expected the x of 'PanelRooms' to be -5000, found -2500"
              --headless --content ${kh_content} --replay ${kh_fixtures}/wrong_view.txt)
  kh_run_test(app.replay_bad_line 2 "bad_line.txt:3: unknown command 'tapp'" --headless --replay ${kh_fixtures}/bad_line.txt)
  kh_run_test(app.replay_missing 2 "no-such-replay.txt: cannot read the replay" --headless --replay ${kh_fixtures}/no-such-replay.txt)
  kh_run_test(app.back_key_on_android 0 "" --headless --android --content ${kh_content} --replay ${kh_fixtures}/back_key.txt)
  kh_run_test(app.back_key_on_the_desktop 1 "back_key.txt:3: there is no back key on the desktop: run with --android"
              --headless --content ${kh_content} --replay ${kh_fixtures}/back_key.txt)
  kh_run_test(app.malformed_scene 1 "scenes/malformed.json:4:[0-9]+: " --headless --frames 1 --data-dir ${kh_out}/data
              --content ${kh_fixtures}/content --scene malformed)
  kh_run_test(app.missing_assets_play_on 0 "" --headless --content ${kh_fixtures}/content --scene missing_assets
              --replay ${kh_fixtures}/missing_assets.txt)

  # The screenshot of a known frame: pixels of every kind of drawing, and text in three scripts.
  add_test(NAME screenshot.take
           COMMAND keyhole-hours --headless --frames 3 --data-dir ${kh_out}/data --content ${kh_fixtures}/content --scene shot
                   --screenshot ${kh_out}/shot.png --trace ${kh_out}/shot_trace.txt
           WORKING_DIRECTORY ${kh_out})
  set_tests_properties(screenshot.take PROPERTIES FIXTURES_SETUP kh_shot)
  add_test(NAME screenshot.pixels COMMAND screenshot_check ${kh_out}/shot.png ${kh_out}/shot_trace.txt)
  set_tests_properties(screenshot.pixels PROPERTIES FIXTURES_REQUIRED kh_shot)
endif()
