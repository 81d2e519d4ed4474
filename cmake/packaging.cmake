# `cpack -G DEB` (in a build folder) makes a Debian package of everything `cmake --install` installs.
set(CPACK_PACKAGE_NAME pizza-kitchen)
set(CPACK_PACKAGE_VENDOR "The Pizza Kitchen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PIZZA_PAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries no debugging symbols (the build tree keeps them).
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pizza Kitchen developers <games@pizzakitchen.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# A game's program goes in /usr/games in the package (any other install keeps bin/).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_games.cmake)
# CPack puts the summary above this and indents each line by one space, as Debian's policy wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A cooking game for small children: shop, crack the eggs, knead, roll,
cut, decorate and bake a pizza in eight little touch games with no words
to read. Buttons that leave the game ask a grown-up first; a kiosk mode
keeps a small child inside.")
# The Rate, Share and More pages open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
# The shared libraries the program links decide the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
