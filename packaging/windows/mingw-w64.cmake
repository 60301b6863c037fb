# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads, which Qt needs).
# Used to build Qt and the libraries the program links; the program itself is configured with
# the Qt build's own qt.toolchain.cmake, which loads this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(WALL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WALL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WALL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WALL_MINGW_PREFIX}-windres)
set(CMAKE_AR ${WALL_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${WALL_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${WALL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
