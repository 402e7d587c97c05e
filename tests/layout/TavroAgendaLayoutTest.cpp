// Every window of TavroAgenda on the demo station, checked for fit and legibility: the agenda
// and its contacts report's preview.
#include "EstacaoLayout.h"
#include "platform/report/Preview.h"
#include "registers/TavroAgenda/U_Agenda.h"

#include <gtest/gtest.h>

TEST(Disposicao, TavroAgenda)
{
    EstacaoLayout estacao;
    std::unique_ptr<TFrmAgenda> principal;
    disposicao::Programa p{QStringLiteral("TavroAgenda")};
    // The report preview dereferences principal, so it relies on the main entry having run before
    // it.
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString& porque) -> QWidget* {
                 principal = std::make_unique<TFrmAgenda>(estacao.pasta);
                 // If FormCreate fails, the factory returns null and sets the reason in porque,
                 // instead of handing over a window with no database.
                 if (!principal->FormCreate()) {
                     porque = QStringLiteral("sem banco de dados");
                     return nullptr;
                 }
                 // On success, the window is centred and returned.
                 return centrada(principal.get());
             },
             soEsconde},
            {QStringLiteral("visualização do relatório"),
             [&](QString&) { return new tavro::report::PreviewWindow(principal->RelatorioContatos()); }},
        };
    };
    // The expected 2 equals the two entries listed above.
    EXPECT_EQ(disposicao::verificaPrograma(p), 2);
    // The agenda window is released here, once the check has finished.
    principal.reset();
}
