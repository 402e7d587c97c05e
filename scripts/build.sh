#!/usr/bin/env bash
# Configures (once) and builds into build/: the whole tree, or only the targets named
# (scripts/build.sh programas: the programs and the demo station's builder).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
alvos=()
(($# == 0)) || alvos=(--target "$@")
cmake --build "$BUILD_DIR" -j "$(nproc)" "${alvos[@]}"
