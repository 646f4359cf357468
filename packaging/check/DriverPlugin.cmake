# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The test driver of the real program (DriverPlugin.cpp) as the target
# zarn_driver, put in ${zarn_driver_plugins}/generic: the folder to name in
# QT_PLUGIN_PATH. Included by packaging/CMakeLists.txt and, for the
# installed-package test, by driver/CMakeLists.txt.
add_library(zarn_driver MODULE ${CMAKE_CURRENT_LIST_DIR}/DriverPlugin.cpp ${CMAKE_CURRENT_LIST_DIR}/zarndriver.json)
target_link_libraries(zarn_driver PRIVATE Qt6::Widgets Qt6::Test)
set_target_properties(zarn_driver PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${zarn_driver_plugins}/generic)
