# cmake -DFOLDER=DIR -P odd_files.cmake: a fresh DIR holding what must never be taken for a file:
# a FIFO (with nobody at its other end) and a folder.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/folder)
find_program(KH_MKFIFO mkfifo REQUIRED)
execute_process(COMMAND ${KH_MKFIFO} ${FOLDER}/fifo RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cannot make the FIFO ${FOLDER}/fifo")
endif()
