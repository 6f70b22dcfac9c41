#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder (sample master files and
# the sample database, opened at the first start) and starts the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
scripts/prepare-program-folder.sh build/release/bin
exec build/release/bin/SORVIWIN "$@"
