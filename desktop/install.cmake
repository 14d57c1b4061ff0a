# What `cmake --install` puts in place, and the Debian package made of it by
# `cpack -G DEB`: the program, its desktop entry, its icon in the hicolor
# theme at every size, and the AppStream data that software centres show.
include(GNUInstallDirs)

set(HEKIKEN_APP_ID io.github.hekiken.hekiken)
target_compile_definitions(hekiken PRIVATE HEKIKEN_APP_ID="${HEKIKEN_APP_ID}")

install(TARGETS hekiken RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${HEKIKEN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${HEKIKEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/hekiken-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${HEKIKEN_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/hekiken.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${HEKIKEN_APP_ID}.svg)

set(CPACK_PACKAGE_NAME hekiken)
set(CPACK_PACKAGE_VENDOR "hekiken")
set(CPACK_PACKAGE_CONTACT "hekiken developers <hekiken@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for program source and plain text with a Japanese interface")
# One argument: a list would join its lines with semicolons.
set(CPACK_PACKAGE_DESCRIPTION "Hekiken (碧硯綴帖) colours the whole document after every keystroke: the tokens
of Python, JavaScript, HTML, C and C++, and in its text mode every character
by its class. Full-width highlight, white-space marks, dark and light themes,
search and replace, go to line, line commands and a colour settings dialog.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (Qt, KSyntaxHighlighting, ICU) are found by
# dpkg-shlibdeps with their versions; Qt's Japanese texts and the two fonts
# are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qttranslations5-l10n, fonts-dejavu-core, fonts-ipafont-gothic")
include(CPack)
