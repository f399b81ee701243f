# The Debian package: cpack -G DEB in the build folder. Install rules are in the folders of what
# they install; the libraries the programs link come from dpkg-shlibdeps, the plug-ins and fonts
# that are loaded at run time are named here.
set(CPACK_PACKAGE_NAME qzsm)
set(CPACK_PACKAGE_VENDOR "qzsm")
set(CPACK_PACKAGE_CONTACT "qzsm maintainers <qzsm@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "System management of a business application: users, roles, rights, menus, logs")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name at run time, so dpkg-shlibdeps cannot see them: the SQL drivers of the embedded
# database and PostgreSQL, and a face for the Chinese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-odbc, tdsodbc, adwaita-icon-theme")
include(CPack)
