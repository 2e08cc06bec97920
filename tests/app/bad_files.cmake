# Files the binary is given that are not what they must be. A FIFO, a device or a folder where a
# replay (or a part it includes) is read, or a trace or a screenshot written, is one line and
# exit 2 before anything runs, and nothing waits on it (a run that did would end only at its
# TIMEOUT); a write that fails as the game runs (a full disk, here a file size limit) is one line
# naming the file and exit 1. Included by app.cmake.
set(kh_odd ${kh_out}/odd_files)
add_test(NAME bad_files.make COMMAND ${CMAKE_COMMAND} -DFOLDER=${kh_odd} -P ${CMAKE_CURRENT_SOURCE_DIR}/app/odd_files.cmake)
set_tests_properties(bad_files.make PROPERTIES FIXTURES_SETUP kh_odd_files)

add_executable(with_file_size_limit app/with_file_size_limit.cpp)
target_include_directories(with_file_size_limit PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

set(kh_bad_file_timeout 60)  # seconds: far more than any of these runs takes, even sanitized
set(kh_small_file 10)        # bytes: less than a trace's first line or any picture
set(kh_game $<TARGET_FILE:keyhole-hours> --headless --content ${kh_content})
# Runs that are not replays keep their saved game here, never in the home folder.
set(kh_play ${kh_game} --frames 1 --data-dir ${kh_odd}/data)
set(kh_full_disk $<TARGET_FILE:with_file_size_limit> ${kh_small_file} ${kh_game} --replay ${kh_fixtures}/few_frames.txt)

# bad_files.NAME: runs the command after the output (in ${kh_out}); it must exit with CODE and say OUTPUT.
function(kh_bad_file name code output)
  add_test(NAME bad_files.${name}
           COMMAND ${CMAKE_COMMAND} -DEXPECT_CODE=${code} -DEXPECT_OUTPUT=${output} -P ${CMAKE_CURRENT_SOURCE_DIR}/app/expect_run.cmake -- ${ARGN}
           WORKING_DIRECTORY ${kh_out})
  set_tests_properties(bad_files.${name} PROPERTIES FIXTURES_REQUIRED kh_odd_files TIMEOUT ${kh_bad_file_timeout})
endfunction()

kh_bad_file(replay_folder 2 "odd_files/folder: cannot read the replay .it is a folder, not a regular file." ${kh_game} --replay ${kh_odd}/folder)
kh_bad_file(replay_fifo 2 "odd_files/fifo: cannot read the replay .it is a FIFO, not a regular file." ${kh_game} --replay ${kh_odd}/fifo)
kh_bad_file(replay_device 2 "/dev/zero: cannot read the replay .it is a device, not a regular file." ${kh_game} --replay /dev/zero)
kh_bad_file(replay_endless 2 "/proc/self/pagemap: cannot read the replay .longer than 4 MiB." ${kh_game} --replay /proc/self/pagemap)
kh_bad_file(trace_fifo 2 "odd_files/fifo: cannot write the trace .it is a FIFO, not a regular file." ${kh_play} --trace ${kh_odd}/fifo)
kh_bad_file(trace_device 2 "/dev/full: cannot write the trace .it is a device, not a regular file." ${kh_play} --trace /dev/full)
kh_bad_file(trace_folder 2 "odd_files/folder: cannot write the trace .it is a folder, not a regular file." ${kh_play} --trace ${kh_odd}/folder)
kh_bad_file(screenshot_fifo 2 "odd_files/fifo: cannot write the screenshot .it is a FIFO, not a regular file." ${kh_play} --screenshot ${kh_odd}/fifo)
kh_bad_file(screenshot_device 2 "/dev/full: cannot write the screenshot .it is a device, not a regular file." ${kh_play} --screenshot /dev/full)
kh_bad_file(screenshot_folder 2 "odd_files/folder: cannot write the screenshot .it is a folder, not a regular file." ${kh_play} --screenshot ${kh_odd}/folder)
kh_bad_file(screenshot_no_folder 2 "odd_files/none/shot.png: cannot write the screenshot .[^\n]*odd_files/none: No such file or directory."
            ${kh_play} --screenshot ${kh_odd}/none/shot.png)
kh_bad_file(replay_screenshot_fifo 1 "screenshot_into_fifo.txt:4: odd_files/fifo: cannot write the screenshot .it is a FIFO, not a regular file."
            ${kh_game} --replay ${kh_fixtures}/screenshot_into_fifo.txt)
kh_bad_file(trace_full_disk 1 "odd_files/trace.txt: cannot write the trace .File too large." ${kh_full_disk} --trace ${kh_odd}/trace.txt)
kh_bad_file(screenshot_full_disk 1 "odd_files/shot.png: cannot write the screenshot .File too large." ${kh_full_disk} --screenshot ${kh_odd}/shot.png)
# The scene --scene names is a file too.
kh_bad_file(scene_missing 2 "--scene nosuch: [^\n]*/scenes/nosuch.json is not there" ${kh_play} --scene nosuch)
