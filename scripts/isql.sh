#!/usr/bin/env bash
# Opens isql-fb on a station's database the way the station's programs open it: through the
# suite's engine folder and its lock folder, so that a row written here is seen at once by every
# program running, and theirs here. Refused (nothing opened) while the database is held by an
# engine with another lock table. The bare isql-fb must not be used on a station (README).
#
#   scripts/isql.sh <pasta da estação> [opções do isql-fb...]
#
# The options go to isql-fb before the database (e.g. -q -i script.sql); the connection speaks
# UTF-8 unless an option says otherwise. BUILD_DIR names the build (default ./build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
if [ $# -lt 1 ]; then
  echo "Uso: scripts/isql.sh <pasta da estação> [opções do isql-fb...]" >&2
  exit 2
fi
station=$1
shift
info=$("$build/platform/db/tavro-base" "$station") || exit 1
mapfile -t facts <<<"$info"
export FIREBIRD=${facts[0]} FIREBIRD_LOCK=${facts[1]}
# User and password through the environment, never on the command line (seen by every user).
export ISC_USER=${facts[3]} ISC_PASSWORD=${facts[4]:-}
charset=(-ch UTF8)
for a in "$@"; do
  case ${a,,} in -ch|-charset) charset=() ;; esac
done
# Files the engine makes stay open to the station's group.
umask 007
exec isql-fb "${charset[@]}" "$@" "${facts[2]}"
