// Every window of Locutores on the demo station, checked for fit and legibility.
#include "EstacaoLayout.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"
#include "registers/Locutores/Locutor.h"
#include "registers/Locutores/Locutor2.h"

#include <gtest/gtest.h>

TEST(Disposicao, Locutores)
{
    EstacaoLayout estacao;
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    TDM dm(db);
    const tavro::fs::PathMap mapa(estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(estacao.pasta, mapa.resolverOrAsWritten()).connected);
    std::unique_ptr<TFormLocutores> principal;
    disposicao::Programa p{QStringLiteral("Locutores")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 principal = std::make_unique<TFormLocutores>(dm, relogio);
                 return centrada(principal.get());
             },
             [&](QWidget*) { principal.reset(); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 1);
}
