// The player's side windows on the real window: F1 and F6 toggles (and in a pause), the last
// songs cleared once, the performer picker (an apostrophe, a name already searched under a
// category), the external-file browser into the music list, the play-list items of the music
// list's menu, the music list's calculator, and the file information viewer by list and row.
#include "JanelaDeTeste.h"
#include "TestDatabase.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/fs/PathMap.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/JanelasLaterais.h"
#include "player/ui/TavroPlay.h"
#include "shared/InfAudio.h"
#include "shared/DBGridCorvel.h"
#include "shared/NavegadorArquivos.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The fixed day of the fixture's clock; the rundown tests date their TB_BREAK and TB_COMERCIAL
// rows on it so that the block is today's.
const QDate kHoje(2026, 12, 14);

// The main window's fixture, started at 09:50 on kHoje, with the station subfolders the tests
// below write their audio and play lists into.
class JanelasLaterais : public janela::JanelaDeTeste {
protected:
    JanelasLaterais()
        : JanelaDeTeste(QStringLiteral("janelas_laterais"), QDateTime(kHoje, QTime(9, 50, 0)),
                        {QStringLiteral("drives/c/Musicas"), QStringLiteral("drives/d/Musicas"), QStringLiteral("Listas")})
    {
    }
    // Inserts one catalogue song on D: as mp3. The code, zero-padded to five digits, is also its
    // MUS_DISPOSITIVO: for example, 1 gives "00001". MUS_NOMECOMPLETO is "nome - interprete".
    void musica(int c, const char* nome, const char* interprete, const char* categoria = "NOVA")
    {
        sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_EXTENSAO, "
                           "MUS_DRIVE, MUS_CATEGORIA, MUS_NOMECOMPLETO) VALUES (:C, :D, :N, :I, 'mp3', 'D:', :K, :NC)"),
            {{"C", c}, {"D", QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'))}, {"N", QString::fromUtf8(nome)},
             {"I", QString::fromUtf8(interprete)}, {"K", QString::fromLatin1(categoria)},
             {"NC", QString::fromUtf8(nome) + QStringLiteral(" - ") + QString::fromUtf8(interprete)}});
    }
    // Returns the performers of the rows the song list holds now, in row order. Each name appears
    // once.
    QStringList interpretesNaLista()
    {
        QStringList l;
        Dataset& m = dm->Q_Musicas;
        for (int i = 0; i < m.recordCount(); ++i)
            l << m.valueAt(i, m.fieldIndex(QStringLiteral("MUS_INTERPRETE"))).toString();
        // removeDuplicates keeps the first occurrence, so the order stays that of the first row of
        // each performer.
        l.removeDuplicates();
        return l;
    }
};

