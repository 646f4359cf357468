#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file states its copyright and licence (REUSE): `reuse lint` on the
# sources (build trees are git-ignored, so reuse leaves them out).
# Usage: 05-reuse.sh <repo root>
set -euo pipefail
root="${1:?repo root}"
cd "$root"
reuse lint
