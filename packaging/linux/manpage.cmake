# Makes the manual page of one program with help2man, from the program's own --help, so that
# the page and the help never tell two stories.
#   cmake -DHELP2MAN=help2man -DPROGRAM=path -DNAME="one line" -DVERSION=1.7
#         -DINCLUDE=file.h2m -DOUTPUT=page.1.gz [-DCOMMANDS=ON] -P manpage.cmake
# With COMMANDS, the help of every command the program's help lists is added to the page.
# Runs in the folder of OUTPUT, where no settings file chooses another language than English.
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

if(COMMANDS)
  execute_process(COMMAND ${PROGRAM} --help WORKING_DIRECTORY ${folder}
    OUTPUT_VARIABLE overview COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\n  [a-z]+  " listed "${overview}")
  set(section "[COMMAND OPTIONS]\n")
  foreach(entry ${listed})
    string(STRIP "${entry}" command)
    execute_process(COMMAND ${PROGRAM} ${command} --help WORKING_DIRECTORY ${folder}
      OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^Usage: [^ \n]+" "Usage: ${program} ${command}" help "${help}")
    roff_literal("${help}" help)
    string(APPEND section ".SS ${command}\n.nf\n${help}.fi\n")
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
