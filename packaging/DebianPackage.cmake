# The Debian package: its own files (copyright, changelog, lintian overrides) and the description
# cpack -G DEB builds it from. scripts/package builds it.

set(MORVENIA_MAINTAINER "Morvenia developers <morvenia@example.org>")

# The changelog and the AppStream releases are written by hand; a version without its entry in
# either would give a package that contradicts itself.
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/changelog" newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^morvenia \\(${version_pattern}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${newest_entry}\": add the entry for ${PROJECT_VERSION}")
endif()
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/io.github.morvenia.Morvenia.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${version_pattern}\"")
  message(FATAL_ERROR "packaging/io.github.morvenia.Morvenia.metainfo.xml has no release ${PROJECT_VERSION}")
endif()

# A package whose version has no Debian revision is native: its changelog is changelog.gz.
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/morvenia")
install(FILES copyright DESTINATION "${doc_dir}")
configure_file(changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog" COPYONLY)
morvenia_gzip(morvenia_changelog changelog)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz" DESTINATION "${doc_dir}")
install(FILES morvenia.lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME morvenia)

# Stripped as Debian strips its programs (dh_strip): also without the compilers' version notes.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MORVENIA_PROGRAM_DIR}/morvenia\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvenia)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Morvenia developers")
set(CPACK_PACKAGE_CONTACT "${MORVENIA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The folders the install creates on its way are 755 whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz game on the correspondences of the Tree of Life")
set(CPACK_PACKAGE_DESCRIPTION [[
Morvenia trains the correspondences of the Tree of Life: the ten spheres
and the twenty-two paths, and for each of them its Hebrew letter,
astrological symbol, colours in the four scales, divine and angelic names,
tarot trump and more. It is for students of the Hermetic Qabalah who want
to know these tables by heart.

The game asks, you find the element on the drawn tree or pick its item in
a table, and right and wrong answers are marked on the tree as you go. A
clock can run against you, and the best results go into a high-score
table.]])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVENIA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. What it loads at run time is named
# here: SDL2 for sound (opened with dlopen), Qt's platform plugins (without them no window
# opens; Qt only recommends them), and the two font families its texts are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")

include(CPack)