TEST_F(JanelasLaterais, F1OpensAndClosesTheHelpAndOpensNothingInAPause)
{
    mostra();
    QTest::keyClick(frm.get(), Qt::Key_F1);
    ASSERT_TRUE(frm->F_F1);
    EXPECT_TRUE(frm->F_F1->isVisible());
    EXPECT_EQ(frm->F_F1->windowTitle(), QStringLiteral("Teclas de Função"));
    // While the help is open its action is disabled. Closing the help enables the action again, as
    // checked after the second F1.
    EXPECT_FALSE(frm->Ajuda->isEnabled());
    const QList<QLabel*> rotulos = frm->F_F1->findChildren<QLabel*>();
    // From here to the end of the test, `mostra` is this lambda and no longer the fixture's
    // method: it checks whether any label of the help window has exactly the given text.
    auto mostra = [&](const char* t) {
        return std::any_of(rotulos.begin(), rotulos.end(), [t](QLabel* l) { return l->text() == QString::fromUtf8(t); });
    };
    EXPECT_TRUE(mostra("Abre / Fecha tela com as últimas músicas executadas."));
    EXPECT_TRUE(mostra("Ctrl+Shift+F10 -"));
    // The two labels checked above are among the 25 lines the help builds its labels from.
    EXPECT_EQ(TF_F1::Linhas().size(), 25);

    // F1 pressed inside the help window closes it. qWait lets the event loop run, so the guarded
    // pointer is null by the time it is checked.
    QTest::keyClick(frm->F_F1, Qt::Key_F1);
    QTest::qWait(20);
    EXPECT_FALSE(frm->F_F1);
    EXPECT_TRUE(frm->Ajuda->isEnabled());

    // Losing the focus closes it.
    frm->activateWindow();
    QTest::qWait(20);
    QTest::keyClick(frm.get(), Qt::Key_F1);
    ASSERT_TRUE(frm->F_F1);
    // The deactivation is sent straight to the help window, so the test does not depend on the
    // window manager moving the focus.
    QEvent fora(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(frm->F_F1, &fora);
    QTest::qWait(20);
    EXPECT_FALSE(frm->F_F1);

    // Esc closes it as well.
    frm->activateWindow();
    QTest::qWait(20);
    QTest::keyClick(frm.get(), Qt::Key_F1);
    ASSERT_TRUE(frm->F_F1);
    QTest::keyClick(frm->F_F1, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(frm->F_F1);

    // A scheduled pause has the tabs off: the key asks, and opens nothing.
    frm->PageControl1->setEnabled(false);
    frm->activateWindow();
    QTest::qWait(20);
    mensagens.answers = {false};
    QTest::keyClick(frm.get(), Qt::Key_F1);
    EXPECT_FALSE(frm->F_F1);
    ASSERT_FALSE(mensagens.texts().isEmpty());
    EXPECT_TRUE(mensagens.texts().last().contains(QStringLiteral("Deseja ativar os controles?")));
}

TEST_F(JanelasLaterais, LastSongsAreClearedOnceAndASecondClickAfterNewRowsDeletesNothing)
{
    // Two played songs before start-up. After F6 the table's cursor must sit on the second one,
    // recNo 1.
    sql(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_CODIGO, TOC_MUSICA, TOC_INTERPRETE) VALUES (1, 'Um', 'A')"));
    sql(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_CODIGO, TOC_MUSICA, TOC_INTERPRETE) VALUES (2, 'Dois', 'B')"));
    mostra();
    QTest::keyClick(frm.get(), Qt::Key_F6);
    auto* janela = qobject_cast<TFrm10UltimasMus*>(frm->Frm10UltimasMus.data());
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("As últimas músicas executadas"));
    EXPECT_FALSE(frm->UltimasTocadas->isEnabled());
    EXPECT_TRUE(janela->Armado());
    EXPECT_EQ(dm->TB_Tocadas.recNo(), 1) << "on the last row";
    // The first click deletes every played row and disarms the button.
    QTest::mouseClick(janela->SBLimparTocadas, Qt::LeftButton);
    EXPECT_FALSE(janela->Armado());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_TOCADAS")).toInt(), 0);

    // A song is logged while the window is open: the disarmed button leaves it.
    sql(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_CODIGO, TOC_MUSICA, TOC_INTERPRETE) VALUES (3, 'Tres', 'C')"));
    // The row inserted after the clearing survives this second click, because the button is no
    // longer armed; the count stays at 1.
    QTest::mouseClick(janela->SBLimparTocadas, Qt::LeftButton);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_TOCADAS")).toInt(), 1);

    // F6 inside the window closes it. It also enables the main window's "last songs" action again.
    QTest::keyClick(janela, Qt::Key_F6);
    QTest::qWait(20);
    EXPECT_FALSE(frm->Frm10UltimasMus);
    EXPECT_TRUE(frm->UltimasTocadas->isEnabled());
}

TEST_F(JanelasLaterais, PerformerPickerFindsAnApostropheAndAlwaysSearchesAgain)
{
    // Three songs: one performer with an apostrophe, and GRUPO SOL under two categories, so the
    // category filter matters.
    musica(1, "Cancao Um", "SANDY D'AVILA", "NOVA");
    musica(2, "Cancao Dois", "GRUPO SOL", "FLASH BACK");
    musica(3, "Cancao Tres", "GRUPO SOL", "NOVA");
    mostra();
    frm->FiltraCategoria(QStringLiteral("NOVA"));
    frm->MEBuscarMusicas1->setText(QStringLiteral("GRUPO SOL"));
    // The category NOVA plus the search "GRUPO SOL" leave only song 3.
    ASSERT_EQ(dm->Q_Musicas.recordCount(), 1);
    frm->Intrpretes1Click();
    auto* p = qobject_cast<TFrmInterpretes*>(frm->FrmInterpretes.data());
    ASSERT_TRUE(p);
    // The space bar's control stays off while the picker is open. It is enabled again after the
    // picker closes, as checked at the end.
    EXPECT_FALSE(frm->BarraEspaco->isEnabled());
    // The picker lists two performers, SANDY D'AVILA and GRUPO SOL, although the filtered song
    // list holds one row. It is therefore not built from the filtered list.
    EXPECT_EQ(p->ListaInterpretes->count(), 2);
    QTest::keyClicks(p->MEBuscarInterpretes, QStringLiteral("d'a"));
    // The lowercase typing shows in upper case, and the apostrophe is matched as a plain
    // character.
    EXPECT_EQ(p->MEBuscarInterpretes->text(), QStringLiteral("D'A"));
    ASSERT_EQ(p->ListaInterpretes->count(), 1);
    EXPECT_EQ(p->ListaInterpretes->item(0)->text(), QStringLiteral("SANDY D'AVILA"));
    // Wildcards typed stand for themselves.
    p->MEBuscarInterpretes->setText(QStringLiteral("%"));
    EXPECT_EQ(p->ListaInterpretes->count(), 0);

    // The song list searched "GRUPO SOL" under the category "NOVA" (before the picker opened);
    // picking the same name resets the filters and searches again: every category shows.
    p->MEBuscarInterpretes->setText(QStringLiteral("SOL"));
    ASSERT_EQ(p->ListaInterpretes->count(), 1);
    QTest::mouseClick(p->BConfirmar, Qt::LeftButton);
    EXPECT_EQ(frm->CategoriaFiltro, QStringLiteral("TODAS"));
    EXPECT_TRUE(frm->Todos1->isChecked());
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), QStringLiteral("GRUPO SOL"));
    // With the category reset to TODAS, the search "GRUPO SOL" now finds both songs 2 and 3.
    EXPECT_EQ(dm->Q_Musicas.recordCount(), 2);
    ASSERT_TRUE(frm->FrmInterpretes);
    EXPECT_TRUE(p->isVisible()) << "the picker stays open";
    // Enter confirms too: in the search box, and on the list.
    p->MEBuscarInterpretes->setText(QStringLiteral("D'A"));
    // The picker is the active window, as it is when shown on a display (the main window's own
    // keys, Enter among them, are then out of reach).
    QApplication::setActiveWindow(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    QTest::keyClick(p->MEBuscarInterpretes, Qt::Key_Return);
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), QStringLiteral("SANDY D'AVILA"));
    p->MEBuscarInterpretes->setText(QStringLiteral("SOL"));
    p->ListaInterpretes->setFocus();
    QTest::keyClick(p->ListaInterpretes, Qt::Key_Return);
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), QStringLiteral("GRUPO SOL"));
    EXPECT_EQ(dm->Q_Musicas.recordCount(), 2);
    p->close();
    QTest::qWait(20);
    EXPECT_TRUE(frm->BarraEspaco->isEnabled());
}

