# A Debian package of the game: `cpack` in a build folder (see scripts/package).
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
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
