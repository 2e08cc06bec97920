# cmake -DFOLDER=DIR -P fresh_folder.cmake: DIR made empty, so nothing a run left there before is
# taken for what this run wrote.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
