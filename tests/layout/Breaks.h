#pragma once
// Breaks and MontadorBreaks open alike: the breaks data module on the station's drive map, and
// one window, centred, checked as it appears, before its import starts.
#include "EstacaoLayout.h"
#include "batch/Breaks/UDMBreaks.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"

#include <gtest/gtest.h>

template <class Janela>
void verificaBreaks(const QString& programa)
{
    EstacaoLayout estacao;
    const tavro::fs::PathMap mapa(estacao.pasta);
    tavro::db::Database db;
    TDMBreaks dm(db, estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(programa, mapa.resolverOrAsWritten()).connected);
    disposicao::Programa p{programa};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"), [&](QString&) { return centrada(new Janela(dm, estacao.pasta)); }},
            recusaSemPalavra(programa),
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
}
