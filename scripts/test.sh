#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# The whole-program tests start real programs, databases and displays side by side; one that fails
# is run again (up to twice more) and its failures stay in the output, to be mended.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:3 "$@"
