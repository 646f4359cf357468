# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (mingw-w64, see mingw-w64-x86_64.cmake): where the DLLs
# that the program needs come from, and, when cross-building, running the
# tests under Wine.

# The host's rcc (Debian's) may compress resources with zstd, which this Qt
# for Windows cannot read.
list(APPEND CMAKE_AUTORCC_OPTIONS --no-zstd)

# The C++ run time of mingw-w64, beside the compiler.
set(zarn_windows_runtime_dlls)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND zarn_windows_runtime_dlls ${path})
endforeach()
# Qt's own DLLs.
get_target_property(zarn_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(zarn_qt_bin_dir ${zarn_qt_core_dll} DIRECTORY)

# A path of this Linux machine as the programs see it under Wine (drive Z:).
function(zarn_wine_path out path)
    string(REPLACE "/" "\\" path "Z:${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Qt's own texts that the game shows, in Polish: the game's own translation
# (packaging/windows/qtbase_pl.ts), compiled where the programs of this
# build tree and the install find it.
find_program(ZARN_LRELEASE lrelease HINTS /usr/lib/qt6/bin REQUIRED)
set(zarn_qt_translation ${CMAKE_BINARY_DIR}/translations/qtbase_pl.qm)
add_custom_command(OUTPUT ${zarn_qt_translation}
    COMMAND ${ZARN_LRELEASE} -silent ${CMAKE_SOURCE_DIR}/packaging/windows/qtbase_pl.ts -qm ${zarn_qt_translation}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/qtbase_pl.ts
    COMMENT "Compiling Qt's Polish texts"
    VERBATIM)
add_custom_target(zarn_qt_translation ALL DEPENDS ${zarn_qt_translation})

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    # The programs of this build tree (the game and the tests) find the
    # translation in the build tree, and the rest of Qt where it was built.
    get_filename_component(zarn_qt_prefix ${zarn_qt_bin_dir} DIRECTORY)
    zarn_wine_path(zarn_qt_prefix_wine ${zarn_qt_prefix})
    zarn_wine_path(zarn_translations_wine ${CMAKE_BINARY_DIR}/translations)
    string(REPLACE "\\" "/" zarn_qt_prefix_wine "${zarn_qt_prefix_wine}")
    string(REPLACE "\\" "/" zarn_translations_wine "${zarn_translations_wine}")
    foreach(dir IN ITEMS ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests)
        file(WRITE ${dir}/qt.conf "[Paths]\nPrefix=${zarn_qt_prefix_wine}\nTranslations=${zarn_translations_wine}\n")
    endforeach()

    # Every test program runs through this wrapper of wine, in a Wine prefix
    # of this build tree.
    set(ZARN_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
    set(zarn_winepath)
    foreach(dir IN ITEMS ${zarn_qt_bin_dir} ${zarn_windows_runtime_dlls})
        if(NOT IS_DIRECTORY ${dir})
            get_filename_component(dir ${dir} DIRECTORY)
        endif()
        get_filename_component(dir ${dir} REALPATH)
        zarn_wine_path(dir ${dir})
        list(APPEND zarn_winepath "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES zarn_winepath)
    set(ZARN_WINEPATH "${zarn_winepath}")
    set(ZARN_WINE_TOOLS ${CMAKE_SOURCE_DIR}/tests/wine)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
