#!/usr/bin/env bash
# The station step of run.sh: makes sure the station folder ($TAVRO_STATION, else ./station)
# holds a station to start the player on, and prints its path on standard output.
#
# A folder is only ever replaced when the demo builder made it (it leaves the file
# ".estacao-demo" in it) and it was made for another day, or by an older builder (an addition to
# the builder shows on the next start, not the next day). Any other folder that holds a
# Base.ini is used as it stands; a non-empty folder without one is refused, untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
STATION=${TAVRO_STATION:-$PWD/station}
MARKER=.estacao-demo
today=$(date +%F)

builder=$(realpath "$BUILD_DIR/demo/CriaEstacaoDemo")
build_demo() {
  echo "Criando a estação de demonstração em $STATION ..." >&2
  "$builder" "$STATION" --dia "$today" >&2
  echo "$today" > "$STATION/.dia"
}

if [ ! -e "$STATION" ] || { [ -d "$STATION" ] && [ -z "$(ls -A "$STATION")" ]; }; then
  build_demo
elif [ ! -d "$STATION" ]; then
  echo "Erro: $STATION existe e não é uma pasta; nada foi alterado." >&2
  exit 1
elif [ -f "$STATION/$MARKER" ]; then
  if [ ! -f "$STATION/Base.ini" ] || [ "$(cat "$STATION/.dia" 2>/dev/null)" != "$today" ] \
     || [ "$builder" -nt "$STATION/.dia" ]; then
    # Made by the demo builder for another day, by an older builder (or left half made): made
    # again for today.
    rm -rf -- "$STATION"
    build_demo
  fi
elif [ ! -f "$STATION/Base.ini" ]; then
  echo "Erro: a pasta $STATION não tem Base.ini e não foi criada pela demonstração;" >&2
  echo "ela não será apagada nem alterada. Indique outra pasta em TAVRO_STATION." >&2
  exit 1
fi
# A folder of the station's own is used as it is.
realpath "$STATION"
