# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The portable install's step that install() rules cannot say: the sample files only where they
# are missing, and a menu entry that names the folder the program was installed into. Runs at
# install time (install(SCRIPT) from install.cmake), with HAPMOLEN_SOURCE_DIR and
# HAPMOLEN_WORK_DIR set.

set(folder "${CMAKE_INSTALL_PREFIX}")
set(staged_folder "$ENV{DESTDIR}${folder}")

set(SOURCE_DIR "${HAPMOLEN_SOURCE_DIR}/data")
set(DEST_DIR "${staged_folder}")
include("${HAPMOLEN_SOURCE_DIR}/cmake/lay_out_program_folder.cmake")

if(CMAKE_HOST_WIN32)
  return()
endif()

# file(INSTALL) puts DESTDIR in front itself.
set(share_dir "${folder}/share")
# The Exec key takes a quoted argument; inside the quotes these four need a backslash, and
# every backslash of the entry is doubled once more by the file's own escaping. A percent sign
# would start a field code.
set(executable "${folder}/hapmolen")
string(REPLACE "\\" "\\\\\\\\" executable "${executable}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\\\${special}" executable "${executable}")
endforeach()
string(REPLACE "%" "%%" executable "${executable}")
set(HAPMOLEN_EXEC "\"${executable}\"")
string(REPLACE "\\" "\\\\" HAPMOLEN_FOLDER "${folder}")
# Outside /usr the icon theme is not searched: the entry names the icon's file.
set(HAPMOLEN_ICON "${folder}/hapmolen.png")
configure_file("${HAPMOLEN_SOURCE_DIR}/packaging/hapmolen.desktop.in"
               "${HAPMOLEN_WORK_DIR}/nl.hapmolen.Hapmolen.desktop" @ONLY)

file(INSTALL DESTINATION "${share_dir}/applications" TYPE FILE
     FILES "${HAPMOLEN_WORK_DIR}/nl.hapmolen.Hapmolen.desktop")
