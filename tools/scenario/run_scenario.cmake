# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one scenario and compares its transcript with the expected one, exactly.
#
#   cmake -DRUNNER=<hapmolen-scenario> -DSCENARIO=<NAME.scn> -DEXPECTED=<NAME.out>
#         [-DACTUAL=<file for the transcript when it differs>] [-DMODE=regen]
#         -P run_scenario.cmake
#
# The transcript is what the runner prints on standard output. When the runner stops with a
# non-zero status (a scenario at fault), the line "exit STATUS" and every line the runner wrote
# on standard error (those it marks "hapmolen-scenario: "), each after "stderr: ", follow, so a fixture can pin down a refused scenario
# too. Line ends are compared as LF, so a checkout with CR LF line ends compares the same.
# MODE=regen writes the transcript to EXPECTED instead of comparing.
cmake_minimum_required(VERSION 3.25)

foreach(var RUNNER SCENARIO EXPECTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_scenario.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND "${RUNNER}" "${SCENARIO}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE stdout_text
  ERROR_VARIABLE stderr_text
  TIMEOUT 120)

set(transcript "${stdout_text}")
if(NOT status STREQUAL "0")
  string(APPEND transcript "exit ${status}\n")
  # Only the runner's own lines: Qt's warnings are no part of what a fixture pins down.
  string(REPLACE "\r\n" "\n" stderr_text "${stderr_text}")
  set(prefix "hapmolen-scenario: ")
  string(LENGTH "${prefix}" prefix_length)
  while(NOT stderr_text STREQUAL "")
    string(FIND "${stderr_text}" "\n" end)
    if(end EQUAL -1)
      set(line "${stderr_text}")
      set(stderr_text "")
    else()
      string(SUBSTRING "${stderr_text}" 0 ${end} line)
      math(EXPR next "${end} + 1")
      string(SUBSTRING "${stderr_text}" ${next} -1 stderr_text)
    endif()
    string(FIND "${line}" "${prefix}" at)
    if(at EQUAL 0)
      string(SUBSTRING "${line}" ${prefix_length} -1 line)
      string(APPEND transcript "stderr: ${line}\n")
    endif()
  endwhile()
endif()
string(REPLACE "\r\n" "\n" transcript "${transcript}")

if(MODE STREQUAL "regen")
  file(WRITE "${EXPECTED}" "${transcript}")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()

if(NOT EXISTS "${EXPECTED}")
  message(FATAL_ERROR "no expected transcript ${EXPECTED}")
endif()
file(READ "${EXPECTED}" expected)
string(REPLACE "\r\n" "\n" expected "${expected}")

if(transcript STREQUAL expected)
  return()
endif()

if(DEFINED ACTUAL)
  file(WRITE "${ACTUAL}" "${transcript}")
endif()

# Find the first line that differs, walking both texts a line at a time (CMake lists would
# mangle lines holding ';' or brackets).
set(line_number 1)
set(rest_expected "${expected}")
set(rest_actual "${transcript}")
while(TRUE)
  string(FIND "${rest_expected}" "\n" end_expected)
  string(FIND "${rest_actual}" "\n" end_actual)
  if(end_expected EQUAL -1)
    set(line_expected "${rest_expected}")
  else()
    string(SUBSTRING "${rest_expected}" 0 ${end_expected} line_expected)
  endif()
  if(end_actual EQUAL -1)
    set(line_actual "${rest_actual}")
  else()
    string(SUBSTRING "${rest_actual}" 0 ${end_actual} line_actual)
  endif()
  if(NOT line_expected STREQUAL line_actual OR end_expected EQUAL -1 OR end_actual EQUAL -1)
    break()
  endif()
  math(EXPR start_expected "${end_expected} + 1")
  math(EXPR start_actual "${end_actual} + 1")
  string(SUBSTRING "${rest_expected}" ${start_expected} -1 rest_expected)
  string(SUBSTRING "${rest_actual}" ${start_actual} -1 rest_actual)
  math(EXPR line_number "${line_number} + 1")
endwhile()

set(report "transcript of ${SCENARIO} differs from ${EXPECTED} at line ${line_number}:\n")
string(APPEND report "  expected: |${line_expected}|\n")
string(APPEND report "  actual:   |${line_actual}|\n")
if(DEFINED ACTUAL)
  string(APPEND report "whole transcript in ${ACTUAL}\n")
endif()
string(APPEND report "if the change is meant: tools/regen-scenarios.sh <build dir> ${SCENARIO}")
message(FATAL_ERROR "${report}")
