# Makes the manual page of one program with help2man, from the program's own --help, so that
# the page and the help never tell two stories.
#   cmake -DHELP2MAN=help2man -DPROGRAM=path -DNAME="one line" -DVERSION=1.7
#         -DINCLUDE=file.h2m -DOUTPUT=page.1.gz [-DCOMMANDS=ON] -P manpage.cmake
# With COMMANDS, the help of every command the program's tables hold is added to the page.
# Runs in the folder of OUTPUT, where no settings file chooses another language than English.
cmake_policy(VERSION 3.25)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
get_filename_component(program "${PROGRAM}" NAME)
set(includes --include=${INCLUDE})

# Text as roff shows it unfilled: no escapes, no request at the start of a line.
function(roff_literal text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "³" "\\(S3" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The commands as the program's own tables list them (the completion asks the same), those of
# a command with commands of its own (archive) one by one. Each help's usage line already names
# the program and the command.
function(listed_commands words result)
  execute_process(COMMAND ${PROGRAM} __complete ${words} "" WORKING_DIRECTORY ${folder}
    OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
  # Commands only: options begin with "-", and "@file" stands for a file name.
  string(REPLACE "\n" ";" names "${out}")
  list(FILTER names INCLUDE REGEX "^[a-z]+$")
  set(${result} ${names} PARENT_SCOPE)
endfunction()

if(COMMANDS)
  set(section "[COMMAND OPTIONS]\n")
  listed_commands("" commands)
  foreach(command ${commands})
    listed_commands("${command}" subcommands)
    if(NOT subcommands)
      set(subcommands "-")
    endif()
    foreach(subcommand ${subcommands})
      set(path ${command})
      if(NOT subcommand STREQUAL "-")
        list(APPEND path ${subcommand})
      endif()
      execute_process(COMMAND ${PROGRAM} ${path} --help WORKING_DIRECTORY ${folder}
        OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
      roff_literal("${help}" help)
      list(JOIN path " " title)
      string(APPEND section ".SS ${title}\n.nf\n${help}.fi\n")
    endforeach()
  endforeach()
  file(WRITE ${folder}/${program}-commands.h2m "${section}")
  list(APPEND includes --include=${folder}/${program}-commands.h2m)
endif()

execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --version-string=${VERSION}
    --name=${NAME} ${includes} --output=${folder}/${program}.1 ${PROGRAM}
  WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
# Debian's manual pages are compressed, without a time stamp that would change the package.
execute_process(COMMAND gzip -9n -c ${folder}/${program}.1 OUTPUT_FILE ${OUTPUT}
  COMMAND_ERROR_IS_FATAL ANY)
