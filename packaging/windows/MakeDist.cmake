# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the two Windows deliveries from the build tree's install rules:
#   dist/zarn-VERSION-windows-x64.zip        the program folder, to unpack
#   dist/zarn-VERSION-windows-x64-setup.exe  the NSIS installer
# cmake -DBUILD_DIR=... -DDIST_DIR=... -DVERSION=... -DNSI=... -DICON=...
#       -DMAKENSIS=... -DSTRIP=... -P MakeDist.cmake (the build target windows_dist)
set(name zarn-${VERSION}-windows-x64)

# The one time the deliveries carry, so that two builds of one commit give
# the same bytes: strip writes it into the program files' headers, and the
# files and the zip's entries get it (scripts/source-date-epoch).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../scripts/source-date-epoch
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
find_program(python python3 REQUIRED)
set(stage_root ${BUILD_DIR}/dist-stage)
set(stage ${stage_root}/${name})
file(REMOVE_RECURSE ${stage_root})
file(MAKE_DIRECTORY ${DIST_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${stage} failed")
endif()

# Debian's mingw-w64 run time comes with its symbols.
file(GLOB_RECURSE binaries ${stage}/*.dll ${stage}/*.exe)
foreach(binary IN LISTS binaries)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${STRIP} failed on ${binary}")
    endif()
endforeach()

# Every file and folder gets that time (the installer keeps the files' times).
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${stage}/*)
execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${stage} ${staged} COMMAND_ERROR_IS_FATAL ANY)

# The zip holds one folder named like itself, in sorted order.
set(zip ${DIST_DIR}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${python} ${CMAKE_CURRENT_LIST_DIR}/make-zip ${zip} ${stage_root} ${name} $ENV{SOURCE_DATE_EPOCH}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not make ${zip}")
endif()

# The installer copies and the uninstaller removes the same list of files:
# nothing else in the folder is touched.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_lines "")
set(remove_lines "")
set(dirs "")
set(current_dir "-")
foreach(file IN LISTS files)
    get_filename_component(dir ${file} DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_dir "${dir}")
    if(NOT dir STREQUAL current_dir)
        if(dir STREQUAL "")
            string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_dir}\"\n")
            list(APPEND dirs ${windows_dir})
        endif()
        set(current_dir ${dir})
    endif()
    string(APPEND install_lines "File \"${stage}/${file}\"\n")
    string(APPEND remove_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES dirs)
list(REVERSE dirs)
foreach(dir IN LISTS dirs)
    string(APPEND remove_lines "RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
file(WRITE ${stage_root}/files.nsh "${install_lines}")
file(WRITE ${stage_root}/remove.nsh "${remove_lines}")

set(setup ${DIST_DIR}/${name}-setup.exe)
file(REMOVE ${setup})
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DICON=${ICON} -DFILES=${stage_root}/files.nsh
                        -DREMOVE=${stage_root}/remove.nsh -DOUTFILE=${setup} ${NSI}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "makensis failed")
endif()
message(STATUS "Windows deliveries: ${zip}, ${setup}")
