// Every window of Musicas on the demo station, checked for fit and legibility: the catalogue and
// the dialogs its buttons open (songs added, songs without audio, genres, printing, the tag), and
// its boxes: the refusal of a start without the launch word, the question before a genre goes.
#include "EstacaoLayout.h"
#include "catalogues/Musicas/Cadastro.h"
#include "catalogues/Musicas/Cadastro2.h"
#include "catalogues/Musicas/U_Ferramentas.h"
#include "catalogues/Musicas/U_FrmAutoCadMusica.h"
#include "catalogues/Musicas/U_InfAudio.h"
#include "platform/db/Database.h"
#include "shared/Lancamento.h"

#include <QListWidget>

#include <gtest/gtest.h>

TEST(Disposicao, Musicas)
{
    EstacaoLayout estacao;
    tavro::db::Database db;
    TDM dm(db, estacao.pasta);
    std::unique_ptr<TfrmMusicas> principal = std::make_unique<TfrmMusicas>(dm, nullptr);
    ASSERT_TRUE(dm.DataModuleCreate(dm.mapa().resolverOrAsWritten()).connected);
    disposicao::Programa p{QStringLiteral("Musicas")};
    p.janelas = [&] {
        return QList<disposicao::Janela>{
            {QStringLiteral("principal"),
             [&](QString&) {
                 centrada(principal.get());
                 principal->FormShow();
                 return principal.get();
             },
             soEsconde},
            {QStringLiteral("adicionar músicas"),
             [&](QString&) { return new TFrm_AutoCadMusica(dm, principal->FrmInfAudio, principal.get()); },
             {},
             {{QStringLiteral("DirectoryListBox1")}, {QStringLiteral("FileListBox1")}}},
            {QStringLiteral("músicas sem áudio"), [&](QString&) { return new TFrm_SemAudio(dm, principal.get()); }},
            {QStringLiteral("gêneros"), [&](QString&) { return new TFrm_Genero(dm, principal.get()); }},
            {QStringLiteral("impressão"), [&](QString&) { return new TF_Impressao(dm, principal.get()); }},
                        {QStringLiteral("tag do arquivo"), [&](QString&) { return principal->FrmInfAudio; }, soEsconde,
             {{QStringLiteral("TitleEdit")}, {QStringLiteral("ArtistEdit")}}},
            recusaSemPalavra(QStringLiteral("Musicas")),
            {QStringLiteral("exclusão de gênero"),
             [&](QString& porque) {
                 TFrm_Genero generos(dm, principal.get());
                 for (int i = 0; i < generos.Grade->count(); ++i)
                     if (!generos.Grade->item(i)->text().contains(QStringLiteral("TODOS")))
                         generos.Grade->setCurrentRow(i);
                 return disposicao::caixaDaMensagem([&] { generos.ExcluirClick(); }, porque);
             }},
        };
    };
    EXPECT_EQ(disposicao::verificaPrograma(p), 8);
    principal.reset();
}
