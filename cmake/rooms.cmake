# The rooms of the program, listed once for the build and the translations.
#
# NIVALIS_ROOMS: each a folder of src/, in the order they are built: a room links only rooms
# listed before it.
set(NIVALIS_ROOMS formats app password link sim operations figures documents archive windows shell
  cli)

# nivalis_room_translation(ROOM TS FOLDERS): the room's translation file, relative to the
# sources, into TS and the folders whose texts it holds into FOLDERS; both empty for a room that
# shows no text of its own. Each room's file is src/ROOM/translations/ROOM_en.ts; the window's
# has its own name and also holds the texts of formats/ (the result file's labels, the refused
# entries), which keeps no file of its own.
function(nivalis_room_translation room ts folders)
  if(room STREQUAL "shell")
    set(${ts} src/shell/translations/NivalisP2012_en.ts PARENT_SCOPE)
    set(${folders} src/shell src/formats PARENT_SCOPE)
  elseif(room MATCHES "^(formats|password|sim)$")
    set(${ts} "" PARENT_SCOPE)
    set(${folders} "" PARENT_SCOPE)
  else()
    set(${ts} src/${room}/translations/${room}_en.ts PARENT_SCOPE)
    set(${folders} src/${room} PARENT_SCOPE)
  endif()
endfunction()

# NIVALIS_TRANSLATION_FILES: every room's translation file, relative to the sources.
set(NIVALIS_TRANSLATION_FILES "")
foreach(room ${NIVALIS_ROOMS})
  nivalis_room_translation(${room} room_ts room_folders)
  if(room_ts)
    list(APPEND NIVALIS_TRANSLATION_FILES ${room_ts})
  endif()
endforeach()
