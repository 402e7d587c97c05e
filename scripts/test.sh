#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test. After ctest's own summary, the run
# says what it did not check: every case skipped, with its reason, and every entry that failed
# before it passed on another try.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# The whole-program tests start real programs, databases and displays side by side; one that fails
# is run again (up to twice more) and its failures stay in the output, and in the list below, to
# be mended.
rc=0
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:3 "$@" || rc=$?

# ctest's log of this run holds every entry's output, a block per try ("N/M Testing: <entry>" ...
# "Test Passed." or "Test Failed."); a skipped case says "caso pulado: <case>: <reason>"
# (tests/support/isola.sh, the scripts' tests).
log=Testing/Temporary/LastTest.log
if [ -f "$log" ]; then
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { entrada = $3; if (!(entrada in tentativas)) ordem[++n] = entrada; tentativas[entrada]++; next }
    /^caso pulado: / {
      linha = entrada ": " substr($0, 14)
      if (!(linha in visto)) { visto[linha] = 1; pulados[++np] = linha }
      next
    }
    /^Test Passed\./ { fim[entrada] = "passou"; next }
    /^Test Failed\./ { fim[entrada] = "falhou"; next }
    END {
      print ""
      if (np == 0) print "Nenhum caso pulado."
      else {
        print "Casos pulados (" np "), não verificados nesta execução:"
        for (i = 1; i <= np; i++) print "  " pulados[i]
      }
      nr = 0
      for (i = 1; i <= n; i++) if (tentativas[ordem[i]] > 1) nr++
      if (nr == 0) print "Nenhuma entrada precisou de nova tentativa."
      else {
        print "Entradas que falharam e foram repetidas (" nr "), um defeito a corrigir:"
        for (i = 1; i <= n; i++) {
          e = ordem[i]
          if (tentativas[e] > 1) print "  " e ": " tentativas[e] " tentativas, " (fim[e] == "passou" ? "passou na última" : "falhou em todas")
        }
      }
    }
  ' "$log"
fi
exit "$rc"