TEST_F(JanelasLaterais, ExternalFileBrowserOpensOnMusicasAndInsertsInWindowsForm)
{
    // Resolves the C: drive root inside the station folder, where the files below are created.
    const tavro::fs::PathMap mapa(station.folder);
    const QString c = mapa.driveRoot(u'C');
    // Four empty files: two mp3 files whose extensions differ in case, a wav and a flac. Each
    // QFile closes when it leaves the loop body.
    for (const char* n : {"Musicas/b.MP3", "Musicas/a.mp3", "Musicas/c.wav", "Musicas/ao vivo.flac"}) {
        QFile f(c + u'/' + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM, ARE_TIPO, ARE_DISPOSITIVO) "
                       "VALUES (100, 'Primeira', 1, 'V', 'V1')"));
    mostra();
    // Set after the start-up, which empties the music list of a station that plays no songs.
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'N'"));
    dm->TB_Configuracao.refresh();
    frm->InserirArquivoExterno1Click();
    EXPECT_FALSE(frm->Frm_AbrirMusica) << "only with CFG_MUSICAS \"S\"";
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S'"));
    dm->TB_Configuracao.refresh();
    // Insert on the music list opens it.
    QTest::keyClick(frm->DBGridArea, Qt::Key_Insert);
    auto* b = qobject_cast<TFrm_AbrirMusica*>(frm->Frm_AbrirMusica.data());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Inserir Arquivo Externo"));
    EXPECT_EQ(QDir(b->Navegador->pasta()).dirName(), QStringLiteral("Musicas"));
    QStringList nomes;
    for (const QString& a : b->Navegador->arquivos())
        nomes << QFileInfo(a).fileName();
    // Only the two mp3 files are listed, in name order; the wav and flac files are left out while
    // no name is searched.
    EXPECT_EQ(nomes, (QStringList{"a.mp3", "b.MP3"})) << "the type matches any case";
    // The name search lists any type.
    b->Navegador->Edit1->setText(QStringLiteral("vivo"));
    ASSERT_EQ(b->Navegador->arquivos().size(), 1);
    b->Navegador->selecionaTodos();
    ASSERT_EQ(b->Navegador->selecionados().size(), 1);
    QTest::mouseClick(b->BInserir, Qt::LeftButton);
    // The inserted row keeps the Windows path with the C: drive and backslashes. ARE_NOME is the
    // file name without its extension.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOMECOMPLETO FROM TB_AREA WHERE ARE_TIPO = 'E'")).toString(),
              QStringLiteral("C:\\Musicas\\ao vivo.flac"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA WHERE ARE_TIPO = 'E'")).toString(),
              QStringLiteral("ao vivo"));
    EXPECT_EQ(dm->Q_Area.asString(QStringLiteral("ARE_NOME")), QStringLiteral("ao vivo")) << "the new row is current";
    EXPECT_TRUE(b->isVisible()) << "open for further inserts";
    // Enter on the file list inserts what is selected there.
    b->Navegador->Edit1->setText(QStringLiteral("b.mp"));
    ASSERT_EQ(b->Navegador->arquivos().size(), 1);
    b->Navegador->selecionaTodos();
    QApplication::setActiveWindow(b);
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    b->Navegador->FileListBox1->setFocus();
    QTest::keyClick(b->Navegador->FileListBox1, Qt::Key_Return);
    // Joins the paths of the external rows with "|" in path order: the flac file from the button
    // and b.MP3 from Enter.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIST(ARE_NOMECOMPLETO, '|') FROM (SELECT ARE_NOMECOMPLETO FROM TB_AREA "
                                       "WHERE ARE_TIPO = 'E' ORDER BY ARE_NOMECOMPLETO)"))
                  .toString(),
              QStringLiteral("C:\\Musicas\\ao vivo.flac|C:\\Musicas\\b.MP3"));
}

