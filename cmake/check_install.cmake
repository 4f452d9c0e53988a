# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Test of the install rules: installs the build into a fresh folder (with a blank in its name,
# as "C:/Program Files" or a teacher's "Mijn klas" has). In the system layout, checks that the
# programs, the samples and the desktop's files are where a package wants them. In the portable
# layout (PORTABLE), checks that it is a complete program folder with a menu entry naming it;
# then installs again over a folder in use and checks that nothing of the supervisor's or the
# pupils' was overwritten, and that a removed sample returns.
#
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch> [-DPORTABLE=ON]
#         -P check_install.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable BUILD_DIR SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_install: -D${variable}=... is missing")
  endif()
endforeach()

set(prefix "${WORK_DIR}/mijn klas")
file(REMOVE_RECURSE "${WORK_DIR}")

function(install_into folder)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${folder}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
  endif()
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

install_into("${prefix}")

if(NOT PORTABLE)
  # The system layout: the programs, the samples the package seeds the class folder from, and
  # the desktop's files, each sample byte for byte.
  expect_file("${prefix}/bin/hapmolen")
  file(GLOB samples LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}/data" "${SOURCE_DIR}/data/*")
  foreach(name IN LISTS samples)
    set(installed "${prefix}/share/hapmolen/data/${name}")
    expect_file("${installed}")
    file(SHA256 "${SOURCE_DIR}/data/${name}" want)
    file(SHA256 "${installed}" got)
    if(NOT want STREQUAL got)
      message(FATAL_ERROR "${name} differs from data/${name} (line ends changed?)")
    endif()
  endforeach()
  set(programs hapmolen)
  if(EXISTS "${prefix}/bin/hapmolen-begeleider")
    list(APPEND programs hapmolen-begeleider)
  endif()
  set(id_hapmolen nl.hapmolen.Hapmolen)
  set(id_hapmolen-begeleider nl.hapmolen.Begeleider)
  foreach(program IN LISTS programs)
    expect_file("${prefix}/share/applications/${id_${program}}.desktop")
    expect_file("${prefix}/share/metainfo/${id_${program}}.metainfo.xml")
    expect_file("${prefix}/share/man/man1/${program}.1")
  endforeach()
  expect_file("${prefix}/share/icons/hicolor/scalable/apps/nl.hapmolen.Hapmolen.svg")
  foreach(size 16 22 24 32 48 64 128 256)
    expect_file("${prefix}/share/icons/hicolor/${size}x${size}/apps/nl.hapmolen.Hapmolen.png")
  endforeach()
  file(REMOVE_RECURSE "${WORK_DIR}")
  return()
endif()

if(CMAKE_HOST_WIN32)
  expect_file("${prefix}/hapmolen.exe")
else()
  expect_file("${prefix}/hapmolen")
endif()
expect_file("${prefix}/hapmolen.png")
file(GLOB samples LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}/data" "${SOURCE_DIR}/data/*")
foreach(name IN LISTS samples)
  expect_file("${prefix}/${name}")
  file(SHA256 "${SOURCE_DIR}/data/${name}" want)
  file(SHA256 "${prefix}/${name}" got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "${name} differs from data/${name} (line ends changed?)")
  endif()
endforeach()

if(NOT CMAKE_HOST_WIN32)
  set(entry "${prefix}/share/applications/nl.hapmolen.Hapmolen.desktop")
  expect_file("${entry}")
  file(STRINGS "${entry}" lines)
  foreach(wanted "Exec=\"${prefix}/hapmolen\"" "Path=${prefix}" "Icon=${prefix}/hapmolen.png")
    if(NOT wanted IN_LIST lines)
      message(FATAL_ERROR "${entry} lacks the line ${wanted}")
    endif()
  endforeach()
endif()

# A folder in use: the supervisor's own init.ini, a pupil's file, and a sample removed on
# purpose to get it back.
file(WRITE "${prefix}/init.ini" "[instellingen]\r\nconstraints=2\r\n")
file(SHA256 "${prefix}/init.ini" own_init)
file(WRITE "${prefix}/janVri.ini" "[instellingen]\r\nhele_naam=Jan de Vries\r\n")
file(REMOVE "${prefix}/sommen.hpm")
install_into("${prefix}")
file(SHA256 "${prefix}/init.ini" init)
if(NOT init STREQUAL own_init)
  message(FATAL_ERROR "a second install overwrote the supervisor's init.ini")
endif()
expect_file("${prefix}/janVri.ini")
expect_file("${prefix}/sommen.hpm")

file(REMOVE_RECURSE "${WORK_DIR}")
