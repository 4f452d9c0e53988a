# The install step that install() rules cannot say: the sample files only where they are
# missing, and a menu entry that names the folder the program was installed into. Runs at
# install time (install(SCRIPT) from install.cmake), with HAPMOLEN_SOURCE_DIR and
# HAPMOLEN_WORK_DIR set; HAPMOLEN_DEBIAN_PACKAGE is set when CPack builds the Debian package.

set(folder "${CMAKE_INSTALL_PREFIX}")
set(staged_folder "$ENV{DESTDIR}${folder}")

if(HAPMOLEN_DEBIAN_PACKAGE)
  # The package owns no file of the program folder that a supervisor may change: its postinst
  # copies the samples in where they are missing.
  file(GLOB samples LIST_DIRECTORIES false "${HAPMOLEN_SOURCE_DIR}/data/*")
  list(FILTER samples EXCLUDE REGEX "/\\.[^/]*$|~$")
  file(INSTALL DESTINATION /usr/share/hapmolen/voorbeeld TYPE FILE FILES ${samples})
  set(share_dir /usr/share)
  set(icon hapmolen)
else()
  set(SOURCE_DIR "${HAPMOLEN_SOURCE_DIR}/data")
  set(DEST_DIR "${staged_folder}")
  include("${HAPMOLEN_SOURCE_DIR}/cmake/lay_out_program_folder.cmake")
  set(share_dir "${folder}/share")
  # Outside /usr the icon theme is not searched: the entry names the icon's file.
  set(icon "${folder}/hapmolen.png")
endif()

if(CMAKE_HOST_WIN32)
  return()
endif()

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
set(HAPMOLEN_ICON "${icon}")
configure_file("${HAPMOLEN_SOURCE_DIR}/packaging/hapmolen.desktop.in"
               "${HAPMOLEN_WORK_DIR}/hapmolen.desktop" @ONLY)

file(INSTALL DESTINATION "${share_dir}/applications" TYPE FILE
     FILES "${HAPMOLEN_WORK_DIR}/hapmolen.desktop")
# The menu shows the same icon as the program's windows: one drawing, in src/ui/resources;
# packaging/hapmolen.png is rendered from it at 256 pixels.
file(INSTALL DESTINATION "${share_dir}/icons/hicolor/scalable/apps" TYPE FILE
     FILES "${HAPMOLEN_SOURCE_DIR}/src/ui/resources/hapmolen.svg")
file(INSTALL DESTINATION "${share_dir}/icons/hicolor/256x256/apps" TYPE FILE
     FILES "${HAPMOLEN_SOURCE_DIR}/packaging/hapmolen.png")
