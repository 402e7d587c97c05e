// The side windows, the file information viewer and the calculators on the demo station, in
// the player's window on a real (virtual) X display: what the announcer sees when opening them.
#include "JanelaDemo.h"
#include "demo/CriaEstacao.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/JanelasLaterais.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"
#include "shared/InfAudio.h"
#include "shared/NavegadorArquivos.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(JanelasDemo, SideWindowsViewerAndCalculatorOnTheDemoStation)
{
    tavro::app::RecordedFileDialogs dialogos;
    tavro::app::ScopedFileDialogs escopo(dialogos);
    JanelaDemo j(QStringLiteral("janelas-demo"));
    ASSERT_TRUE(j.abre());
    {
        TfrmPrincipal& frm = *j.frm;
        TNucleoPlayer& nucleo = *j.nucleo;
        TDM1& dm = *j.dm;
        tavro::db::Database& db = j.db;

        // F1's action: the help, then again: closed.
        frm.Ajuda->trigger();
        ASSERT_TRUE(frm.F_F1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.F_F1));
        frm.AjudaExecute();
        QTRY_VERIFY(!frm.F_F1);

        // F6's action: the demo's last songs.
        frm.UltimasTocadas->trigger();
        auto* ultimas = qobject_cast<TFrm10UltimasMus*>(frm.Frm10UltimasMus.data());
        ASSERT_TRUE(ultimas);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ultimas));
        EXPECT_EQ(ultimas->DBGrid1->model()->rowCount(), 3);
        EXPECT_TRUE(ultimas->Armado());
        ultimas->close();
        QTest::qWait(50);

        // The performer picker lists the catalogue's interpreters.
        frm.Intrpretes1Click();
        auto* picker = qobject_cast<TFrmInterpretes*>(frm.FrmInterpretes.data());
        ASSERT_TRUE(picker);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        EXPECT_GE(picker->ListaInterpretes->count(), 3);
        picker->close();
        QTest::qWait(50);

        // The external-file browser opens on C:\Musicas with the demo's two files.
        dm.DB_Corvel.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S'"));
        dm.TB_Configuracao.refresh();
        frm.InserirArquivoExterno1Click();
        auto* navegador = qobject_cast<TFrm_AbrirMusica*>(frm.Frm_AbrirMusica.data());
        ASSERT_TRUE(navegador);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(navegador));
        QStringList nomes;
        for (const QString& a : navegador->Navegador->arquivos())
            nomes << QFileInfo(a).fileName();
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("Entrevista do Prefeito.mp3"), QStringLiteral("Especial de Natal.MP3")}));
        navegador->close();
        QTest::qWait(50);

        // The viewer on the first song (the station's own frames), then the second (ID3v1 only).
        ASSERT_TRUE(dm.Q_Musicas.locate(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00001")));
        frm.InformacoesMidia(QStringLiteral("MUSICAS"));
        QList<TFrmInfAudio*> visores = frm.findChildren<TFrmInfAudio*>();
        ASSERT_EQ(visores.size(), 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(visores[0]));
        EXPECT_EQ(visores[0]->Painel->TitleEdit->text(), dm.Q_Musicas.asString(QStringLiteral("MUS_NOME")));
        EXPECT_EQ(visores[0]->Painel->RitimoEdit->text(), QStringLiteral("Médio"));
        EXPECT_EQ(visores[0]->Painel->MixFimEdit->text(), QStringLiteral("00:03"));
        visores[0]->close();
        QTest::qWait(50);
        ASSERT_TRUE(dm.Q_Musicas.locate(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00002")));
        frm.InformacoesMidia(QStringLiteral("MUSICAS"));
        visores = frm.findChildren<TFrmInfAudio*>();
        ASSERT_FALSE(visores.isEmpty());
        EXPECT_EQ(visores.last()->Painel->TitleEdit->text(), dm.Q_Musicas.asString(QStringLiteral("MUS_NOME")));
        EXPECT_EQ(visores.last()->Painel->LVersao->text(), QStringLiteral("1.0"));
        visores.last()->close();
        QTest::qWait(50);

        // The block without durations, measured; the saved list opened into the music list.
        ASSERT_TRUE(nucleo.Duracoes.CalculaBloco(QStringLiteral("16:45"), QDate::currentDate().addDays(2)));
        nucleo.Duracoes.Aguarda(TCalculoDuracao::Lista::Bloco);
        const QString total = db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '16:45'"))
                                  .toString();
        EXPECT_TRUE(total.startsWith(QStringLiteral("00:00:")) && total != QStringLiteral("00:00:00")) << total.toStdString();
        // The demo's window of automatic operation holds all day, so the list is on air: its row
        // on air stays, the saved list's four rows take the place of the rest.
        dialogos.answers = {j.pasta + QStringLiteral("/Listas/Sabado.pla")};
        const int noAr = nucleo.NoAr.AreaOciosa ? -1 : nucleo.NoAr.CodigoAreaAtual;
        frm.AbrirLista1Click();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA WHERE ARE_CODIGO <> :C"), {{"C", noAr}}).toInt(), 4);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), noAr < 0 ? 4 : 5);
    }
}

} // namespace