TEST_F(JanelasLaterais, PlayListItemsOfTheMusicListMenu)
{
    // A single music-list row, which the saved list must bring back after every row is deleted.
    sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM, ARE_TIPO, ARE_DISPOSITIVO) "
                       "VALUES (100, 'Vinheta', 1, 'V', 'V1')"));
    mostra();
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'N'"));
    dm->TB_Configuracao.refresh();
    const QString p = station.folder + QStringLiteral("/Listas/minha.pla");
    // The recorded dialogs hand back this path as the user's choice.
    dialogos.answers = {p};
    frm->SalvarLista1Click();
    ASSERT_EQ(dialogos.asked.size(), 1);
    EXPECT_EQ(dialogos.asked[0].caption, QStringLiteral("Salvar PlayList Tavro Play"));
    EXPECT_EQ(dialogos.asked[0].filter, QStringLiteral("PlayList Tavro Play|*.pla"));
    // The save dialog is asked not to confirm overwriting, and it opens in the station's Listas
    // folder.
    EXPECT_FALSE(dialogos.asked[0].confirmOverwrite);
    EXPECT_EQ(QDir(dialogos.asked[0].folder).dirName(), QStringLiteral("Listas"));
    EXPECT_TRUE(QFile::exists(p));

    // "Abrir Lista" asks nothing while CFG_MUSICAS is not "S".
    frm->AbrirLista1Click();
    EXPECT_EQ(dialogos.asked.size(), 1);
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S'"));
    dm->TB_Configuracao.refresh();
    // With the table emptied, the one row found afterwards can only come from the file saved
    // above.
    db.exec(QStringLiteral("DELETE FROM TB_AREA"));
    dialogos.answers = {p};
    frm->AbrirLista1Click();
    ASSERT_EQ(dialogos.asked.size(), 2);
    EXPECT_EQ(dialogos.asked[1].caption, QStringLiteral("Abrir PlayList Tavro Play"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARE_NOME FROM TB_AREA")).toString(), QStringLiteral("Vinheta"));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
}

TEST_F(JanelasLaterais, AboutBoxLinkOnlyOutsideLockDownAndItsTenSeconds)
{
    mostra();
    // The same checks run for a normal box and for an exclusive one.
    for (bool exclusivo : {false, true}) {
        auto* sobre = new TFrm_Sobre(frm.get(), exclusivo);
        QStringList abertos;
        // The address opener is replaced, so the link is recorded instead of opened.
        sobre->abreEndereco = [&](const QString& e) {
            abertos << e;
            return true;
        };
        EXPECT_EQ(sobre->windowTitle(), QStringLiteral("Sobre o Sistema"));
        const QList<QLabel*> rotulos = sobre->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(rotulos.begin(), rotulos.end(),
                                [](QLabel* l) { return l->text() == QStringLiteral("TAVRO PLAY 2009"); }));
        // AbreLink succeeds, and records one address, only when the box is not exclusive.
        EXPECT_EQ(sobre->AbreLink(), !exclusivo);
        EXPECT_EQ(abertos.size(), exclusivo ? 0 : 1) << exclusivo;
        // Opening the box starts a single-shot timer of 10000 ms, the ten seconds in the test's
        // name.
        EXPECT_TRUE(sobre->Timer1->isActive());
        EXPECT_EQ(sobre->Timer1->interval(), 10000);
        EXPECT_TRUE(sobre->Timer1->isSingleShot());
        sobre->close();
    }
    // The logo button opens it, and a second use replaces the first.
    frm->YusoftGradientButton1Click();
    QPointer<QWidget> primeiro = frm->Frm_Sobre;
    ASSERT_TRUE(primeiro);
    frm->YusoftGradientButton1Click();
    QTest::qWait(20);
    EXPECT_FALSE(primeiro);
    EXPECT_TRUE(frm->Frm_Sobre);
}

