#!/usr/bin/env bash
# Sets the machine up, builds the suite's programs (not the tests: scripts/test.sh builds those),
# creates the demo station (again when it was made for another day or by an older demo builder;
# a station folder of one's own is never replaced, see station.sh) and starts the on-air player
# on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh programas
BUILD_DIR=${BUILD_DIR:-build}
STATION=$(BUILD_DIR=$BUILD_DIR bash scripts/station.sh)
export TAVRO_HOME="$STATION"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela gráfica: o Tavro Play roda numa tela virtual (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/player/TavroPlayLocucao"
fi
exec "$BUILD_DIR/player/TavroPlayLocucao"
