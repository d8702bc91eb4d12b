# SPDX-License-Identifier: GPL-3.0-or-later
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

# Man pages and the changelog are installed compressed, as Debian's policy asks; -n keeps the
# name and time out of the gzip header, so the same sources give the same package.
find_program(GZIP gzip REQUIRED)
set(compressed_docs)
function(orvik_compress_doc source destination)
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${CMAKE_BINARY_DIR}/docs/${name} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/docs/${name}.gz
    COMMAND ${GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/docs/${name}
    DEPENDS ${CMAKE_BINARY_DIR}/docs/${name}
    VERBATIM)
  install(FILES ${CMAKE_BINARY_DIR}/docs/${name}.gz DESTINATION ${destination})
  set(compressed_docs ${compressed_docs} ${CMAKE_BINARY_DIR}/docs/${name}.gz PARENT_SCOPE)
endfunction()
foreach(page orvik orvik-lookup orvik-mkdict orvik-msg)
  orvik_compress_doc(${PROJECT_SOURCE_DIR}/data/man/${page}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# A package without a Debian revision is a native one, whose changelog is changelog.gz.
orvik_compress_doc(${PROJECT_SOURCE_DIR}/data/debian/changelog ${CMAKE_INSTALL_DOCDIR})
add_custom_target(orvik_compressed_docs ALL DEPENDS ${compressed_docs})

# orvik's licence and the dictionary data's licences and attribution, machine-readable.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian reports of the package by design, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orvik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik)
set(CPACK_PACKAGE_VENDOR "orvik")
set(CPACK_PACKAGE_CONTACT "orvik maintainers <orvik-crash@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English-Bulgarian pop-up dictionary")
# The long description's lines stay within 80 columns (cpack indents each by one space).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Select a word in any application and press the shortcut key, draw a mouse\n"
    "gesture or copy it: a small window shows its Bulgarian translation, and the\n"
    "clipboard is given back as it was. Includes the FreeDict English-Bulgarian\n"
    "dictionary.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvik)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies come from dpkg-shlibdeps; links open in the browser through xdg-open.
# espeak-ng and the sound server's client are opened only when a word is spoken, so
# dpkg-shlibdeps does not see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, libespeak-ng1, libpulse0")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
