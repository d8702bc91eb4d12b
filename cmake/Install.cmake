# Install rules and the Debian package. The programs go to bin/; what they load (the default
# skin and the converted dictionary) to share/orvik/, where the program finds it from its own
# path; the desktop's files (menu entry, icons, AppStream metainfo, man pages) to their
# standard places.
include(GNUInstallDirs)

set(ORVIK_APP_ID org.orvik.Orvik)
set(ORVIK_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/orvik)

install(TARGETS orvik orvik-lookup orvik-mkdict orvik-msg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The skins' pictures are drawn from SVG sources that stay behind.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/skins/default ${PROJECT_SOURCE_DIR}/skins/dark
        DESTINATION ${ORVIK_DATA_DESTINATION}/skins
        FILES_MATCHING PATTERN "*.htm" PATTERN "*.png" PATTERN "*.conf" PATTERN "src" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/dictionaries DESTINATION ${ORVIK_DATA_DESTINATION})

install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${ORVIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/${ORVIK_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/desktop/${ORVIK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ORVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/skins/default/src/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orvik.svg)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/orvik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

foreach(page orvik orvik-lookup orvik-mkdict orvik-msg)
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The dictionary data keeps its licence and attribution beside the package's other documents.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik)
set(CPACK_PACKAGE_VENDOR "orvik")
set(CPACK_PACKAGE_CONTACT "orvik maintainers <orvik-crash@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English-Bulgarian pop-up dictionary")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Select a word in any application and press the shortcut key, draw a mouse gesture or copy "
    "it: a small window shows its Bulgarian translation, and the clipboard is given back as it "
    "was. Includes the FreeDict English-Bulgarian dictionary.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvik)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies come from dpkg-shlibdeps; links open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
