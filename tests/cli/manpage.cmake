# The manual page of nivalis as the package makes it (packaging/linux/manpage.cmake, help2man
# from the tool's help): one usage line per command, each naming the command once, the archive's
# commands among them.
#   cmake -DHELP2MAN=help2man -DPROGRAM=nivalis -DSOURCE=dir -DWORK=dir -P manpage.cmake
cmake_policy(VERSION 3.25)
if(NOT HELP2MAN)
  # The test's SKIP_REGULAR_EXPRESSION.
  message("help2man is missing (Debian package help2man): skipped")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=${PROGRAM}
    "-DNAME=command-line tool" -DVERSION=1.0 -DINCLUDE=${SOURCE}/packaging/linux/man/nivalis.h2m
    -DOUTPUT=${WORK}/nivalis.1.gz -DCOMMANDS=ON -P ${SOURCE}/packaging/linux/manpage.cmake
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -dc ${WORK}/nivalis.1.gz OUTPUT_VARIABLE page
  COMMAND_ERROR_IS_FATAL ANY)
# roff writes the hyphens of the options as \-.
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "Usage: [^\n]*" usages "${page}")
set(expected
  "Usage: nivalis ports [options]"
  "Usage: nivalis download [options]"
  "Usage: nivalis stats [options] RESULT_FILE"
  "Usage: nivalis archive list [options]"
  "Usage: nivalis archive show [options] ID"
  "Usage: nivalis archive import [options] FILE..."
  "Usage: nivalis seasonal add [options] FILE"
  "Usage: nivalis seasonal show [options] NAME"
  "Usage: nivalis qa compare [options] ID1 ID2"
  "Usage: nivalis qa list [options]"
  "Usage: nivalis qa summary [options]"
  "Usage: nivalis qa chart [options]"
  "Usage: nivalis archive history [options] [ID]"
  "Usage: nivalis archive check [options]"
  "Usage: nivalis archive delete [options] ID"
  "Usage: nivalis verify [options] REPORT")
set(faults)
foreach(line ${expected})
  list(FIND usages "${line}" found)
  if(found EQUAL -1)
    list(APPEND faults "missing: ${line}")
  endif()
endforeach()
foreach(line ${usages})
  string(REPLACE " " ";" words "${line}")
  set(previous "")
  foreach(word ${words})
    if(word STREQUAL previous OR word MATCHES "/")
      list(APPEND faults "a word doubled or a path: ${line}")
    endif()
    set(previous "${word}")
  endforeach()
endforeach()
# What hands a command to every instrument at once is in its section too.
foreach(text "nivalis download --all [options]" "nivalis detect --all [options]"
             "--output-dir <FOLDER>")
  string(FIND "${page}" "${text}" at)
  if(at EQUAL -1)
    list(APPEND faults "missing: ${text}")
  endif()
endforeach()
list(LENGTH usages count)
if(faults OR count LESS 15)
  list(JOIN faults "\n" faults)
  list(JOIN usages "\n" usages)
  message(FATAL_ERROR "${faults}\nThe page's usage lines (${count}):\n${usages}")
endif()
message("${count} usage lines, each naming its command once")
