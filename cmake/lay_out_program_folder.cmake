# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the sample program folder: copies every file of SOURCE_DIR into DEST_DIR that is
# not there yet. A file already in DEST_DIR belongs to a supervisor or a pupil (an edited
# init.ini, an own problem set) and is never overwritten.
#
#   cmake -DSOURCE_DIR=<repository>/data -DDEST_DIR=<program folder> -P lay_out_program_folder.cmake
#
# The script reads only these two variables, so an install step can set them and include() it.

foreach(variable SOURCE_DIR DEST_DIR)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "lay_out_program_folder: ${variable} is not set")
  endif()
endforeach()

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "lay_out_program_folder: ${SOURCE_DIR} is not a folder")
endif()

file(GLOB sample_files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(SORT sample_files)
file(MAKE_DIRECTORY "${DEST_DIR}")

foreach(name IN LISTS sample_files)
  # Editor and version-control leftovers are no part of the program folder.
  if(name MATCHES "^\\." OR name MATCHES "~$")
    continue()
  endif()
  set(target "${DEST_DIR}/${name}")
  # A dangling link counts as present too: copying through it would write somewhere else.
  if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    continue()
  endif()
  # A byte-for-byte copy, so the CR LF line ends stay as they are.
  file(COPY_FILE "${SOURCE_DIR}/${name}" "${target}")
  message(STATUS "Program folder: laid out ${name}")
endforeach()