TEST_F(JanelasLaterais, MusicListCalculatorShowsItsTotal)
{
    // 48000 frames a second × 75 seconds, mono: the jingle V1 lasts 75 s, which is 01:15.
    ASSERT_FALSE(fixtures::writeWav(station.folder + QStringLiteral("/drives/c/Comercial/V1.wav"),
                                    {48000, 1, 48000 * 75, fixtures::Sample::Pcm16, fixtures::level(0.1f)})
                     .isEmpty());
    sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM, ARE_TIPO, ARE_DISPOSITIVO, ARE_EXTENSAO) "
                       "VALUES (100, 'Vinheta', 1, 'V', 'V1', 'wav')"));
    // This row has no file but a stored ARE_TEMPO of 99:59, that is 99 min 59 s.
    sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM, ARE_TIPO, ARE_DISPOSITIVO, ARE_TEMPO) "
                       "VALUES (101, 'Outra', 2, 'V', 'V2', '99:59')"));
    mostra();
    EXPECT_EQ(frm->EdCalcArea->text(), QStringLiteral("00:00:00"));
    QTest::mouseClick(frm->SBCalculaArea, Qt::LeftButton);
    nucleo->Duracoes.Aguarda(TCalculoDuracao::Lista::Area);
    // 75 s + 99:59 = 1:15 + 1:39:59 = 01:41:14. The file is measured, and the stored length is
    // used for the row without one.
    EXPECT_EQ(frm->EdCalcArea->text(), QStringLiteral("01:41:14"));
    // The measured length is written back to the row as mm:ss.
    EXPECT_EQ(dm->Q_Area.asString(QStringLiteral("ARE_TEMPO")), QStringLiteral("01:15"));
    EXPECT_TRUE(frm->SBCalculaArea->isEnabled());
}

