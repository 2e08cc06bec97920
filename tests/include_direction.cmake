# cmake -DSOURCE_DIR=DIR -P include_direction.cmake
# Includes go one way between the parts of the tree: each row names a folder, a folder it must not
# include from, and why. Every offending line is reported as FILE:LINE: the include, and the rule.
cmake_minimum_required(VERSION 3.25)

# folder | what it must not include | why
set(rules
  "engine|game/|the engine knows nothing of the game"
  "engine|app/|the engine knows nothing of the app"
  "engine|tools/|the engine knows nothing of the tools"
  "game|app/|the game knows nothing of the app"
  "game|tools/|the game knows nothing of the tools"
  "game/ads|game/screens/|the screens use the ads, the ads know no screen"
)

foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  list(GET parts 2 why)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    message(SEND_ERROR "${SOURCE_DIR}/${folder}: no sources to check")
  endif()
  foreach(source ${sources})
    file(STRINGS ${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"${forbidden}")
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        message(SEND_ERROR "${name}:${number}: ${line}: ${folder}/ must include nothing from ${forbidden} (${why})")
      endif()
    endforeach()
  endforeach()
endforeach()
