# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers. The posix flavour of the
# compilers has std::thread and std::mutex, which the win32 flavour of GCC 12 lacks.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DNUBO_WINDOWS_DEPS=/var/cache/nubo/win64-...   (what scripts/windows-deps prints)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NUBO_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${NUBO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUBO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NUBO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${NUBO_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${NUBO_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# The cross-built libraries; try_compile projects inherit the value.
set(NUBO_WINDOWS_DEPS "" CACHE PATH "Prefix of the cross-built libraries (scripts/windows-deps)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUBO_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${NUBO_MINGW_TRIPLE})
if(NUBO_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${NUBO_WINDOWS_DEPS})
  set(CMAKE_PREFIX_PATH ${NUBO_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config, where a library's build asks it, sees only the cross-built prefix.
if(NUBO_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${NUBO_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# The build and the tests run the cross-built programs (GoogleTest's test discovery, ctest)
# under Wine, headless, with the cross-built libraries found.
find_program(NUBO_WINE wine)
if(NUBO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run --deps
      ${NUBO_WINDOWS_DEPS})
endif()
