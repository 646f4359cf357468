# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads,
# which Qt needs). Used for the Windows toolchain's own Qt and libjpeg-turbo
# (scripts/windows-sdk) and for the game (configure preset "windows").
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(zarn_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zarn_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zarn_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${zarn_mingw}-windres)
set(CMAKE_STRIP ${zarn_mingw}-strip CACHE FILEPATH "strip for the Windows files")

# Qt and libjpeg-turbo built for Windows. The script that builds them tells
# where they are: one cache folder per version and set of build options.
if(NOT DEFINED ZARN_WINDOWS_SDK AND NOT DEFINED ENV{ZARN_WINDOWS_SDK_BUILDING})
    execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-sdk --prefix
                    OUTPUT_VARIABLE ZARN_WINDOWS_SDK OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE zarn_sdk_status)
    if(NOT zarn_sdk_status EQUAL 0 OR NOT EXISTS "${ZARN_WINDOWS_SDK}/.complete")
        message(FATAL_ERROR "The Windows Qt and libjpeg-turbo are not built yet (${ZARN_WINDOWS_SDK}): run scripts/windows")
    endif()
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${zarn_mingw} ${ZARN_WINDOWS_SDK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(ZARN_WINDOWS_SDK)
    list(APPEND CMAKE_PREFIX_PATH ${ZARN_WINDOWS_SDK})
endif()
# moc, rcc and uic come from Debian's Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
