#pragma once
// The station registers (Locutores, CalendarioDatas) open alike: a data module that connects
// through the station's drive map, and one window, centred, made of the data module and the
// clock. Checked the same way for each.
#include "EstacaoLayout.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"

#include <gtest/gtest.h>

#include <memory>

template <class DataModule, class Janela>
void verificaCadastro(const QString& programa)
{
    EstacaoLayout estacao;
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    DataModule dm(db);
    const tavro::fs::PathMap mapa(estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(estacao.pasta, mapa.resolverOrAsWritten()).connected);
    std::unique_ptr<Janela> principal;
    disposicao::Programa p{programa};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 principal = std::make_unique<Janela>(dm, relogio);
                 return centrada(principal.get());
             },
             [&](QWidget*) { principal.reset(); }},
            recusaSemPalavra(programa),
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
}
