/*
 * Starts ImportaEmissora without a main window. It checks the launch word, connects to the station
 * database and then runs the FEmpresa window, whose outcome sets the exit code.
 */
#include "batch/ImportaEmissora/Programa.h"

#include "batch/ImportaEmissora/UEmpresa.h"
#include "platform/app/Messages.h"
#include "platform/db/Bootstrap.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"
#include "shared/Lote.h"

int ExecutaImportaEmissora(int argc, char** argv)
{
    const QString programa = QStringLiteral("ImportaEmissora");
    ProgramaLote lote(argc, argv, programa, programa, FormaLote::SemTela);

    // The launch word first: a refused start never opens the database.
    if (!VerificaPalavraLancamento(programa, lote.app().arguments()))
        return 1;

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    // The resolver lets the connection find files in the program folder whatever their letter
    // case.
    const tavro::db::BootstrapResult conexao = tavro::db::connectStation(
        db, tavro::db::bootstrapVariant(programa), pasta, {}, mapa.resolverOrAsWritten());
    // A failed connection is reported and ends the program before any window is built.
    if (!conexao.connected) {
        tavro::app::messages().error(conexao.message);
        return 1;
    }

    TFEmpresa janela(db, pasta);
    // Exit code is 0 only when the window replaced the table, 1 otherwise.
    const int rc = lote.Executa(janela, [&] { return janela.carregado() ? 0 : 1; });
    tavro::app::endWithin(3, rc);
    return rc;
}
