# The Debian package of the station: `cmake --build build --target package`.
# Only the program, its libraries and its files go in; tests, benchmarks and devdb stay out.
include(GNUInstallDirs)

set(ZV_PACKAGE_NAME zorvan-velquor)
set(ZV_PACKAGE_DATADIR ${CMAKE_INSTALL_DATADIR}/${ZV_PACKAGE_NAME})

# The defaults that the installed program copies into its station folder (see base::Home): the
# ticket templates in Reporte. The program carries the same files built in for every other home.
install(FILES ${ZV_TICKET_TEMPLATES} DESTINATION ${ZV_PACKAGE_DATADIR}/Reporte)
install(FILES packaging/zorvan-velquor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/zorvan-velquor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZV_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorvan Velquor <zorvan-velquor@invalid>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Estación de pedidos en pantalla táctil para el ERP sobre Firebird")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Toma pedidos en pantalla táctil y los convierte en documentos de punto de venta del ERP, con\n\
folio y ticket. Se conecta a un servidor Firebird 3 en la red.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the program links (Qt, fbclient, zint) come from dpkg-shlibdeps; what it loads at
# run time is named here: the platform and touch plugins and Qt's Spanish texts. A station
# reaches its Firebird server through libfbclient2; the server itself lives elsewhere.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The station's own libraries travel in the package, in a folder of its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server, cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/postinst ${CMAKE_CURRENT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(ZV_BUILD_TESTS)
  add_test(NAME package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package-check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package PROPERTIES LABELS package TIMEOUT 600)
endif()
