#!/usr/bin/env bash
# scripts/setup.sh twice on a machine that has everything: the second run (and a run by a user
# who is not root) installs nothing, refreshes nothing and needs no root. With a package
# missing, a user without root is told so and nothing is run.
# apt-get and sudo are stand-ins that record their calls; dpkg-query is the real one unless a
# case hides a package.
set -uo pipefail
src=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
fails=0
pulados=()
fail() { echo "FALHOU: $*" >&2; fails=$((fails + 1)); }

fake="$scratch/bin"
mkdir -p "$fake"
calls="$scratch/chamadas"
: > "$calls" && chmod 666 "$calls"
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 0\n' "$tool" "$calls" > "$fake/$tool"
done
hidden="$scratch/hidden"
mkdir -p "$hidden"
cp "$fake"/* "$hidden"/
cat > "$hidden/dpkg-query" <<'DPKG'
#!/bin/sh
# Everything installed but ninja-build.
for last; do :; done
[ "$last" = ninja-build ] && exit 1
echo "install ok installed"
DPKG
chmod -R 755 "$fake" "$hidden"

as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

for run in 1 2; do
  PATH="$fake:$PATH" bash "$src/scripts/setup.sh" > "$scratch/out" 2>&1 || fail "execução $run: $(cat "$scratch/out")"
done
[ ! -s "$calls" ] || fail "com tudo instalado, chamou: $(cat "$calls")"

if ((${#as_user[@]})); then
  "${as_user[@]}" env PATH="$fake:$PATH" HOME=/nonexistent bash "$src/scripts/setup.sh" > "$scratch/out" 2>&1 \
    || fail "sem root, com tudo instalado: $(cat "$scratch/out")"
  [ ! -s "$calls" ] || fail "sem root, com tudo instalado, chamou: $(cat "$calls")"

  # A package missing, no root and no sudo that works: a clear word, nothing run.
  rm -f "$hidden/sudo"
  "${as_user[@]}" env PATH="$hidden:/usr/bin:/bin" HOME=/nonexistent bash "$src/scripts/setup.sh" </dev/null > "$scratch/out" 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "sem root, faltando pacote: código $rc"
  grep -q "precisa do root" "$scratch/out" || fail "sem root, faltando pacote: sem mensagem ($(cat "$scratch/out"))"
  grep -q "ninja-build" "$scratch/out" || fail "sem root, faltando pacote: não diz qual"
  [ ! -s "$calls" ] || fail "sem root, faltando pacote, chamou: $(cat "$calls")"
else
  pulados+=("setup.sh sem root: precisa do root (setpriv) para rodar como outro usuário")
fi

# As root with a package missing: refreshed once and only the missing one installed.
if [ "$(id -u)" = 0 ]; then
  PATH="$hidden:$PATH" bash "$src/scripts/setup.sh" > "$scratch/out" 2>&1 || fail "root, faltando pacote: $(cat "$scratch/out")"
  expected=$'apt-get update\napt-get install -y --no-install-recommends ninja-build'
  [ "$(cat "$calls")" = "$expected" ] || fail "root, faltando pacote, chamou: $(cat "$calls")"
else
  pulados+=("setup.sh como root com um pacote faltando: precisa do root")
fi
((fails == 0)) || exit 1
# What did not run is said, and the entry shows as skipped (its SKIP_RETURN_CODE).
((${#pulados[@]} == 0)) || { printf 'caso pulado: %s\n' "${pulados[@]}" >&2; exit 77; }
exit 0
