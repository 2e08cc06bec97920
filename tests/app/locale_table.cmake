# cmake -DGAME=BINARY -DCONTENT=DIR -DOUT=DIR -P locale_table.cmake
# The language the game plays in for each setting of --lang and the locale variables: --lang first,
# then LC_ALL, LC_MESSAGES and LANG (the first that is set and not empty; C and POSIX are English),
# then the system's preferred locales (where SDL reads LANGUAGE).
cmake_minimum_required(VERSION 3.25)
set(variables LC_ALL LC_MESSAGES LANG LANGUAGE)
# --lang | LC_ALL | LC_MESSAGES | LANG | LANGUAGE | the language played; "-" leaves it unset.
set(cases
  "-|-|-|-|-|en"
  "ja|-|-|-|-|ja"
  "en|ja_JP.UTF-8|ja_JP.UTF-8|ja_JP.UTF-8|ja|en"
  "ko|ja_JP.UTF-8|-|-|-|ko"
  "-|ja_JP.UTF-8|-|en_US.UTF-8|-|ja"
  "-|en_US.UTF-8|ja_JP.UTF-8|ja_JP.UTF-8|-|en"
  "-|-|ko_KR.UTF-8|en_US.UTF-8|-|ko"
  "-|-|en_GB.UTF-8|ko_KR.UTF-8|-|en"
  "-||ja_JP.UTF-8|en_US.UTF-8|-|ja"
  "-|||ko_KR.UTF-8|-|ko"
  "-|C|ja_JP.UTF-8|-|-|en"
  "-|POSIX|-|ko_KR.UTF-8|-|en"
  "-|-|-|C.UTF-8|ja|en"
  "-|-|-|ja_JP|-|ja"
  "-|-|-|-|ko|ko"
  "-||||ja|ja"
)
file(MAKE_DIRECTORY ${OUT})
set(failures)
set(n 0)
foreach(case ${cases})
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 lang)
  list(GET fields 5 expected)
  set(args)
  if(NOT lang STREQUAL "-")
    set(args --lang ${lang})
  endif()
  set(i 1)
  foreach(v ${variables})
    list(GET fields ${i} value)
    if(value STREQUAL "-")
      unset(ENV{${v}})
    else()
      set(ENV{${v}} "${value}")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(replay ${OUT}/locale_${n}.txt)
  file(WRITE ${replay} "start title\nexpect language ${expected}\n")
  execute_process(COMMAND ${GAME} --headless --content ${CONTENT} --replay ${replay} ${args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    list(APPEND failures "  --lang ${lang}, LC_ALL LC_MESSAGES LANG LANGUAGE = ${case}: ${out}${err}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "the language played is not the one asked for:\n${failures}")
endif()
message(STATUS "${n} settings, each in its language")
