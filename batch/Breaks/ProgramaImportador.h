#pragma once
// The start-up both break-list importers share (on the unattended programs' start, shared/Lote):
// the data module connects first (its message when it cannot), then the launch word, then the
// program's small window, centred, which does the work once shown and closes; the program ends
// with it.
//
// - every message also goes to standard error and to Erros.log (the connection failure with
//   the engine's own reason);
// - the exit code says how it went: 0 imported or nothing to import, 1 refused or failed
//   (nothing changed), 128 + the signal when stopped by SIGTERM, SIGINT or SIGHUP, which end
//   the program at once, also while a message box is up, with nothing half-written.
#include "batch/Breaks/ImportaBreaks.h"
#include "batch/Breaks/UDMBreaks.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"
#include "shared/Lote.h"
#include "shared/U_Funcoes.h"

// The exit code of an importer run that was not stopped by a signal.
inline int CodigoSaidaImportador(const ResultadoBreaks& r)
{
    return r.desfecho == DesfechoBreaks::Recusado || !r.mensagem.isEmpty() ? 1 : 0;
}

template <class Janela>
int ExecutaImportadorBreaks(int argc, char** argv, const QString& programa)
{
    ProgramaLote lote(argc, argv, programa, programa, FormaLote::Importador);

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    TDMBreaks dm(db, pasta);
    const tavro::db::BootstrapResult conexao = dm.DataModuleCreate(programa, mapa.resolverOrAsWritten());
    if (!conexao.detail.isEmpty())
        GravaErroLog(programa, QStringLiteral("Lote"), conexao.detail, QStringLiteral("DataModuleCreate"),
                     QStringLiteral("Banco de dados"));
    if (!conexao.message.isEmpty())
        tavro::app::messages().info(conexao.message);

    if (!VerificaPalavraLancamento(programa, lote.app().arguments()))
        return ProgramaLote::CodigoSaida(1);

    if (tavro::app::terminationSignal())
        return ProgramaLote::CodigoSaida(1);
    Janela janela(dm, pasta);
    const int rc = lote.Executa(janela, [&] { return conexao.connected ? CodigoSaidaImportador(janela.resultado()) : 1; });
    tavro::app::endWithin(3, rc);
    return rc;
}
