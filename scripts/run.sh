#!/usr/bin/env bash
# Sets the machine up, builds the suite, creates the demo station (again when it was made for
# another day) and starts the on-air player on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
STATION=${TAVRO_STATION:-$PWD/station}
today=$(date +%F)
if [ ! -f "$STATION/Base.ini" ] || [ "$(cat "$STATION/.dia" 2>/dev/null)" != "$today" ]; then
  echo "Criando a estação de demonstração em $STATION ..."
  rm -rf "$STATION"
  "$BUILD_DIR/demo/CriaEstacaoDemo" "$STATION" --dia "$today"
  echo "$today" > "$STATION/.dia"
fi
export TAVRO_HOME="$STATION"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela gráfica: o Tavro Play roda numa tela virtual (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/player/TavroPlayLocucao"
fi
exec "$BUILD_DIR/player/TavroPlayLocucao"
