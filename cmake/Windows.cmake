# What a Windows player gets: nubo.exe with its icon and manifest, the libraries it carries,
# assets\, a read-me and the licence texts, as build-windows/nubo-VERSION-win64.zip and as an
# NSIS installer nubo-VERSION-setup.exe (targets nubo_zip and nubo_setup; make windows).
set(NUBO_STAGE ${CMAKE_BINARY_DIR}/nubo-${NUBO_VERSION}-win64)
set(NUBO_ZIP ${CMAKE_BINARY_DIR}/nubo-${NUBO_VERSION}-win64.zip)
set(NUBO_SETUP ${CMAKE_BINARY_DIR}/nubo-${NUBO_VERSION}-setup.exe)

# The icon Explorer shows for the program, in the sizes Windows picks from.
find_program(NUBO_CONVERT convert REQUIRED)
set(NUBO_ICO ${CMAKE_BINARY_DIR}/nubo.ico)
set(NUBO_ICON_PNGS "")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND NUBO_ICON_PNGS ${CMAKE_SOURCE_DIR}/dist/icons/hicolor/${size}x${size}/apps/nubo.png)
endforeach()
add_custom_command(OUTPUT ${NUBO_ICO}
    COMMAND ${NUBO_CONVERT} ${NUBO_ICON_PNGS} ${NUBO_ICO}
    DEPENDS ${NUBO_ICON_PNGS} VERBATIM)

set(NUBO_MANIFEST ${CMAKE_SOURCE_DIR}/dist/windows/nubo.manifest)
string(REPLACE "." "," NUBO_VERSION_COMMAS "${NUBO_VERSION},0")
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/nubo.rc.in ${CMAKE_BINARY_DIR}/nubo.rc @ONLY)
enable_language(RC)
target_sources(nubo PRIVATE ${CMAKE_BINARY_DIR}/nubo.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/nubo.rc PROPERTIES
    OBJECT_DEPENDS "${NUBO_ICO};${NUBO_MANIFEST}")
# A windowed program: no console window opens beside the game when it is started from Explorer;
# the platform gives it the console it was started from, if any.
target_link_options(nubo PRIVATE -mwindows)

configure_file(${CMAKE_SOURCE_DIR}/dist/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)

install(TARGETS nubo RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION assets PATTERN LICENSE EXCLUDE)
file(GLOB NUBO_DLLS ${NUBO_WINDOWS_DEPS}/bin/*.dll)
install(FILES ${NUBO_DLLS} DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSE DESTINATION licenses RENAME Nubo-assets.txt)
install(DIRECTORY ${NUBO_WINDOWS_DEPS}/licenses/ DESTINATION licenses
        PATTERN googletest EXCLUDE PATTERN benchmark EXCLUDE)

find_program(NUBO_ZIP_TOOL zip REQUIRED)
add_custom_command(OUTPUT ${NUBO_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUBO_STAGE} ${NUBO_ZIP}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${NUBO_STAGE} --strip
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}
            ${NUBO_ZIP_TOOL} -q -r -X ${NUBO_ZIP} nubo-${NUBO_VERSION}-win64
    DEPENDS nubo ${NUBO_DLLS} ${CMAKE_BINARY_DIR}/README.txt VERBATIM)
add_custom_target(nubo_zip ALL DEPENDS ${NUBO_ZIP})

find_program(NUBO_MAKENSIS makensis REQUIRED)
add_custom_command(OUTPUT ${NUBO_SETUP}
    COMMAND ${NUBO_MAKENSIS} -V2 -DVERSION=${NUBO_VERSION} -DSTAGE=${NUBO_STAGE}
            -DOUTFILE=${NUBO_SETUP} -DICON=${NUBO_ICO} ${CMAKE_SOURCE_DIR}/dist/windows/nubo.nsi
    DEPENDS ${NUBO_ZIP} ${CMAKE_SOURCE_DIR}/dist/windows/nubo.nsi ${NUBO_ICO} VERBATIM)
add_custom_target(nubo_setup ALL DEPENDS ${NUBO_SETUP})
