# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the NSIS installer of a program folder: the lists of files that the
# installer copies and the uninstaller removes, the installed size, then
# makensis with zarn.nsi. Used by MakeDist.cmake, and by check-dist for an
# "older version" with one file more.
# cmake -DSTAGE=folder -DWORK=dir -DVERSION=... -DNSI=... -DICON=...
#       -DLICENCE_PAGE=... -DMAKENSIS=... -DOUTFILE=... -P MakeInstaller.cmake
# The installer copies and the uninstaller removes the same list of files:
# nothing else in the folder is touched.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
# The installed size for the apps list (EstimatedSize, in KiB).
set(size 0)
foreach(file IN LISTS files)
    file(SIZE ${STAGE}/${file} file_size)
    math(EXPR size "${size} + ${file_size}")
endforeach()
math(EXPR size_kb "(${size} + 1023) / 1024")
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
    string(APPEND install_lines "File \"${STAGE}/${file}\"\n")
    string(APPEND remove_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
list(REMOVE_DUPLICATES dirs)
list(REVERSE dirs)
foreach(dir IN LISTS dirs)
    string(APPEND remove_lines "RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
file(WRITE ${WORK}/files.nsh "${install_lines}")
file(WRITE ${WORK}/remove.nsh "${remove_lines}")

file(REMOVE ${OUTFILE})
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DICON=${ICON} -DFILES=${WORK}/files.nsh
                        -DREMOVE=${WORK}/remove.nsh -DLICENCE_PAGE=${LICENCE_PAGE}
                        -DSIZE_KB=${size_kb} -DOUTFILE=${OUTFILE} ${NSI}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "makensis failed")
endif()
