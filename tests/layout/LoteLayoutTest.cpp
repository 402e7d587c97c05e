// The windows of ImportaEmissora and AplicaScripts on the demo station, checked for fit and
// legibility as they appear, before their work starts.
#include "EstacaoLayout.h"
#include "batch/AplicaScripts/UAtualiza.h"
#include "batch/ImportaEmissora/UEmpresa.h"
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"

#include <gtest/gtest.h>

// ImportaEmissora connects to the station database before any window exists, because its window,
// TFEmpresa, is built on that open connection and the station folder.
TEST(Disposicao, ImportaEmissora)
{
    EstacaoLayout estacao;
    const tavro::fs::PathMap mapa(estacao.pasta);
    tavro::db::Database db;
    // If the connection fails, the test stops here, since the window factory below would otherwise
    // get a database that is not connected.
    ASSERT_TRUE(tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("ImportaEmissora")),
                                          estacao.pasta, {}, mapa.resolverOrAsWritten())
                    .connected);
    disposicao::Programa p{QStringLiteral("ImportaEmissora")};
    // The list is only built and its windows only made when the checker calls this lambda. The
    // captured locals must therefore outlive verificaPrograma.
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"), [&](QString&) { return centrada(new TFEmpresa(db, estacao.pasta)); }},
            recusaSemPalavra(QStringLiteral("ImportaEmissora")),
        };
    };
    // The expected 2 equals the number of entries listed above.
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
}

TEST(Disposicao, AplicaScripts)
{
    EstacaoLayout estacao;
    // AplicaScripts needs no database: its window takes only the path map built on the station
    // folder.
    const tavro::fs::PathMap mapa(estacao.pasta);
    disposicao::Programa p{QStringLiteral("AplicaScripts")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"), [&](QString&) { return centrada(new TFrmAtualiza(mapa)); }},
        };
    };
    // One entry listed, so one is expected.
    EXPECT_EQ(disposicao::verificaPrograma(p), 1);
}
