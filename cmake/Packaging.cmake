# A Debian package of the game: `cpack` in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package); scripts/check-package runs
# lintian on it and installs it on a clean Debian root.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostravel)
set(CPACK_PACKAGE_VENDOR "The Ostravel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drive the robot off the end of the floor")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small mouse-driven action game.\n\
A one-eyed golden hero stands on a pink floor while a robot walks towards\n\
him. Steer the hero with four buttons and drive the robot off the\n\
right-hand end of the floor, through seven levels to the win screen.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ostravel developers <maintainers@ostravel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library packages the binaries link against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the labels fall back on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation")
# Qt's Wayland plugin, so that the game runs natively in a Wayland session;
# without it Qt falls back on X (Xwayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Installed as `cmake --install` installs, under DESTDIR: the menu entry is
# written with the prefix the package installs to (data/CMakeLists.txt).
set(CPACK_SET_DESTDIR ON)

# The package's version is the latest entry of debian/changelog: the
# project's version and a Debian revision.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog ostravel_changelog_top LIMIT_COUNT 1)
if(NOT ostravel_changelog_top MATCHES "^ostravel \\(([^)-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line is not \"ostravel (VERSION-REVISION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's latest entry is for ${CMAKE_MATCH_1}, the project is at ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION}-1 at the top of debian/changelog")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

# Debian's own changelog, gzipped as Debian ships it (-n: no name or time in
# the header, so it packs the same bytes each time); cmake/DebianPackageFiles.cmake
# puts it in the package, with the overrides and the programs stripped.
set(ostravel_debian_changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${ostravel_debian_changelog}
                   COMMAND sh -c "mkdir -p \"$(dirname \"$2\")\" && gzip -9n -c \"$1\" > \"$2\"" sh
                           ${PROJECT_SOURCE_DIR}/debian/changelog ${ostravel_debian_changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
                   VERBATIM)
add_custom_target(debian-changelog ALL DEPENDS ${ostravel_debian_changelog})
set(CPACK_OSTRAVEL_DEBIAN_CHANGELOG ${ostravel_debian_changelog})
set(CPACK_OSTRAVEL_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/debian/ostravel.lintian-overrides)
set(CPACK_OSTRAVEL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_OSTRAVEL_GAMESDIR ${OSTRAVEL_INSTALL_GAMESDIR})
set(CPACK_OSTRAVEL_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianPackageFiles.cmake)
include(CPack)
