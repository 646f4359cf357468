# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the two Windows deliveries from the build tree's install rules, and
# the source they are made from, beside them:
#   dist/zarn-VERSION-windows-x64.zip        the program folder, to unpack
#   dist/zarn-VERSION-windows-x64-setup.exe  the NSIS installer
#   dist/zarn-VERSION-source.tar.xz          the game's source (git archive of HEAD)
#   dist/qt6-base_*, dist/libjpeg-turbo_*    Debian's source packages of the Qt
#                                            and libjpeg-turbo in the folder
# The folder gets the licences (LICENCE.txt, LGPL-3.0.txt), the third-party
# notices and the players' readme (CZYTAJ.txt), all generated.
# cmake -DBUILD_DIR=... -DDIST_DIR=... -DSOURCE_DIR=... -DVERSION=... -DNSI=...
#       -DICON=... -DMAKENSIS=... -DSTRIP=... -DSDK=... -DCXX=... -DPYTHON=...
#       -P MakeDist.cmake (the build target windows_dist)
set(name zarn-${VERSION}-windows-x64)

# The one time the deliveries carry, so that two builds of one commit give
# the same bytes: strip writes it into the program files' headers, and the
# files and the zip's entries get it (scripts/source-date-epoch).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../scripts/source-date-epoch
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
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

# The source beside the deliveries.
set(source_archive zarn-${VERSION}-source.tar.xz)
execute_process(COMMAND git -C ${SOURCE_DIR} archive --format=tar --prefix=zarn-${VERSION}/ HEAD
                COMMAND xz -T1 -c
                OUTPUT_FILE ${DIST_DIR}/${source_archive} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not make ${source_archive} (git archive of ${SOURCE_DIR})")
endif()
file(GLOB third_party_sources RELATIVE ${SDK}/source ${SDK}/source/*)
list(SORT third_party_sources)
foreach(name IN LISTS third_party_sources)
    file(COPY_FILE ${SDK}/source/${name} ${DIST_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()

# Licences, notices and the readme, with Windows line ends.
file(READ ${SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt gpl)
string(REPLACE "\n" "\r\n" gpl "${gpl}")
file(WRITE ${stage}/LICENCE.txt "${gpl}")
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/third-party-notices --sdk ${SDK} --build ${BUILD_DIR}
                        --folder ${stage} --source ${SOURCE_DIR} --cxx ${CXX} --version ${VERSION}
                        --write ${stage}/THIRD-PARTY-NOTICES.txt --lgpl ${stage}/LGPL-3.0.txt
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the third-party notices could not be made")
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/player-readme --readme ${SOURCE_DIR}/README.md
                        --version ${VERSION} --gpl ${SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt
                        --source ${source_archive} ${third_party_sources}
                        --readme-out ${stage}/CZYTAJ.txt --licence-out ${stage_root}/licence-page.txt
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "CZYTAJ.txt could not be made from README.md")
endif()

# Every file and folder gets that time (the installer keeps the files' times).
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${stage}/*)
execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${stage} ${staged} COMMAND_ERROR_IS_FATAL ANY)

# The zip holds one folder named like itself, in sorted order.
set(zip ${DIST_DIR}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make-zip ${zip} ${stage_root} ${name} $ENV{SOURCE_DATE_EPOCH}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not make ${zip}")
endif()

set(setup ${DIST_DIR}/${name}-setup.exe)
execute_process(COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DWORK=${stage_root} -DVERSION=${VERSION} -DNSI=${NSI}
                        -DICON=${ICON} -DLICENCE_PAGE=${stage_root}/licence-page.txt -DMAKENSIS=${MAKENSIS}
                        -DOUTFILE=${setup} -P ${CMAKE_CURRENT_LIST_DIR}/MakeInstaller.cmake
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installer could not be made")
endif()
message(STATUS "Windows deliveries: ${zip}, ${setup}; their source: ${DIST_DIR}/${source_archive}, ${third_party_sources}")
