# The desktop's own parts: the debug overlay (unit tests, then the binary in a window under Xvfb taking
# a screenshot with F12), the install into a prefix and the man page.
if(TARGET keyhole-hours)
  add_executable(debug_overlay_tests app/debug_overlay_test.cpp support/test_world.cpp support/temp_folder.cpp)
  target_include_directories(debug_overlay_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(debug_overlay_tests PRIVATE app_debug_overlay GTest::gtest GTest::gtest_main)
  gtest_discover_tests(debug_overlay_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 30)
endif()

if(TARGET keyhole-hours)
  # The debug overlay in a window, where there is an X server to be had.
  find_program(KH_XVFB_RUN xvfb-run)
  if(KH_XVFB_RUN)
    add_test(NAME debug_overlay.window_screenshot
             COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:keyhole-hours> -DCONTENT=${PROJECT_SOURCE_DIR}/content
                     -DREPLAY=${CMAKE_CURRENT_SOURCE_DIR}/app/overlay_window.txt -DOUT=${CMAKE_CURRENT_BINARY_DIR}/overlay_window
                     -DXVFB_RUN=${KH_XVFB_RUN} "-DPRELOAD=$<$<BOOL:${KH_SANITIZE}>:$<TARGET_FILE:kh_keep_loaded>>"
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/app/overlay_window.cmake)
  else()
    message(STATUS "xvfb-run not found: debug_overlay.window_screenshot is not run (apt-get install xvfb xauth)")
  endif()

  # The man page names every option that --help lists.
  add_test(NAME install.man_page_names_every_option
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:keyhole-hours> -DMAN_PAGE=${PROJECT_SOURCE_DIR}/dist/keyhole-hours.6
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/man_page_check.cmake)

  # An install into a prefix of its own after a build of the game alone, and the installed game
  # played from there.
  add_test(NAME install.into_a_prefix
           COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install_prefix
                   -DSOURCE=${PROJECT_SOURCE_DIR} -DBINDIR=${CMAKE_INSTALL_BINDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR}
                   -DDATAROOTDIR=${CMAKE_INSTALL_DATAROOTDIR} -DMANDIR=${CMAKE_INSTALL_MANDIR}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/install_check.cmake)
  set_tests_properties(install.into_a_prefix PROPERTIES TIMEOUT 120)
endif()
