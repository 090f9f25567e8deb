# Cross-building for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, for std::thread).
# MEDIORKA_WIN64_PREFIX names the folder where Qt and QuaZip for Windows are installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(DEFINED ENV{MEDIORKA_WIN64_PREFIX})
  set(MEDIORKA_WIN64_PREFIX $ENV{MEDIORKA_WIN64_PREFIX} CACHE PATH "Qt and QuaZip for Windows")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${MEDIORKA_WIN64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
