# The game binary's tests: flags, replay scripts, the runner, traces and the SDL backend as unit
# tests; then the binary itself, headless, running replays, loading bad input and taking a screenshot.
if(TARGET keyhole-hours)
  add_executable(app_tests app/content_folder_test.cpp app/data_folder_test.cpp app/options_test.cpp app/replay_test.cpp app/sdl_backend_test.cpp app/layer_cache_test.cpp app/asset_faults_test.cpp
                 app/desktop_keys_test.cpp app/desktop_session_test.cpp support/test_world.cpp support/temp_folder.cpp)
  target_include_directories(app_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(app_tests PRIVATE KH_VERSION="${PROJECT_VERSION}")
  # zlib (which libpng brings) deflates the pictures the asset tests make.
  find_package(ZLIB REQUIRED)
  target_link_libraries(app_tests PRIVATE app_core app_desktop app_session engine_sdl ZLIB::ZLIB GTest::gtest GTest::gtest_main)
  target_compile_definitions(app_tests PRIVATE KH_REPLAY_DICT="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay.dict")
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
  list(REMOVE_ITEM kh_replays ${kh_content}/replays/walkthrough.txt)  # played below, in each language
  list(REMOVE_ITEM kh_replays ${kh_content}/replays/room1_refusals.txt)  # played below, in each language
  foreach(replay ${kh_replays})
    get_filename_component(name ${replay} NAME_WE)
    add_test(NAME replay.${name} COMMAND keyhole-hours --headless --content ${kh_content} --replay ${replay}
             WORKING_DIRECTORY ${kh_out})
  endforeach()

  # The art guide's table of what each tap of room 1 brings up, row by row: the contact sheet's
  # --pairs replay without its pictures, so a spot that brings up another view fails here.
  file(MAKE_DIRECTORY ${kh_out}/art_table)
  add_test(NAME art_table.taps COMMAND sh -c "awk -v shots= -v list=/dev/null -f '${PROJECT_SOURCE_DIR}/tools/contact_sheet/tap_pairs.awk' '${kh_content}/ART.md' > tap_pairs.txt && '$<TARGET_FILE:keyhole-hours>' --headless --content '${kh_content}' --replay tap_pairs.txt"
           WORKING_DIRECTORY ${kh_out}/art_table)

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
  # The maintainers' walkthrough from a first launch on an empty data folder, in each language: its
  # screenshots must all be there and show something, and its trace must hold no error line.
  add_executable(replay_shots_check app/replay_shots_check.cpp)
  target_link_libraries(replay_shots_check PRIVATE engine_sdl)
  # A replay played in each language in a fresh folder, then its screenshots checked; LONG_BUT_EN
  # labels all but English long.
  function(kh_replay_in_languages name replay)
    cmake_parse_arguments(arg "LONG_BUT_EN" "" "" ${ARGN})
    foreach(lang en ja ko)
      set(dir ${kh_out}/${name}/${lang})
      add_test(NAME ${name}.${lang}.clean COMMAND ${CMAKE_COMMAND} -DFOLDER=${dir} -P ${CMAKE_CURRENT_SOURCE_DIR}/app/fresh_folder.cmake)
      set_tests_properties(${name}.${lang}.clean PROPERTIES FIXTURES_SETUP kh_${name}_${lang}_clean)
      add_test(NAME ${name}.${lang} COMMAND keyhole-hours --headless --lang ${lang} --content ${kh_content} --data-dir ${dir}/data
               --trace ${dir}/trace.txt --replay ${replay} WORKING_DIRECTORY ${dir})
      set_tests_properties(${name}.${lang} PROPERTIES FIXTURES_REQUIRED kh_${name}_${lang}_clean FIXTURES_SETUP kh_${name}_${lang})
      add_test(NAME ${name}.${lang}.screenshots COMMAND replay_shots_check ${replay} ${dir} ${dir}/trace.txt)
      set_tests_properties(${name}.${lang}.screenshots PROPERTIES FIXTURES_REQUIRED kh_${name}_${lang})
      if(arg_LONG_BUT_EN AND NOT lang STREQUAL en)
        set_tests_properties(${name}.${lang}.clean ${name}.${lang} ${name}.${lang}.screenshots PROPERTIES LABELS long)
      endif()
    endforeach()
  endfunction()
  # The same way through in another language is a long test: `ctest -LE long` keeps English only.
  kh_replay_in_languages(walkthrough ${kh_content}/replays/walkthrough.txt LONG_BUT_EN)
  # Every refusal of room 1 caught mid-answer, in each language (its captions are words), each
  # picture checked as the walkthrough's are.
  kh_replay_in_languages(refusals ${kh_content}/replays/room1_refusals.txt)
  # The check turns down frames still under the fade's black.
  set(kh_faded ${kh_out}/faded)
  add_test(NAME walkthrough.faded_shots.clean COMMAND ${CMAKE_COMMAND} -DFOLDER=${kh_faded} -P ${CMAKE_CURRENT_SOURCE_DIR}/app/fresh_folder.cmake)
  set_tests_properties(walkthrough.faded_shots.clean PROPERTIES FIXTURES_SETUP kh_faded_clean)
  add_test(NAME walkthrough.faded_shots.run COMMAND keyhole-hours --headless --content ${kh_content} --trace ${kh_faded}/trace.txt
           --replay ${kh_fixtures}/faded_shots.txt WORKING_DIRECTORY ${kh_faded})
  set_tests_properties(walkthrough.faded_shots.run PROPERTIES FIXTURES_REQUIRED kh_faded_clean FIXTURES_SETUP kh_faded)
  add_test(NAME walkthrough.faded_shots_turned_down
           COMMAND ${CMAKE_COMMAND} "-DEXPECT_OUTPUT=faded_black.png: it is blank.*faded_dim.png: it is dark, as under a fade" -DEXPECT_CODE=1
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/expect_run.cmake -- $<TARGET_FILE:replay_shots_check> ${kh_fixtures}/faded_shots.txt ${kh_faded} ${kh_faded}/trace.txt)
  set_tests_properties(walkthrough.faded_shots_turned_down PROPERTIES FIXTURES_REQUIRED kh_faded)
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
  # The desktop's back key is Escape.
  kh_run_test(app.back_key_on_the_desktop 0 "" --headless --content ${kh_content} --replay ${kh_fixtures}/back_key.txt)
  kh_run_test(app.malformed_scene 1 "scenes/malformed.json:4:[0-9]+: " --headless --frames 1 --data-dir ${kh_out}/data
              --content ${kh_fixtures}/content --scene malformed)
  kh_run_test(app.missing_assets_play_on 0 "" --headless --content ${kh_fixtures}/content --scene missing_assets
              --replay ${kh_fixtures}/missing_assets.txt)
  include(${CMAKE_CURRENT_SOURCE_DIR}/app/bad_files.cmake)

  # A few seconds of room 1 in a window (under Xvfb) in the sanitizer build, sound on the dummy
  # driver: the leak check at exit finds nothing of the game's. The libraries stay loaded to the
  # end (asan/keep_loaded.c), so what they hold is theirs; asan/lsan.supp lists the one leak that is
  # a library's own.
  find_program(KH_XVFB_RUN xvfb-run)
  if(KH_SANITIZE AND KH_XVFB_RUN)
    add_library(kh_keep_loaded SHARED ${CMAKE_CURRENT_SOURCE_DIR}/asan/keep_loaded.c)
    # Plain C, without the sanitizers' runtime: it is preloaded into the game alone.
    target_compile_options(kh_keep_loaded PRIVATE -fno-sanitize=all)
    target_link_options(kh_keep_loaded PRIVATE -fno-sanitize=all)
    add_test(NAME app.windowed_leak_check
             COMMAND ${KH_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy LD_PRELOAD=$<TARGET_FILE:kh_keep_loaded>
                     ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1 LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/asan/lsan.supp
                     $<TARGET_FILE:keyhole-hours> --windowed --content ${kh_content} --scene room1 --frames 180 --data-dir ${kh_out}/windowed
             WORKING_DIRECTORY ${kh_out})
    set_tests_properties(app.windowed_leak_check PROPERTIES TIMEOUT 120)
  endif()

  # The screenshot of a known frame: pixels of every kind of drawing, and text in three scripts.
  add_test(NAME screenshot.take
           COMMAND keyhole-hours --headless --frames 3 --data-dir ${kh_out}/data --content ${kh_fixtures}/content --scene shot
                   --screenshot ${kh_out}/shot.png --trace ${kh_out}/shot_trace.txt
           WORKING_DIRECTORY ${kh_out})
  set_tests_properties(screenshot.take PROPERTIES FIXTURES_SETUP kh_shot)
  add_test(NAME screenshot.pixels COMMAND screenshot_check ${kh_out}/shot.png ${kh_out}/shot_trace.txt)
  set_tests_properties(screenshot.pixels PROPERTIES FIXTURES_REQUIRED kh_shot)
endif()

include(${CMAKE_CURRENT_SOURCE_DIR}/app/desktop.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/app/desktop_player.cmake)
