// The window of MontadorBreaks on the demo station, checked for fit and legibility as it appears,
// before its import starts.
#include "EstacaoLayout.h"
#include "batch/Breaks/UDMBreaks.h"
#include "batch/MontadorBreaks/UMontadorBreaks.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"

#include <gtest/gtest.h>

TEST(Disposicao, MontadorBreaks)
{
    EstacaoLayout estacao;
    const tavro::fs::PathMap mapa(estacao.pasta);
    tavro::db::Database db;
    TDMBreaks dm(db, estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(QStringLiteral("MontadorBreaks"), mapa.resolverOrAsWritten()).connected);
    disposicao::Programa p{QStringLiteral("MontadorBreaks")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"), [&](QString&) { return centrada(new TForm1(dm, estacao.pasta)); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 1);
}
