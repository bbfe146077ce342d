# cpack -G DEB: a Debian package of what cmake --install lays out. Debian keeps games in
# /usr/games and their data in /usr/share/games, so a package build is configured that way
# (scripts/package-build does it); any other layout is refused when the package is made.
set(CPACK_PACKAGE_NAME fateroll)
set(CPACK_PACKAGE_VENDOR "the Fateroll authors")
set(CPACK_PACKAGE_CONTACT "Fateroll authors <authors@fateroll.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice roguelike with physical dice")
# Lines under 80 characters, as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A party of four crosses eight generated maps toward a final elite battle,"
       "and every die is a physical die thrown on the table: the colour that ends"
       "up on top picks the road, fills the members' slots in battle, trains a"
       "member or revives the party when its health runs out."
       "."
       "Each map is five layers of places: battles, elite battles, recruits,"
       "treasures, modifications and trainings. The run is saved at the start of"
       "every map. The texts are in English, Simplified Chinese and Traditional"
       "Chinese.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts are read at run time, found
# by fontconfig by the characters they cover (the Chinese texts and the emoji-like symbols).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageCheck.cmake)
file(WRITE ${CMAKE_BINARY_DIR}/PackageCheck.cmake "
if(CPACK_GENERATOR STREQUAL \"DEB\" AND NOT (\"${CMAKE_INSTALL_BINDIR}\" STREQUAL \"games\" AND \"${CMAKE_INSTALL_DATADIR}\" STREQUAL \"share/games\"))
  message(FATAL_ERROR \"fateroll: a Debian package keeps the game in /usr/games: configure with -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games (bash scripts/package-build DIR does)\")
endif()
")
include(CPack)
