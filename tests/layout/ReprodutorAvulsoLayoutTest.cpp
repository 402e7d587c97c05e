// Every window of ReprodutorAvulso on the demo station, checked for fit and legibility: the
// player, its output preferences and its list editor.
#include "EstacaoLayout.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"
#include "standalone-player/UPlaylistEditor.h"
#include "standalone-player/UPreferences.h"
#include "standalone-player/UReprodutor.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tavro;

TEST(Disposicao, ReprodutorAvulso)
{
    EstacaoLayout estacao;
    // The clock starts at a fixed date and hour, so every run shows the same time. Only p.minuto
    // moves it on, by 60000 ms.
    clock::ManualClock relogio(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    avulso::AmbienteReprodutor amb;
    amb.relogio = &relogio;
    amb.pastaPrograma = estacao.pasta;
    // The preferences file lives in the temporary folder rather than the station folder.
    amb.arquivoPreferencias = QDir::tempPath() + QStringLiteral("/Vindorel.ini");
    amb.abreSaida = [](const avulso::PreferenciasSaida&) {
        // Whatever output preferences are asked for, abreSaida returns an OfflineOutput.
        return std::unique_ptr<audio::Output>(std::make_unique<audio::OfflineOutput>(48000, 256));
    };
    // Only one device is offered: the default name.
    amb.nomesDispositivos = [] { return QStringList{avulso::NomeDispositivoPadrao()}; };
    // Every draw returns 0, so any draw made through sorteio comes out the same on each run.
    amb.sorteio = [](int) { return 0; };
    // Every dialog the player runs through executaDialogo is rejected at once and so returns
    // without waiting.
    amb.executaDialogo = [](QDialog&) { return int(QDialog::Rejected); };
    const fs::PathMap mapa(estacao.pasta);
    // The list editor gets two entries, written as Windows paths, one of them with an upper-case
    // extension.
    const QStringList lista{QStringLiteral("C:\\Musicas\\Entrevista do Prefeito.mp3"),
                            QStringLiteral("C:\\Musicas\\Especial de Natal.MP3")};
    std::unique_ptr<avulso::TfrmReprodutor> principal;
    disposicao::Programa p{QStringLiteral("ReprodutorAvulso")};
    p.minuto = [&] { relogio.advance(60000); };
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 // The player is made from amb. The later entries pass principal.get() as their
                 // parent, so this entry must come first.
                 principal = std::make_unique<avulso::TfrmReprodutor>(amb);
                 principal->show();
                 return principal.get();
             },
             soEsconde},
            {QStringLiteral("preferências"),
             [&](QString&) {
                 return new avulso::TPreferencesForm(avulso::PreferenciasSaida{}, amb.nomesDispositivos(), 176400,
                                                     principal.get());
             }},
            {QStringLiteral("editor de lista"),
             [&](QString&) {
                 // The list file is named under the station folder's Listas folder. The editor
                 // shares the path map, the clock and sorteio with the player.
                 return new avulso::TPlaylistEditor(lista, estacao.pasta + QStringLiteral("/Listas/good.m3u"), mapa,
                                                    relogio, amb.sorteio, principal.get());
             }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 3);
    // The player is released after the check, while amb and relogio, which it was made from, still
    // exist.
    principal.reset();
}
