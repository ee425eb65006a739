# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DNIVALIS_WINDOWS_PREFIX=DIR ...
# DIR holds the libraries built for Windows (Qt, libxlsxwriter, OpenSSL, libpq:
# scripts/windows-libraries.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects read this file again, without the command line's variables.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NIVALIS_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${NIVALIS_WINDOWS_PREFIX})
if(NIVALIS_WINDOWS_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${NIVALIS_WINDOWS_PREFIX})
  # find_package(OpenSSL) looks here first; MinGW's pkg-config finds libpq.pc here.
  set(OPENSSL_ROOT_DIR ${NIVALIS_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_PATH} ${NIVALIS_WINDOWS_PREFIX}/lib/pkgconfig)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The host's pkg-config would find the host's libraries (libpq) and link them in.
set(PKG_CONFIG_EXECUTABLE x86_64-w64-mingw32-pkg-config CACHE FILEPATH "" FORCE)
