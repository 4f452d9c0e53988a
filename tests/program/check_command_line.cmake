# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The trainer's command line as an administrator meets it: --help and --version answer without
# a screen (the window system is one that cannot start here), a wrong option is refused with
# status 2, and the help names the class folder the configuration file gives.
#
#   cmake -DPROGRAM=<hapmolen> -DWORK_DIR=<scratch> -P check_command_line.cmake

cmake_minimum_required(VERSION 3.25)

set(ENV{QT_QPA_PLATFORM} xcb)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/klas met spatie")
file(WRITE "${WORK_DIR}/hapmolen.conf" "# de klas\r\n\r\nklasmap = ${WORK_DIR}/klas met spatie\r\n")
set(ENV{HAPMOLEN_CONF} "${WORK_DIR}/hapmolen.conf")

# run(STATUS OUT ERR ARGUMENTS...)
function(run status_var out_var err_var)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 30)
  set(${status_var} "${status}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect what got want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${what}: got [${got}], want [${want}]")
  endif()
endfunction()

run(status out err --help)
expect("--help status" "${status}" 0)
string(FIND "${out}" "Gebruik: hapmolen [--map MAP]\n" at)
expect("--help starts with the usage" "${at}" 0)
string(FIND "${out}" "Klasmap: ${WORK_DIR}/klas met spatie (uit ${WORK_DIR}/hapmolen.conf)\n" at)
if(at LESS 0)
  message(FATAL_ERROR "--help does not name the folder of the configuration file:\n${out}")
endif()

run(status out err -platform offscreen --map "${WORK_DIR}" --help)
string(FIND "${out}" "Klasmap: ${WORK_DIR} (gegeven met --map)\n" at)
if(at LESS 0)
  message(FATAL_ERROR "--map does not win over the configuration file:\n${out}")
endif()

run(status out err --version)
expect("--version status" "${status}" 0)
expect("--version" "${out}" "Hapmolen ${VERSION}\n")

foreach(wrong "--kleur" "--map" "-kleur" "extra")
  run(status out err ${wrong})
  expect("${wrong} status" "${status}" 2)
  expect("${wrong} output" "${out}" "")
  string(REGEX MATCH "^hapmolen: [^\n]+\nZie 'hapmolen --help'.\n$" refusal "${err}")
  if(NOT refusal)
    message(FATAL_ERROR "${wrong}: not refused in Dutch on standard error:\n${err}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