TEST_F(JanelasLaterais, RundownBlockCalculatorAndEverySongWithItsBar)
{
    // Song i is a file of 8000 × i frames at 8000 Hz, i seconds long, named by its five-digit
    // code.
    for (int i = 1; i <= 30; ++i) {
        const QString d = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_FALSE(fixtures::writeWav(station.folder + QStringLiteral("/drives/d/Musicas/") + d + QStringLiteral(".wav"),
                                        {8000, 1, 8000 * i, fixtures::Sample::Pcm16, fixtures::level(0.1f)})
                         .isEmpty());
        sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_EXTENSAO, MUS_DRIVE) "
                           "VALUES (:C, :D, :D, 'wav', 'D:')"),
            {{"C", i}, {"D", d}});
    }
    sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('10:30', :D)"), {{"D", QDateTime(kHoje, QTime(0, 0))}});
    // Two commercials whose files are the songs "00010" and "00020", 10 s and 20 s long: the block
    // totals 00:00:30.
    for (int k = 1; k <= 2; ++k)
        sql(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_EXTENSAO, COM_ORDEM, "
                           "COM_TIPO, COM_DATA, COM_DRIVE) VALUES (:C, '10:30', :D, 'wav', :C, 'M', :DT, 'D:')"),
            {{"C", k}, {"D", QStringLiteral("%1").arg(k * 10, 5, 10, QLatin1Char('0'))}, {"DT", QDateTime(kHoje, QTime(0, 0))}});
    mostra();
    // The rundown tab's block, as picking it there shows it.
    Dataset& r = dm->Q_ComercialRoteiro;
    r.close();
    r.setSql({QStringLiteral("SELECT * FROM TB_COMERCIAL WHERE COM_BREAK = :bloco AND COM_DATA = :data"),
              QStringLiteral("ORDER BY COM_ORDEM, COM_CODIGO DESC")});
    r.setParam(QStringLiteral("bloco"), QStringLiteral("10:30"));
    r.setParam(QStringLiteral("data"), QDateTime(kHoje, QTime(0, 0)));
    r.open();
    frm->SBCalculaBlocoClick();
    // The button stays off until the scan that was started ends.
    EXPECT_FALSE(frm->SBCalculaBloco->isEnabled()) << "one scan of the block at a time";
    nucleo->Duracoes.Aguarda(TCalculoDuracao::Lista::Bloco);
    EXPECT_EQ(frm->EdTotalBloco->text(), QStringLiteral("00:00:30"));
    EXPECT_TRUE(frm->SBCalculaBloco->isEnabled());

    // "Todas" of the song menu: the bar shows "n de N" while it measures, and goes when it ends.
    int maximo = 0;
    bool visto = false;
    // On each progress report, records whether the progress panel was ever seen and the bar's last
    // maximum.
    QObject::connect(&nucleo->Duracoes, &TCalculoDuracao::Progresso, [&](TCalculoDuracao::Lista, int, int) {
        visto = visto || frm->PCalculo->isVisible();
        maximo = frm->ProgressCalculo->maximum();
    });
    frm->AbrirTodas(QStringLiteral("MUSICAS"));
    nucleo->Duracoes.Aguarda(TCalculoDuracao::Lista::Musicas);
    EXPECT_TRUE(visto);
    // The bar's maximum is the number of songs measured, 30.
    EXPECT_EQ(maximo, 30);
    EXPECT_FALSE(frm->PCalculo->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MUSICAS WHERE MUS_TEMPO IS NOT NULL")).toInt(), 30);
    EXPECT_TRUE(nucleo->NoAr.MensagemStatus.contains(QStringLiteral("30 de 30")));
}

