# Memory of a walk through every view and close-up of room1, every frame drawn: its peak resident
# memory stays within three times that after its first frame (pictures are decoded only while they
# are on screen, into a bounded cache). The walk is written from room1's scene file, so it follows
# the room as it is. The sanitizers' allocator keeps freed memory aside, so their build leaves it out.
if(TARGET keyhole-hours AND TARGET room-walk AND NOT KH_SANITIZE)
  add_executable(peak_rss_check memory/peak_rss_check.cpp)
  set(kh_memory ${CMAKE_CURRENT_BINARY_DIR}/memory_walk)
  file(MAKE_DIRECTORY ${kh_memory})
  add_test(NAME memory.room1_walk_replay
           COMMAND room-walk --content ${PROJECT_SOURCE_DIR}/content --mark-rss --out ${kh_memory}/walk.txt)
  set_tests_properties(memory.room1_walk_replay PROPERTIES FIXTURES_SETUP kh_memory_walk LABELS memory)
  add_test(NAME memory.room1_walk_peak
           COMMAND peak_rss_check 3 ${kh_memory}/trace.txt --
                   $<TARGET_FILE:keyhole-hours> --headless --draw-every-frame --content ${PROJECT_SOURCE_DIR}/content
                   --trace ${kh_memory}/trace.txt --replay ${kh_memory}/walk.txt)
  set_tests_properties(memory.room1_walk_peak PROPERTIES FIXTURES_REQUIRED kh_memory_walk LABELS memory)
endif()
