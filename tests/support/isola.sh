#!/usr/bin/env bash
# Runs one test as if on a machine of its own: a home, configuration, runtime and temporary
# folder of its own (Qt's file dialogs and settings write there, never into the user's), and a
# process group of its own that is killed whole when the test ends, passed, failed or stopped, so
# that no program, X server or faketime child it started outlives it.
# A GoogleTest binary that passes with cases skipped says which and why, and exits 77 (the
# entries' SKIP_RETURN_CODE): ctest shows the entry as skipped, never as passed.
# Usage: isola.sh <command> [args...]; exits with the command's code.
set -u
raiz=$(mktemp -d "${TMPDIR:-/tmp}/tavro-teste.XXXXXX") || exit 1
mkdir -p "$raiz/home" "$raiz/config" "$raiz/data" "$raiz/cache" "$raiz/runtime" "$raiz/tmp"
# Open like the machine's own: a test may run a program as another user (setpriv), which must
# reach the temporary folder.
chmod 755 "$raiz"
chmod 1777 "$raiz/tmp"
chmod 700 "$raiz/runtime"
export HOME="$raiz/home" XDG_CONFIG_HOME="$raiz/config" XDG_DATA_HOME="$raiz/data" XDG_CACHE_HOME="$raiz/cache"
export XDG_RUNTIME_DIR="$raiz/runtime" TMPDIR="$raiz/tmp"
# The cases' results, for the skipped ones (a binary started by the test writes here too, before
# the test's own report replaces it at its end).
relatorio="$raiz/resultado.xml"
export GTEST_OUTPUT="xml:$relatorio"

grupo=""
mata_grupo() {
  [ -n "$grupo" ] || return 0
  kill -TERM -- "-$grupo" 2>/dev/null || return 0
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 -- "-$grupo" 2>/dev/null || return 0
    sleep 0.2
  done
  kill -KILL -- "-$grupo" 2>/dev/null
  return 0
}
trap 'mata_grupo; rm -rf "$raiz"; exit 143' TERM INT HUP

# The test leads a session of its own: its process group id is its own pid, written before it
# becomes the command.
setsid -w bash -c 'echo $$ >"$0"; exec "$@"' "$raiz/grupo" "$@" &
filho=$!
while [ -z "$grupo" ] && kill -0 "$filho" 2>/dev/null; do
  grupo=$(cat "$raiz/grupo" 2>/dev/null)
  [ -n "$grupo" ] || sleep 0.01
done
[ -n "$grupo" ] || grupo=$(cat "$raiz/grupo" 2>/dev/null)
wait "$filho"
codigo=$?
mata_grupo
# Each skipped case, one line: "caso pulado: <suite>.<case>: <reason>" (scripts/test.sh gathers them).
pulados() {
  [ -f "$relatorio" ] || return 0
  awk '
    function attr(l, n,   m) { m = l; if (!sub(".* " n "=\"", "", m)) return ""; sub("\".*", "", m); return m }
    function texto(t) {
      sub("^[^&]*&#x0A;", "", t); gsub("&#x0A;", " ", t); gsub("&#x0D;", "", t)
      gsub("&quot;", "\"", t); gsub("&apos;", "\047", t); gsub("&lt;", "<", t); gsub("&gt;", ">", t); gsub("&amp;", "\\&", t)
      return t
    }
    /<testcase / { caso = ""; if ($0 ~ /result="skipped"/) caso = attr($0, "classname") "." attr($0, "name") }
    /<skipped message=/ && caso != "" {
      motivo = texto(attr($0, "message")); if (motivo == "") motivo = "(sem motivo dado)"
      print "caso pulado: " caso ": " motivo; caso = ""
    }
  ' "$relatorio"
}
if [ "$codigo" = 0 ] && [ -n "$(pulados)" ]; then
  pulados >&2
  codigo=77
fi
if [ "$codigo" = 0 ] || [ "$codigo" = 77 ]; then
  rm -rf "$raiz"
else
  echo "isola.sh: pastas do teste guardadas em $raiz" >&2
fi
exit "$codigo"
