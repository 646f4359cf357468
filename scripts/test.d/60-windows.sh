#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, its test suite under Wine and its deliveries
# (scripts/windows; the first run on a machine builds Qt for Windows).
# Usage: 60-windows.sh <repo root> <jobs>
set -euo pipefail
exec bash "$1/scripts/windows" "${2:-4}"
