// Every window of CatalogoVinhetas on the demo station, checked for fit and legibility: the
// catalogue and the dialog that adds jingles.
#include "EstacaoLayout.h"
#include "catalogues/CatalogoVinhetas/U_DmVinhetas.h"
#include "catalogues/CatalogoVinhetas/U_Vinhetas.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

TEST(Disposicao, CatalogoVinhetas)
{
    EstacaoLayout estacao;
    tavro::db::Database db;
    // The data module is opened on the demo station's folder, and its own map resolves the
    // database path.
    TDMVinhetas dm(db, estacao.pasta);
    ASSERT_TRUE(dm.DataModuleCreate(dm.mapa().resolverOrAsWritten()).connected);
    std::unique_ptr<TFrmVinhetas> principal;
    disposicao::Programa p{QStringLiteral("CatalogoVinhetas")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 // Built inside the opener, so each call makes a new main window. FormShow runs
                 // only after centring.
                 principal = std::make_unique<TFrmVinhetas>(dm, nullptr);
                 centrada(principal.get());
                 principal->FormShow();
                 return principal.get();
             },
             soEsconde},
            {QStringLiteral("adicionar vinhetas"), [&](QString&) { return new TFrm_AutoCadVinheta(dm, principal.get()); }},
        };
    };
    // Two windows are expected to open: the catalogue and the add dialog.
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
    // The main window is destroyed only here, after the check, because the add dialog was built
    // with it as parent.
    principal.reset();
}
