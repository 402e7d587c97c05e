// Every window of CalendarioDatas on the demo station, checked for fit and legibility.
#include "EstacaoLayout.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"
#include "registers/CalendarioDatas/Datas.h"
#include "registers/CalendarioDatas/Datas2.h"

#include <gtest/gtest.h>

TEST(Disposicao, CalendarioDatas)
{
    EstacaoLayout estacao;
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    TDM dm(db);
    const tavro::fs::PathMap mapa(estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(estacao.pasta, mapa.resolverOrAsWritten()).connected);
    std::unique_ptr<TFormCalendarioDatas> principal;
    disposicao::Programa p{QStringLiteral("CalendarioDatas")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 principal = std::make_unique<TFormCalendarioDatas>(dm, relogio);
                 return centrada(principal.get());
             },
             [&](QWidget*) { principal.reset(); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 1);
}
