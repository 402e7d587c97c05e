/*
 * Runs AplicaScripts through ProgramaLote with the update window, using a path map built from the
 * program folder. The exit code is 1 when the chain was interrupted and 0 otherwise.
 */
#include "batch/AplicaScripts/Programa.h"

#include "batch/AplicaScripts/UAtualiza.h"
#include "platform/fs/PathMap.h"
#include "shared/Lote.h"

int ExecutaAplicaScripts(int argc, char** argv)
{
    ProgramaLote lote(argc, argv, QStringLiteral("AplicaScripts"), QStringLiteral("Atualização do Sistema Corvel"),
                      FormaLote::SemTela);
    const tavro::fs::PathMap mapa(tavro::app::programFolder());
    TFrmAtualiza janela(mapa);
    return lote.Executa(janela, [&] { return janela.resultado().interrompido ? 1 : 0; });
}
