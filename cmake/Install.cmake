# Installing Nubo where a desktop looks for it: the program in bin/, its assets in share/nubo/,
# the desktop entry, the icon in every hicolor size and the manual page; and the Debian package,
# made by CPack from the same rules (`cpack -G DEB` in the build folder, or `make package`).
include(GNUInstallDirs)

set(NUBO_VERSION "0.1.0" CACHE STRING "The version the installed program and its package carry")
set(CPACK_PACKAGE_CONTACT "Nubo developers <nubo@localhost>" CACHE STRING
    "The package's maintainer, name and address")

# The installed program finds its assets from its own folder, so a prefix works wherever it is
# unpacked or moved; the build folder is where the checkout's own assets are played.
if(WIN32)
  # Unpacked or installed on Windows, the assets lie in assets\ beside nubo.exe.
  set(NUBO_INSTALLED_ASSETS assets)
else()
  file(RELATIVE_PATH NUBO_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
       "${CMAKE_INSTALL_FULL_DATADIR}/nubo")
endif()
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/AssetDir.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS NUBO_BUILD_DIR="${CMAKE_BINARY_DIR}"
    NUBO_INSTALLED_ASSETS="${NUBO_INSTALLED_ASSETS}")

# Manual pages and change logs are installed compressed, without a time stamp, as Debian wants
# them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/nubo.6.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/nubo.6 ${CMAKE_BINARY_DIR}/nubo.6
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/nubo.6
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/nubo.6 VERBATIM)
# The change log of the version built, in the form Debian's tools read.
string(TIMESTAMP NUBO_BUILD_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(nubo_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/nubo.6.gz
                  ${CMAKE_BINARY_DIR}/changelog.gz)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
else()
install(TARGETS nubo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nubo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/nubo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/nubo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# What a package owes its users beside the program: the licences and a change log.
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nubo
        RENAME copyright)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nubo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nubo)
set(CPACK_PACKAGE_VERSION ${NUBO_VERSION})
set(CPACK_PACKAGE_VENDOR "Nubo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless brick-breaker above the clouds")
# In lines of at most 80 characters: package tools show the description as it is written.
set(CPACK_PACKAGE_DESCRIPTION [=[
A small hero stands on a bat at the bottom of a portrait field above the
clouds. A wall of bricks comes down line by line, robots lay new rows, a boss
wave clears the wall, and the player keeps the ball in play, climbing from
dawn through day and sunset to the moon.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The SDL libraries and their versions come from what the program is linked with; the fonts
# travel in the assets, so no font package is needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
endif()

# The install test lays out a prefix of its own with the same rules.
target_compile_definitions(nubo_tests PRIVATE NUBO_CMAKE_COMMAND="${CMAKE_COMMAND}"
    NUBO_BUILD_TREE="${CMAKE_BINARY_DIR}")
add_dependencies(nubo_tests nubo_docs)
