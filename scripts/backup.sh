#!/usr/bin/env bash
# A station's backup and its restore, with gbak run the way the station's programs open the
# database: through the suite's engine folder and its lock folder. The backup may be taken while
# the programs run (the player on air): it holds every row committed when it began.
#
#   scripts/backup.sh copia <pasta da estação> <arquivo.fbk>
#   scripts/backup.sh restaura <arquivo.fbk> <nova base.gdb>
#
# The backup is written beside its name and moved into place whole; the restore goes into a new
# file only (an existing one is never replaced: put it in Base.ini once checked). Refused,
# nothing written, while the database is held by an engine with another lock table.
# BUILD_DIR names the build (default ./build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
tool=$build/platform/db/tavro-base
usage() {
  echo "Uso: scripts/backup.sh copia <pasta da estação> <arquivo.fbk>" >&2
  echo "     scripts/backup.sh restaura <arquivo.fbk> <nova base.gdb>" >&2
  exit 2
}
[ $# -eq 3 ] || usage
umask 007
case $1 in
  copia)
    info=$("$tool" "$2") || exit 1
    mapfile -t facts <<<"$info"
    target=$(realpath -m -- "$3")
    ;;
  restaura)
    info=$("$tool" --motor) || exit 1
    mapfile -t facts <<<"$info"
    [ -f "$2" ] || { echo "Cópia \"$2\" não encontrada." >&2; exit 1; }
    target=$(realpath -m -- "$3")
    if [ -e "$target" ]; then
      echo "Erro: \"$target\" já existe; a cópia é restaurada só numa base nova. Nada foi alterado." >&2
      exit 1
    fi
    ;;
  *) usage ;;
esac
export FIREBIRD=${facts[0]} FIREBIRD_LOCK=${facts[1]}
export ISC_USER=${facts[3]:-SYSDBA} ISC_PASSWORD=${facts[4]:-}
dir=$(dirname -- "$target")
[ -d "$dir" ] || { echo "Erro: a pasta \"$dir\" não existe. Nada foi gravado." >&2; exit 1; }
partial=$(mktemp -u "$dir/.$(basename -- "$target").XXXXXX")
trap 'rm -f -- "$partial"' EXIT
if [ "$1" = copia ]; then
  gbak -b -g "${facts[2]}" "$partial"
  mv -f -- "$partial" "$target"
  echo "Cópia da base ${facts[2]} gravada em $target."
else
  gbak -c "$(realpath -- "$2")" "$partial"
  mv -n -- "$partial" "$target"
  [ ! -e "$partial" ] || { echo "Erro: \"$target\" apareceu durante a restauração; nada foi alterado." >&2; exit 1; }
  echo "Cópia $2 restaurada em $target."
fi
