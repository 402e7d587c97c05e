#!/usr/bin/env bash
# scripts/station.sh (the station step of run.sh) on scratch folders: a folder of one's own is
# never deleted, whatever its day; only a folder the demo builder marked is made again.
# A stand-in demo builder (BUILD_DIR/demo/CriaEstacaoDemo) keeps the test fast.
set -uo pipefail
src=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fails=0
fail() { echo "FALHOU: $*" >&2; fails=$((fails + 1)); }

build="$scratch/build"
mkdir -p "$build/demo"
cat > "$build/demo/CriaEstacaoDemo" <<'BUILDER'
#!/usr/bin/env bash
# Stand-in: refuses a non-empty unmarked folder like the real one, marks and fills the folder.
if [ -d "$1" ] && [ -n "$(ls -A "$1")" ] && [ ! -f "$1/.estacao-demo" ]; then exit 1; fi
mkdir -p "$1" && touch "$1/.estacao-demo" && echo "$1/Corveldb.gdb" > "$1/Base.ini" && echo feita > "$1/demo.txt"
BUILDER
chmod +x "$build/demo/CriaEstacaoDemo"

station() { # folder -> runs the station step; sets rc, out, err
  out=$(cd "$src" && TAVRO_STATION="$1" BUILD_DIR="$build" bash scripts/station.sh 2>"$scratch/err")
  rc=$?
  err=$(cat "$scratch/err")
}

# 1. A folder of one's own without Base.ini, a stale day: refused, nothing touched.
own="$scratch/propria"
mkdir -p "$own" && echo "meus dados" > "$own/minha-base.gdb" && echo 2000-01-01 > "$own/.dia"
station "$own"
[ "$rc" = 1 ] || fail "pasta própria sem Base.ini: código $rc"
[ "$(cat "$own/minha-base.gdb" 2>/dev/null)" = "meus dados" ] || fail "pasta própria sem Base.ini: o arquivo sumiu"
[ ! -e "$own/demo.txt" ] || fail "pasta própria sem Base.ini: a demonstração foi criada nela"
grep -q "não será apagada" <<<"$err" || fail "pasta própria sem Base.ini: sem mensagem ($err)"

# 2. A station of one's own with Base.ini and a stale day: used as it is.
echo "/srv/radio/Corveldb.gdb" > "$own/Base.ini"
station "$own"
[ "$rc" = 0 ] || fail "estação própria: código $rc ($err)"
[ "$out" = "$(realpath "$own")" ] || fail "estação própria: pasta dada '$out'"
[ "$(cat "$own/minha-base.gdb" 2>/dev/null)" = "meus dados" ] || fail "estação própria: o arquivo sumiu"
[ "$(cat "$own/Base.ini")" = "/srv/radio/Corveldb.gdb" ] || fail "estação própria: Base.ini mudou"
[ ! -e "$own/demo.txt" ] || fail "estação própria: foi substituída pela demonstração"

# 3. A demo station of another day: made again for today.
demo="$scratch/demo"
station "$demo"
[ "$rc" = 0 ] && [ -f "$demo/demo.txt" ] || fail "pasta nova: não foi criada ($rc, $err)"
[ "$(cat "$demo/.dia")" = "$(date +%F)" ] || fail "pasta nova: sem o dia"
echo 2000-01-01 > "$demo/.dia" && echo velho > "$demo/velho.txt"
station "$demo"
[ "$rc" = 0 ] && [ ! -e "$demo/velho.txt" ] && [ -f "$demo/demo.txt" ] || fail "demonstração antiga: não foi refeita"
# ... and today's is kept as it is.
echo meu > "$demo/hoje.txt"
station "$demo"
[ -f "$demo/hoje.txt" ] || fail "demonstração de hoje: foi refeita"

# ... unless the builder changed since: a new build of it makes today's station again.
sleep 1
touch "$build/demo/CriaEstacaoDemo"
station "$demo"
[ "$rc" = 0 ] && [ ! -e "$demo/hoje.txt" ] && [ -f "$demo/demo.txt" ] || fail "construtor novo: a demonstração não foi refeita"
station "$demo"
echo meu > "$demo/hoje.txt"
station "$demo"
[ -f "$demo/hoje.txt" ] || fail "construtor novo: refeita outra vez"

# 4. A file in the folder's place: refused, kept.
echo x > "$scratch/arquivo"
station "$scratch/arquivo"
[ "$rc" = 1 ] && [ "$(cat "$scratch/arquivo")" = x ] || fail "um arquivo no lugar da pasta: código $rc"

exit $((fails > 0))
