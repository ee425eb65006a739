# The English translations of every room, kept by lupdate from the room's sources, the French
# texts of the code being the source texts.
#
#   cmake -DMODE=update -DLUPDATE=PATH -DSOURCE_DIR=DIR -P translations.cmake
#       refreshes each room's .ts in place: new texts added, texts no longer in the code dropped,
#       the English already written kept.
#   cmake -DMODE=check -DLUPDATE=PATH -DSOURCE_DIR=DIR -DWORK_DIR=DIR -P translations.cmake
#       does the same on copies in WORK_DIR and fails, naming them, when a text of the code has no
#       finished English translation.

# Each room's translation file and the folders whose texts it holds come from the list of rooms.
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

if(NOT MODE MATCHES "^(update|check)$" OR NOT LUPDATE OR NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DMODE=update|check -DLUPDATE=PATH -DSOURCE_DIR=DIR "
                      "[-DWORK_DIR=DIR] -P translations.cmake")
endif()

set(missing "")
foreach(room ${NIVALIS_ROOMS})
  nivalis_room_translation(${room} room_ts room_folders)
  if(NOT room_ts)
    continue()
  endif()
  set(ts ${SOURCE_DIR}/${room_ts})
  set(target ${ts})
  if(MODE STREQUAL "check")
    file(MAKE_DIRECTORY ${WORK_DIR})
    set(target ${WORK_DIR}/${room}_en.ts)
    file(COPY_FILE ${ts} ${target})
  endif()
  set(folders "")
  foreach(folder ${room_folders})
    list(APPEND folders ${SOURCE_DIR}/${folder})
  endforeach()
  execute_process(
    COMMAND ${LUPDATE} -silent -no-obsolete -locations none -I ${SOURCE_DIR}/src
            ${folders} -ts ${target}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on the room ${room}")
  endif()
  if(MODE STREQUAL "check")
    # A message whose English is missing, empty or not marked finished.
    file(READ ${target} content)
    # A semicolon would split the list of matches.
    string(REPLACE ";" "@SEMICOLON@" content "${content}")
    string(REGEX MATCHALL
      "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation( type=\"unfinished\"|/>|></translation>)"
      unfinished "${content}")
    foreach(message ${unfinished})
      string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${message}")
      string(REPLACE "@SEMICOLON@" ";" text "${text}")
      string(REPLACE "&apos;" "'" text "${text}")
      string(REPLACE "&quot;" "\"" text "${text}")
      string(REPLACE "&lt;" "<" text "${text}")
      string(REPLACE "&gt;" ">" text "${text}")
      string(REPLACE "&amp;" "&" text "${text}")
      string(APPEND missing "\n  ${room}: ${text}")
    endforeach()
  endif()
endforeach()

if(missing)
  message(FATAL_ERROR "Texts without a finished English translation "
                      "(cmake --build BUILD --target update_translations, then write them):"
                      "${missing}")
endif()
