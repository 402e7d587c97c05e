// Every window of PainelTextos on the demo station, checked for fit and legibility: the panel
// (shown maximised, as the program shows it), the day's dates and the announcer's password.
#include "EstacaoLayout.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"
#include "texts/PainelTextos/U_DMTextosLocutor.h"
#include "texts/PainelTextos/U_DialogSenhaLocutor.h"
#include "texts/PainelTextos/U_TEXTOSLOCUTOR.h"

#include <gtest/gtest.h>

TEST(Disposicao, PainelTextos)
{
    EstacaoLayout estacao;
    // The program's minute is moved on by hand, its windows open.
    tavro::clock::ManualClock relogio(QDateTime::currentDateTime());
    tavro::db::Database db;
    TDM1 dm(db);
    const tavro::fs::PathMap mapa(estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(estacao.pasta, mapa.resolverOrAsWritten()).connected);
    std::unique_ptr<TF_TextoVivo> principal;
    disposicao::Programa p{QStringLiteral("PainelTextos")};
    p.minuto = [&] { relogio.advance(60000); };
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 principal = std::make_unique<TF_TextoVivo>(dm, relogio, mapa);
                 tavro::app::showMaximizedOnScreen(*principal);
                 return principal.get();
             },
             soEsconde,
             {{QStringLiteral("DBEditPrograma")}, {QStringLiteral("DBEditLocutor")}}},
            {QStringLiteral("senha do locutor"),
             [&](QString&) { return new TDlgSenhaLocutor([] { return QStringLiteral("1234"); }, principal.get()); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
    principal.reset();
}
