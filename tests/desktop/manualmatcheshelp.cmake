# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The manual page names every option that --help lists and none it does not,
# its synopsis names them all, "--" where --help's usage has it, and is the
# README's synopsis line for line; the three exit statuses and examples too.
#   cmake -DVIEWER=<program> -DGROFF=<groff> -DPAGE=<page> -DREADME=<README.md>
#         -P manualmatcheshelp.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${VIEWER} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "--help ended with ${status}")
endif()
# Lines long enough that the synopsis is never broken.
execute_process(COMMAND ${GROFF} -man -Tascii -P-c -P-b -P-u -rLL=250n ${PAGE}
    OUTPUT_VARIABLE page RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff ended with ${status}")
endif()

# The options a text names: -x or --word at the start of a word.
function(options_of text into)
    # Brackets would join a CMake list's items.
    string(REGEX REPLACE "[][]" " " text "${text}")
    string(REGEX MATCHALL "(^|[ ,|\n])--?[a-z][a-z-]*" found "${text}")
    set(options)
    foreach(option IN LISTS found)
        string(REGEX REPLACE "^[ ,|\n]" "" option "${option}")
        list(APPEND options ${option})
    endforeach()
    list(REMOVE_DUPLICATES options)
    set(${into} ${options} PARENT_SCOPE)
endfunction()

# The synopsis: the section's lines, each with its spaces made single.
function(synopsis_lines text into)
    set(lines)
    string(REPLACE "\n" ";" text "${text}")
    foreach(line IN LISTS text)
        string(STRIP "${line}" line)
        string(REGEX REPLACE " +" " " line "${line}")
        if(line)
            list(APPEND lines "${line}")
        endif()
    endforeach()
    set(${into} "${lines}" PARENT_SCOPE)
endfunction()

set(missing)
string(FIND "${help}" "\nOptions:" optionsAt)
string(FIND "${help}" "\nArguments:" argumentsAt)
math(EXPR optionsLength "${argumentsAt} - ${optionsAt}")
string(SUBSTRING "${help}" ${optionsAt} ${optionsLength} helpOptions)
options_of("${helpOptions}" helpOptions)
options_of("${page}" pageOptions)

string(REGEX MATCH "\nSYNOPSIS\n(.*)\nDESCRIPTION\n" synopsis "${page}")
set(synopsis "${CMAKE_MATCH_1}")
foreach(option IN LISTS helpOptions)
    string(FIND "${page}" "${option}" at)
    if(at LESS 0)
        list(APPEND missing "${option}")
    endif()
    string(FIND "${synopsis}" "${option}" at)
    if(at LESS 0)
        list(APPEND missing "${option} in the synopsis")
    endif()
endforeach()
foreach(option IN LISTS pageOptions)
    if(NOT option IN_LIST helpOptions)
        list(APPEND missing "no ${option}, which --help does not list")
    endif()
endforeach()

# Where --help's usage takes "--" before the files, every synopsis line with
# files does.
synopsis_lines("${synopsis}" pageSynopsis)
string(REGEX MATCH "Usage: [^\n]*" usage "${help}")
foreach(line IN LISTS pageSynopsis)
    if(usage MATCHES "\\[--\\]" AND line MATCHES "FILE" AND NOT line MATCHES "\\[--\\]")
        list(APPEND missing "\"[--]\" in the synopsis line \"${line}\"")
    endif()
endforeach()

file(READ ${README} readme)
string(REGEX MATCH "\n## The viewer\n+```\n([^`]*)```" readmeSynopsis "${readme}")
synopsis_lines("${CMAKE_MATCH_1}" readmeSynopsis)
if(NOT readmeSynopsis STREQUAL pageSynopsis)
    list(APPEND missing "the README's synopsis (${readmeSynopsis}), not (${pageSynopsis})")
endif()

if(NOT page MATCHES "EXIT STATUS")
    list(APPEND missing "EXIT STATUS")
endif()
foreach(status 0 1 2)
    if(NOT page MATCHES "\n       ${status} +[A-Z]")
        list(APPEND missing "exit status ${status}")
    endif()
endforeach()
if(NOT page MATCHES "EXAMPLES")
    list(APPEND missing "EXAMPLES")
endif()
if(missing)
    list(REMOVE_DUPLICATES missing)
    string(JOIN "; " missing ${missing})
    message(FATAL_ERROR "the manual page lacks: ${missing}")
endif()
