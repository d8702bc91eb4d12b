#!/usr/bin/env bash
# Installs what the program needs, builds it with the FreeDict dictionary, and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/orvik-lookup "${@:-hello}"