// "Abrir" → "Todas" measures the rows the list shows (searched, without the partner row 0); with
// a jingle profile open it writes the profile's lengths, not the catalogue's.
TEST_F(JanelasLaterais, EveryRowMeansTheRowsListedAndTheProfileKeepsItsOwnLengths)
{
    auto wav = [this](const QString& caminho, int segundos) {
        ASSERT_FALSE(fixtures::writeWav(station.folder + caminho,
                                        {8000, 1, 8000 * segundos, fixtures::Sample::Pcm16, fixtures::level(0.1f)})
                         .isEmpty());
    };
    // Four songs. Each file lasts 2 + code seconds. Only ABRIL and ABERTA match the search "AB";
    // row 0 and CEDO must stay unmeasured.
    const struct {
        int codigo;
        const char* nome;
        bool listada;
    } musicas[] = {{0, "PEDIDO", false}, {1, "ABRIL", true}, {2, "ABERTA", true}, {3, "CEDO", false}};
    for (const auto& m : musicas) {
        const QString d = QStringLiteral("%1").arg(m.codigo, 5, 10, QLatin1Char('0'));
        wav(QStringLiteral("/drives/d/Musicas/") + d + QStringLiteral(".wav"), 2 + m.codigo);
        sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_NOMECOMPLETO, MUS_EXTENSAO, "
                           "MUS_DRIVE) VALUES (:C, :D, :N, :N, 'wav', 'D:')"),
            {{"C", m.codigo}, {"D", d}, {"N", QString::fromLatin1(m.nome)}});
    }
    wav(QStringLiteral("/drives/c/Comercial/J1.wav"), 4);
    // The same 4 s jingle in the catalogue and in the profile, so the test can tell which table
    // receives the length.
    for (const char* tabela : {"TB_VINHETAS", "TB_PERFILVINHETAS"})
        sql(QStringLiteral("INSERT INTO %1 (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO) VALUES (1, 'J1', 'UM', 'wav')")
                .arg(QLatin1String(tabela)));
    mostra();
    frm->MEBuscarMusicas1Change(QStringLiteral("AB"));
    ASSERT_EQ(dm->Q_Musicas.recordCount(), 2);
    QAction* todas = frm->PmMusicas->findChild<QAction*>(QStringLiteral("Todas1"));
    ASSERT_TRUE(todas);
    todas->trigger();
    nucleo->Duracoes.Aguarda(TCalculoDuracao::Lista::Musicas);
    for (const auto& m : musicas) {
        const QString tempo =
            db.scalar(QStringLiteral("SELECT MUS_TEMPO FROM TB_MUSICAS WHERE MUS_CODIGO = %1").arg(m.codigo)).toString();
        // For example, ABRIL has code 1 and gets "00:03". Unlisted rows keep a null MUS_TEMPO,
        // which reads as an empty string.
        EXPECT_EQ(tempo, m.listada ? QStringLiteral("00:0%1").arg(2 + m.codigo) : QString()) << m.nome;
    }

    // The jingle list on the open profile.
    frm->PerfilAberto = true;
    frm->MEBuscarVinhetas1Change(QString());
    ASSERT_EQ(dm->Q_Vinhetas.recordCount(), 1);
    QAction* todasV = frm->PmVinhetas->findChild<QAction*>(QStringLiteral("Todas2"));
    ASSERT_TRUE(todasV);
    todasV->trigger();
    nucleo->Duracoes.Aguarda(TCalculoDuracao::Lista::Vinhetas);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VIN_TEMPO FROM TB_PERFILVINHETAS")).toString(), QStringLiteral("00:04"));
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT VIN_TEMPO FROM TB_VINHETAS")).isNull());
    frm->PerfilAberto = false;
}

