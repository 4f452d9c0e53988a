# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installing. Two layouts:
#
# - The system layout (the default but on Windows), what the Debian package is made of:
#     bin/hapmolen, bin/hapmolen-begeleider
#     share/hapmolen/data/            the sample problem sets, help texts, demo set and init.ini
#     share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man1/
#   The class folder is not installed: the package makes /var/lib/hapmolen and seeds it from
#   share/hapmolen/data (debian/postinst), and /etc/hapmolen.conf names it.
#
# - The portable layout (-DHAPMOLEN_PORTABLE_INSTALL=ON, the default on Windows):
#     cmake --install build --prefix DIR
#   makes DIR a complete program folder, which is then also the class folder: the executables,
#   the icon and the sample files of data/ that are not there yet (a supervisor's init.ini and
#   problem sets and the pupils' files are never touched), and a menu entry naming the folder
#   in DIR/share (not on Windows).

include(GNUInstallDirs)

option(HAPMOLEN_PORTABLE_INSTALL "Install one program folder that is also the class folder"
       ${WIN32})

set(hapmolen_programs hapmolen)
# The supervisor's program is built only where its parts are in the tree.
if(TARGET hapmolen-begeleider)
  list(APPEND hapmolen_programs hapmolen-begeleider)
endif()

# The menu entries and software-centre descriptions of the programs, by program name.
set(hapmolen_id_hapmolen nl.hapmolen.Hapmolen)
set(hapmolen_id_hapmolen-begeleider nl.hapmolen.Begeleider)
set(hapmolen_icon_sizes 16 22 24 32 48 64 128 256)

if(HAPMOLEN_PORTABLE_INSTALL)
  install(TARGETS ${hapmolen_programs} RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/hapmolen-256.png DESTINATION .
          RENAME hapmolen.png)
  install(CODE "set(HAPMOLEN_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(HAPMOLEN_WORK_DIR \"${PROJECT_BINARY_DIR}/install\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_program_folder.cmake)
  return()
endif()

install(TARGETS ${hapmolen_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB hapmolen_samples LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER hapmolen_samples EXCLUDE REGEX "/\\.[^/]*$|~$")
install(FILES ${hapmolen_samples} DESTINATION ${CMAKE_INSTALL_DATADIR}/hapmolen/data)

foreach(program IN LISTS hapmolen_programs)
  set(id ${hapmolen_id_${program}})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/man/${program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Both menu entries show the program's own icon: one drawing (src/ui/resources/hapmolen.svg),
# rendered to packaging/icons/hapmolen-SIZE.png with rsvg-convert -w SIZE -h SIZE.
install(FILES ${PROJECT_SOURCE_DIR}/src/ui/resources/hapmolen.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME nl.hapmolen.Hapmolen.svg)
foreach(size IN LISTS hapmolen_icon_sizes)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/hapmolen-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME nl.hapmolen.Hapmolen.png)
endforeach()
