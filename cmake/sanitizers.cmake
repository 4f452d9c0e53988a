# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Instrumentation for the checked builds.
#
#   HAPMOLEN_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer (gcc or clang) on every
#                      target, so the whole test suite runs checked.
#   HAPMOLEN_FUZZ      the same sanitizers plus libFuzzer's coverage on every target (clang);
#                      the fuzz targets themselves link libFuzzer (tests/fuzz).
#
# Any report ends the program (-fno-sanitize-recover=all): a finding must fail the run, not
# scroll past in a log.

if(NOT HAPMOLEN_SANITIZE AND NOT HAPMOLEN_FUZZ)
  return()
endif()

if(MSVC)
  message(FATAL_ERROR "HAPMOLEN_SANITIZE and HAPMOLEN_FUZZ need gcc or clang")
endif()
if(HAPMOLEN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "HAPMOLEN_FUZZ needs clang (libFuzzer): configure with "
                      "-DCMAKE_CXX_COMPILER=clang++")
endif()

set(HAPMOLEN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                             -fno-omit-frame-pointer)
add_compile_options(${HAPMOLEN_SANITIZER_FLAGS})
add_link_options(-fsanitize=address,undefined)

if(HAPMOLEN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