TEST_F(JanelasLaterais, FileInformationByListAndRow)
{
    const QString wav = station.folder + QStringLiteral("/fonte.wav");
    // One second of a 440 Hz stereo tone, the source of both the mp3 song and the jingle.
    ASSERT_FALSE(fixtures::writeWav(wav, {44100, 2, 44100, fixtures::Sample::Pcm16, fixtures::tone(440, 44100)}).isEmpty());
    // The song is encoded as a 128 kbit/s mp3 with an ID3v2.3 title and artist, which the viewer
    // must show.
    ASSERT_FALSE(fixtures::encode(wav, station.folder + QStringLiteral("/drives/d/Musicas/00001.mp3"),
                                  {"-c:a", "libmp3lame", "-b:a", "128k", "-id3v2_version", "3", "-metadata",
                                   "title=Noite Clara", "-metadata", "artist=Grupo Sol"})
                     .isEmpty());
    ASSERT_TRUE(QFile::copy(wav, station.folder + QStringLiteral("/drives/c/Comercial/V1.wav")));
    auto linha = [&](int c, const char* tipo, const char* disp, const char* ext, double o) {
        sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM, ARE_TIPO, ARE_DISPOSITIVO, ARE_EXTENSAO, "
                           "ARE_DRIVE) VALUES (:C, 'X', :O, :T, :D, :E, 'D:')"),
            {{"C", c}, {"O", o}, {"T", QString::fromLatin1(tipo)}, {"D", QString::fromLatin1(disp)},
             {"E", QString::fromLatin1(ext)}});
    };
    // In row order: a song with a tagged file, a WAVE jingle, a live text without an extension,
    // and a song whose file does not exist.
    linha(100, "M", "00001", "mp3", 1);
    linha(101, "V", "V1", "wav", 2);
    linha(102, "T", "T1", "", 3);
    linha(103, "M", "00009", "mp3", 4);
    mostra();
    dm->Q_Area.first();
    frm->InformacoesMidia(QStringLiteral("AREA"));
    QList<TFrmInfAudio*> janelas = frm->findChildren<TFrmInfAudio*>();
    ASSERT_EQ(janelas.size(), 1);
    TFrmInfAudio* v = janelas[0];
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Informações do Tag ID3"));
    EXPECT_EQ(v->Painel->TitleEdit->text(), QStringLiteral("Noite Clara"));
    EXPECT_EQ(v->Painel->ArtistEdit->text(), QStringLiteral("Grupo Sol"));
    EXPECT_TRUE(v->Painel->TitleEdit->isReadOnly());
    EXPECT_TRUE(v->Painel->LTamanho->text().endsWith(QStringLiteral(" Kbytes")));
    // Next: the jingle, a WAVE file.
    QTest::mouseClick(v->BProximo, Qt::LeftButton);
    EXPECT_EQ(v->Painel->LMpegValido->text(), QStringLiteral("Não"));
    EXPECT_EQ(v->Painel->TitleEdit->text(), QString());
    // A live text has no audio: an empty window.
    QTest::mouseClick(v->BProximo, Qt::LeftButton);
    EXPECT_EQ(v->Painel->LMpegValido->text(), QString());
    EXPECT_TRUE(v->Painel->PanelMusica->isEnabled());
    // A song whose file is missing: empty, the song panel off.
    QTest::mouseClick(v->BUltimo, Qt::LeftButton);
    EXPECT_FALSE(v->Painel->PanelMusica->isEnabled());
    EXPECT_EQ(dm->Q_Area.asInteger(QStringLiteral("ARE_CODIGO")), 103);

    // A new window per use; Esc closes it.
    frm->InformacoesMidia(QStringLiteral("MUSICAS"));
    EXPECT_EQ(frm->findChildren<TFrmInfAudio*>().size(), 2);
    QTest::keyClick(v, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(frm->findChildren<TFrmInfAudio*>().size(), 1);
    // A list with no file of its own shows nothing.
    EXPECT_EQ(frm->CaminhoItem(QStringLiteral("OUTRA")), QString());
}

} // namespace
