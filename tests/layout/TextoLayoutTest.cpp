// Every window of Texto and TextoClassico on the demo station, checked for fit and legibility.
#include "EstacaoLayout.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"
#include "texts/Texto/U_DMTexto.h"
#include "texts/Texto/U_XTEXTOS.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-window program description for the given editor variant and expects
// disposicao::verificaPrograma to return 1 for it.
void verificaEditor(const VarianteEditor& variante)
{
    EstacaoLayout estacao;
    tavro::db::Database db;
    TDM dm(db);
    const tavro::fs::PathMap mapa(estacao.pasta);
    std::unique_ptr<TF_TextoVivo> principal;
    disposicao::Programa p{variante.programa};
    // The window list is produced by a lambda. Each entry pairs a factory with a teardown: the
    // factory returns the window to check, or nullptr with a reason in porque, and the teardown
    // releases it.
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString& porque) -> QWidget* {
                 principal = std::make_unique<TF_TextoVivo>(variante, dm, mapa, QStringList());
                 // The window already exists when the data module connects. If the connection
                 // fails, the factory returns no widget.
                 if (!dm.DataModuleCreate(variante.programa, estacao.pasta, mapa.resolverOrAsWritten()).connected) {
                     porque = QStringLiteral("sem banco de dados");
                     return nullptr;
                 }
                 principal->show();
                 // principal keeps ownership; only a raw pointer goes out, and the teardown lambda
                 // destroys the window.
                 return principal.get();
             },
             [&](QWidget*) { principal.reset(); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 1);
}

} // namespace

TEST(Disposicao, Texto)
{
    verificaEditor(VarianteEditor::Texto());
}

TEST(Disposicao, TextoClassico)
{
    verificaEditor(VarianteEditor::Classico());
}
