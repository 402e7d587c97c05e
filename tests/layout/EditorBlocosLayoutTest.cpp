// Every window of EditorBlocos on the demo station, checked for fit and legibility: the editor at
// its first size, the saving of the work area as a schedule, the calculation and the printing
// of the schedule, and the file dialog that reads a play list into the work area.
#include "EstacaoLayout.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_CalcularProgramacao.h"
#include "programming/EditorBlocos/U_DM.h"
#include "programming/EditorBlocos/U_ProgAreaAutomatico.h"

#include <gtest/gtest.h>

TEST(Disposicao, EditorBlocos)
{
    EstacaoLayout estacao;
    tavro::clock::SystemClock relogio;
    tavro::audio::OfflineOutput saida(48000, 256);
    tavro::db::Database db;
    TDM dm(db, estacao.pasta);
    std::unique_ptr<TFPrincipal> principal = std::make_unique<TFPrincipal>(relogio, &saida);
    ASSERT_TRUE(dm.DataModuleCreate(dm.Mapa().resolverOrAsWritten()).connected);
    principal->LigaDados(dm);
    const QDate hoje = relogio.now().date();
    disposicao::Programa p{QStringLiteral("EditorBlocos")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 principal->Mostra();
                 // The window system's maximising reaches the window.
                 QCoreApplication::processEvents();
                 return principal.get();
             },
             soEsconde,
             {{QStringLiteral("DBGridMusicas"), QStringLiteral("MUS_NOME")},
              {QStringLiteral("DBGridMusicas"), QStringLiteral("MUS_DISPOSITIVO"), true},
              {QStringLiteral("DBGridMusicas"), QStringLiteral("MUS_INTERPRETE"), true},
              {QStringLiteral("DBGridMusicas"), QStringLiteral("MUS_EXTENSAO"), true},
              {QStringLiteral("DBGridVinhetas"), QStringLiteral("VIN_NOME")},
              {QStringLiteral("DBGridVinhetas"), QStringLiteral("VIN_DISPOSITIVO"), true},
              {QStringLiteral("DBGridComercial")}}},
            {QStringLiteral("salvar programação da área"),
             [&](QString&) {
                 return new TFrmProgAreaAutomatico(dm, relogio, [](const QString&) { return false; }, principal.get());
             }},
            {QStringLiteral("calcular programação"),
             [&](QString&) {
                 return new TFCalcularProgramacao(dm, relogio, hoje, TFCalcularProgramacao::Modo::Calculo, principal.get());
             }},
            {QStringLiteral("imprimir programação"),
             [&](QString&) {
                 return new TFCalcularProgramacao(dm, relogio, hoje, TFCalcularProgramacao::Modo::Impressao,
                                                  principal.get());
             }},
            {QStringLiteral("abrir lista na área"),
             [&](QString& porque) { return disposicao::dialogoDoArquivo([&] { principal->BtnMetal6Click(); }, porque); }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 5);
    principal.reset();
}
