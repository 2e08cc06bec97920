# The soak (tools/soak/): random play over the whole canvas joined to the shipped way through, run
# headless through the binary with a fixed seed; any error line fails it, and so do more banners
# alive on a return to the title than the title's own two. In the default build the
# resident memory at the end is also held to within 5 % of the first minute's; the sanitizers'
# allocator keeps freed memory aside, so their shorter run leaves that out and answers for leaks
# and bad accesses instead. The hour: `cmake --build BUILD --target soak` (tools/soak/run.sh).
if(TARGET keyhole-hours AND TARGET soak-replay)
  if(KH_SANITIZE)
    set(kh_soak_args --minutes 5 --no-rss)
  else()
    set(kh_soak_args --minutes 10)
  endif()
  add_test(NAME soak.random_play
           COMMAND ${PROJECT_SOURCE_DIR}/tools/soak/run.sh ${kh_soak_args} --seed 1 --build ${PROJECT_BINARY_DIR}
                   --content ${PROJECT_SOURCE_DIR}/content --work ${CMAKE_CURRENT_BINARY_DIR}/soak)
  set_tests_properties(soak.random_play PROPERTIES LABELS soak TIMEOUT 600)

  # What the soak found: the player leaving and coming back while a full-screen ad is up brings
  # back the ad, not the game, and the back key meanwhile is the ad's.
  kh_run_test(soak.resume_under_an_ad 0 "" --headless --android --content ${PROJECT_SOURCE_DIR}/content
              --replay ${CMAKE_CURRENT_SOURCE_DIR}/soak/resume_under_an_ad.txt)
  set_tests_properties(soak.resume_under_an_ad PROPERTIES LABELS soak)

  # The soak's own lines: try, the memory mark and comparison, the check for error lines.
  set(kh_soak_lines ${CMAKE_CURRENT_SOURCE_DIR}/soak)
  kh_run_test(soak.lines 0 "" --headless --content ${PROJECT_SOURCE_DIR}/content --replay ${kh_soak_lines}/rows.txt)
  kh_run_test(soak.error_line_fails 1 "error_line.txt:3: expected no error lines, found '[^']*countries.json: cannot read"
              --headless --content ${kh_fixtures}/content --scene missing_assets --replay ${kh_soak_lines}/error_line.txt)
  kh_run_test(soak.try_reads_its_line 2 "try_bad_line.txt:2: cannot try 'tapp': no such command"
              --headless --content ${PROJECT_SOURCE_DIR}/content --replay ${kh_soak_lines}/try_bad_line.txt)
  kh_run_test(soak.rss_needs_a_mark 1 "rss_unmarked.txt:3: no 'mark rss' came before this line"
              --headless --content ${PROJECT_SOURCE_DIR}/content --replay ${kh_soak_lines}/rss_unmarked.txt)
  # The generator reads the shipped replays it plays with the game's replay reader: a bad line in
  # one, or in a part it includes, stops it there, named, before any play.
  add_test(NAME soak.reads_shipped_replays_as_the_game_does
           COMMAND ${CMAKE_COMMAND} -DEXPECT_CODE=1 "-DEXPECT_OUTPUT=soak-replay: [^\n]*journey/greeting.txt:3: unknown command 'tapp'"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/expect_run.cmake -- $<TARGET_FILE:soak-replay> --content ${kh_soak_lines}/bad_content)
  set_tests_properties(soak.lines soak.error_line_fails soak.try_reads_its_line soak.rss_needs_a_mark soak.reads_shipped_replays_as_the_game_does
                       PROPERTIES LABELS soak)

  add_custom_target(soak
                    COMMAND ${PROJECT_SOURCE_DIR}/tools/soak/run.sh --minutes 60 --build ${PROJECT_BINARY_DIR}
                    DEPENDS keyhole-hours soak-replay USES_TERMINAL
                    COMMENT "The soak: an hour of game time")
endif()
