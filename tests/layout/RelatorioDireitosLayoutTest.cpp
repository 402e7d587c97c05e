// Every window of RelatorioDireitos on the demo station, checked for fit and legibility.
#include "EstacaoLayout.h"
#include "airing/RelatorioDireitos/UDM1.h"
#include "airing/RelatorioDireitos/UPrincipal.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

TEST(Disposicao, RelatorioDireitos)
{
    EstacaoLayout estacao;
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    TDM1 dm(db);
    // The test stops if the station cannot be reached, because every window below reads through
    // dm.
    ASSERT_TRUE(dm.DataModuleCreate(estacao.pasta).connected);
    // DB_CorvelAfterConnect is called by hand, after the connection has succeeded.
    dm.DB_CorvelAfterConnect();
    std::unique_ptr<TFPrincipal> principal;
    disposicao::Programa p{QStringLiteral("RelatorioDireitos")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 // A new window is made each time this factory runs. Its entry's second callback
                 // then destroys it rather than hiding it.
                 principal = std::make_unique<TFPrincipal>(dm, relogio, estacao.pasta);
                 principal->show();
                 return principal.get();
             },
             [&](QWidget*) { principal.reset(); }},
            recusaSemPalavra(QStringLiteral("RelatorioDireitos")),
        };
    };
    // The expected 2 equals the two entries listed above.
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
}
