// Every window of Irradiacao on the demo station, checked for fit and legibility: the main
// window and the editor of the broadcasts found.
#include "EstacaoLayout.h"
#include "airing/Irradiacao/UDM1.h"
#include "airing/Irradiacao/UEdicao.h"
#include "airing/Irradiacao/UPrincipal.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

TEST(Disposicao, Irradiacao)
{
    EstacaoLayout estacao;
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    TDM1 dm(db);
    // The station folder is the database, and no window could show data without a connection, so
    // the test stops here.
    ASSERT_TRUE(dm.DataModuleCreate(estacao.pasta).connected);
    dm.DB_CorvelAfterConnect(relogio.now().date());
    // Built by the first window's opener rather than here, so each skin's pass makes it afresh.
    // The editor takes it as parent and relies on the list opening principal first.
    std::unique_ptr<TFPrincipal> principal;
    disposicao::Programa p{QStringLiteral("Irradiacao")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 // Assigning replaces the window from the previous pass and deletes it.
                 principal = std::make_unique<TFPrincipal>(dm, relogio, estacao.pasta);
                 principal->show();
                 return principal.get();
             },
             soEsconde},
            {QStringLiteral("edição"), [&](QString&) { return new TFEdicao(dm, relogio, principal.get()); }},
            recusaSemPalavra(QStringLiteral("Irradiacao")),
        };
    };
    // One for each listed window: main, editor and the refusal box.
    EXPECT_EQ(disposicao::verificaPrograma(p), 3);
    principal.reset();
}
