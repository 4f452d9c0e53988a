# Installing and packaging.
#
#   cmake --install build --prefix DIR
#
# makes DIR a complete program folder: the executable, the icon and the sample files of data/
# that are not there yet (a supervisor's init.ini and problem sets and the pupils' files are
# never touched), and puts a desktop menu entry and the icon in DIR/share (not on Windows).
#
#   cpack -G DEB   (in the build folder; ./hapmolen.sh package)
#
# makes the Debian package: the program folder is /opt/hapmolen, the menu entry and the icons
# go to /usr/share, and the sample files go to /usr/share/hapmolen/voorbeeld, from where the
# package's postinst copies those missing into the program folder, so an upgrade never
# overwrites a file the supervisor changed. See packaging/debian/postinst for the folder's
# group and permissions.

install(TARGETS hapmolen RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/hapmolen.png DESTINATION .)

install(CODE "set(HAPMOLEN_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(HAPMOLEN_WORK_DIR \"${PROJECT_BINARY_DIR}/install\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_program_folder.cmake)

set(CPACK_PACKAGE_NAME hapmolen)
set(CPACK_PACKAGE_VENDOR "Hapmolen")
set(CPACK_PACKAGE_CONTACT "Hapmolen <hapmolen@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Oefenprogramma voor de staartdeling met happen")
set(CPACK_PACKAGE_DESCRIPTION
    "Een leerling oefent de staartdeling met happen: steeds een aantal keer de deler van het "
    "deeltal af, tot er niets meer af kan. Het programma houdt per leerling de instellingen, "
    "de voortgang en de scores bij in de map /opt/hapmolen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
# The menu entry lives outside the program folder, and names the folder it was installed for:
# the install runs with the real prefix under a staging DESTDIR (and then CPack takes the
# prefix from CPACK_INSTALL_PREFIX).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /opt/hapmolen)
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/hapmolen)
set(CPACK_CUSTOM_INSTALL_VARIABLES HAPMOLEN_DEBIAN_PACKAGE=ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the executable links (libqt6gui6 holds the platform plugins too): the
# font with the metrics of "Courier New" for the worksheet, and addgroup for the postinst.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/postinst
                                       ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
