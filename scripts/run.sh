#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs, builds it with the FreeDict dictionary, and runs it.
# Usage: scripts/run.sh [WORD]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -z "${DISPLAY:-}" ]; then
    echo "orvik: no X display (DISPLAY is not set); showing the translation here instead." >&2
    exec build/orvik-lookup "${@:-hello}"
fi
exec build/orvik "$@"
