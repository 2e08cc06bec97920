# Lays out the files the page's game reads, at the paths it reads them from, under STAGE (run by
# web/CMakeLists.txt whenever one of them changes; the whole folder is made again):
#   STAGE/content/...                          what an install ships (JSON, PNG, WAV, Ogg) from CONTENT
#                                              (the source's, or its pictures repacked), and the
#                                              replays the page's tests play, from REPLAYS
#   STAGE/usr/share/fonts/opentype/noto/...    FONT, where the game looks for its font first
#   STAGE/usr/share/iso-flags-png-320x240/...  the flag of each country the consent screen lists
# FLAGS_DIR names the folder the flags are taken from: Debian's, or the pictures packed at the
# size they are drawn.
foreach(var CONTENT REPLAYS STAGE FONT FLAGS_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage_files.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(COPY ${CONTENT}/ DESTINATION ${STAGE}/content
     FILES_MATCHING PATTERN "*.json" PATTERN "*.png" PATTERN "*.wav" PATTERN "*.ogg" PATTERN "replays" EXCLUDE)
file(COPY ${REPLAYS}/ DESTINATION ${STAGE}/content/replays FILES_MATCHING PATTERN "*.txt")

if(NOT EXISTS ${FONT})
  message(FATAL_ERROR "${FONT}: the game's font is not there")
endif()
file(MAKE_DIRECTORY ${STAGE}/usr/share/fonts/opentype/noto)
file(COPY_FILE ${FONT} ${STAGE}/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)

file(READ ${CONTENT}/countries.json table)
string(REGEX MATCHALL "\"code\": *\"[A-Z]+\"" codes "${table}")
file(MAKE_DIRECTORY ${STAGE}/usr/share/iso-flags-png-320x240)
foreach(entry ${codes})
  string(REGEX REPLACE ".*\"([A-Z]+)\"$" "\\1" code "${entry}")
  string(TOLOWER ${code} code)
  # A missing flag is the game's to say (one line at start), as on the desktop.
  if(EXISTS ${FLAGS_DIR}/${code}.png)
    file(COPY_FILE ${FLAGS_DIR}/${code}.png ${STAGE}/usr/share/iso-flags-png-320x240/${code}.png)
  endif()
endforeach()
