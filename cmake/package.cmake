# The Debian package: `cpack -G DEB` in a build tree, after a Release build. Its
# dependencies come from the binaries (dpkg-shlibdeps, from dpkg-dev); its files are those
# of cmake/install.cmake under /usr, stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME menumaint)
set(CPACK_PACKAGE_VERSION ${MENUMAINT_VERSION})
set(CPACK_PACKAGE_CONTACT "The menumaint developers <menumaint@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard menu system for terminals, with its menu editor")
# The long description; CPack puts the summary above it and indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A port of a DOS-era menu system to Unix terminals. tarvo shows a main menu of
up to 26 lettered entries, each leading to a sub-menu of programs to start by a
keystroke, behind passwords when wanted. menumaint edits the main menu, the
sub-menus and the configuration, kept as plain text files in a menu directory
that menumaint-setup makes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The main menu program is a login shell (postinst and postrm register it), and /etc/tarvo the
# system menu directory: shipped empty, so that its files are the administrator's and no
# upgrade touches them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_LIST_DIR}/../packaging/postinst;${CMAKE_CURRENT_LIST_DIR}/../packaging/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
install(CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}/etc/tarvo\")
endif()")
include(CPack)
