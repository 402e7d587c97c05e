// The song and jingle panes (filters on a real database), the audition on the manual clock
// with the offline output, the local-mode folders and a start without a database.
#include "EditorBlocosFixture.h"

#include <QKeyEvent>
#include <QTest>

using namespace editor;

namespace {

// Fixture for the pane tests; it only adds a reader for the filtered song list.
class PaineisTest : public EditorTest {
protected:
    // Walks Q_Musicas from first to eof and collects MUS_NOMECOMPLETO in cursor order, so a
    // comparison checks both which songs passed the filter and their order; it leaves the cursor
    // at eof.
    QStringList nomes()
    {
        QStringList out;
        Dataset& m = dm->Q_Musicas;
        for (m.first(); !m.eof(); m.next())
            out << m.asString(QStringLiteral("MUS_NOMECOMPLETO"));
        return out;
    }
};

TEST_F(PaineisTest, SongFilterByCategoryGenreTextAndSort)
{
    // The genre key comes from the generator and is given to song 00002 alone, so only "AMOR
    // ANTIGO" carries the "Rock" genre.
    const int rock = static_cast<int>(dados.generatorValue(QStringLiteral("GEN_GENERO")));
    dados.exec(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (:C, 'Rock')"), {{"C", rock}});
    musica(QStringLiteral("00001"), QStringLiteral("AMOR DE VERÃO"), QStringLiteral("03:00"), false, QStringLiteral("FLASH BACK"));
    musica(QStringLiteral("00002"), QStringLiteral("AMOR ANTIGO"), QStringLiteral("02:00"), false, QStringLiteral("FLASH BACK"));
    musica(QStringLiteral("00003"), QStringLiteral("AMOR NOVO"), QStringLiteral("04:00"), false, QStringLiteral("NOVA"));
    // The apostrophe here and the percent sign in "100% SAMBA" are searched for literally in the
    // cases below.
    musica(QStringLiteral("00004"), QStringLiteral("O'BRIEN BLUES"), QStringLiteral("05:00"), false, QStringLiteral("NOVA"));
    musica(QStringLiteral("00005"), QStringLiteral("Coração do Interior"), QStringLiteral("03:10"), false);
    musica(QStringLiteral("00006"), QStringLiteral("100% SAMBA"), QStringLiteral("03:10"), false);
    dados.exec(QStringLiteral("UPDATE TB_MUSICAS SET GEN_CODIGO = :G WHERE MUS_DISPOSITIVO = '00002'"), {{"G", rock}});
    abre();

    // Each case sets the category, genre, order and search text, then lists the expected names in
    // order. For "TEMPO" with "AMOR", the lengths 02:00, 03:00 and 04:00 give ANTIGO, DE VERÃO,
    // NOVO. "FAIXA" keeps device order 00001 to 00006. "NOVA" with "Rock" is empty because the
    // Rock song is in "FLASH BACK". An unknown order string such as "ORDER BY 1; --" still filters
    // normally. "_" matches nothing, so neither "_" nor "%" acts as a wildcard.
    struct Caso { const char* categoria; const char* genero; const char* ordem; const char* texto; QStringList esperado; };
    const QList<Caso> casos = {
        {"FLASH BACK", "<TODOS>", "NOME", "AMOR", {"AMOR ANTIGO", "AMOR DE VERÃO"}},
        {"TODAS", "<TODOS>", "FAIXA", "", {"AMOR DE VERÃO", "AMOR ANTIGO", "AMOR NOVO", "O'BRIEN BLUES",
                                            "Coração do Interior", "100% SAMBA"}},
        {"TODAS", "<TODOS>", "TEMPO", "AMOR", {"AMOR ANTIGO", "AMOR DE VERÃO", "AMOR NOVO"}},
        {"TODAS", "Rock", "FAIXA", "AMOR", {"AMOR ANTIGO"}},
        {"NOVA", "Rock", "FAIXA", "", {}},
        {"TODAS", "<TODOS>", "FAIXA", "O'BRIEN", {"O'BRIEN BLUES"}},
        {"TODAS", "<TODOS>", "FAIXA", "CORAÇÃO", {"Coração do Interior"}},
        {"TODAS", "<TODOS>", "FAIXA", "100%", {"100% SAMBA"}},
        {"TODAS", "<TODOS>", "FAIXA", "_", {}},
        {"TODAS", "<TODOS>", "ORDER BY 1; --", "ANTIGO", {"AMOR ANTIGO"}},
    };
    for (const Caso& c : casos) {
        dm->CategoriaFiltro = QString::fromLatin1(c.categoria);
        dm->GeneroFiltro = QString::fromLatin1(c.genero);
        dm->CodigoGeneroFiltro = rock;
        dm->OrdemFiltro = QString::fromLatin1(c.ordem);
        // The uppercase "CORAÇÃO" finds "Coração do Interior", so the match ignores case, accented
        // letters included.
        dm->FiltraMusicas(QString::fromUtf8(c.texto));
        QStringList esperado;
        for (const QString& e : c.esperado)
            esperado << e;
        // The streamed category and text name the failing case in the output.
        EXPECT_EQ(nomes(), esperado) << c.categoria << " " << c.texto;
    }

    // The search box turns what is typed into capitals and refilters.
    dm->CategoriaFiltro = QStringLiteral("TODAS");
    dm->GeneroFiltro = QStringLiteral("<TODOS>");
    // Cleared first so the typed keys build the text from empty.
    janela->MEBuscarMusicas->clear();
    // Typed one key at a time, accents included.
    for (const QChar c : QStringLiteral("coração")) {
        // The key code is unknown and only the event text carries the character, so the box must
        // act on the text, not on the key code.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(janela->MEBuscarMusicas, &tecla);
    }
    // Every letter is turned into a capital, the accented Ç and Ã too.
    EXPECT_EQ(janela->MEBuscarMusicas->text(), QStringLiteral("CORAÇÃO"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("Coração do Interior")});
    // The category menu: "Flash Back" alone checked.
    janela->MEBuscarMusicas->setText(QStringLiteral("AMOR"));
    // Triggering the menu action sets the category filter and refilters with the "AMOR" already in
    // the box.
    janela->FlashBack1->trigger();
    EXPECT_EQ(dm->CategoriaFiltro, QStringLiteral("FLASH BACK"));
    EXPECT_TRUE(janela->FlashBack1->isChecked());
    EXPECT_FALSE(janela->Todos1->isChecked());
    // "FLASH BACK" with "AMOR" leaves ANTIGO and DE VERÃO, the same two as the first case.
    EXPECT_EQ(nomes().size(), 2);
}

TEST_F(PaineisTest, JingleSearchAndTitleSort)
{
    vinheta(QStringLiteral("V2"), QStringLiteral("Tavro FM"), QStringLiteral("00:09"), false);
    vinheta(QStringLiteral("V1"), QStringLiteral("D'Ouro"), QStringLiteral("00:03"), false);
    abre();
    // Setting the text alone refilters; no explicit filter call is made.
    janela->MEBuscarVinhetas->setText(QStringLiteral("D'O"));
    ASSERT_EQ(dm->Q_Vinhetas.recordCount(), 1);
    EXPECT_EQ(dm->Q_Vinhetas.asString(QStringLiteral("VIN_NOME")), QStringLiteral("D'Ouro"));
    const int tempo = dm->Q_Vinhetas.fieldIndex(QStringLiteral("VIN_TEMPO"));
    // After the title click on the time column, both jingles are listed again. The 00:03 one (V1)
    // comes first, ahead of V2 at 00:09.
    janela->DBGridVinhetasTitleClick(tempo);
    ASSERT_EQ(dm->Q_Vinhetas.recordCount(), 2);
    dm->Q_Vinhetas.first();
    EXPECT_EQ(dm->Q_Vinhetas.asString(QStringLiteral("VIN_DISPOSITIVO")), QStringLiteral("V1"));
}

TEST_F(PaineisTest, AuditionFromThePaneLearnsTheDurationAndTocarDoesNot)
{
    // The song whose length is learned; its stored length starts at 01:00.
    const int k = musica(QStringLiteral("00042"), QStringLiteral("Manhã de Sol"), QStringLiteral("01:00"));
    // 245.6 s must be stored as 04:06: rounded to 246 s. Truncation would give 04:05.
    escreveWav(station.folder + QStringLiteral("/drives/d/Musicas/00042.wav"), 245.6);
    const int outra = musica(QStringLiteral("00043"), QStringLiteral("Outra"), QStringLiteral("01:00"), false);
    bloco(kHoje, QStringLiteral("08:00"));
    // A block row for song 00043 today at 08:00, so "Tocar" on the block row has something to
    // play.
    dados.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_TIPO, COM_ORDEM, "
                              "COM_DATA, COM_DRIVE, COM_EXTENSAO) VALUES (GEN_ID(GEN_COMERCIAL, 1), '08:00', '00043', 'M', 1, "
                              ":D, 'D:', 'wav')"), {{"D", meiaNoite(kHoje)}});
    escreveWav(station.folder + QStringLiteral("/drives/d/Musicas/00043.wav"), 200);
    abre();

    ASSERT_TRUE(dm->Q_Musicas.locate(QStringLiteral("MUS_CODIGO"), k));
    janela->SBPlayMusicaClick();
    // The cursor moves on before the file has opened: the duration still goes to the song auditioned.
    dm->Q_Musicas.locate(QStringLiteral("MUS_CODIGO"), outra);
    ASSERT_TRUE(relogio.advanceUntil([&] { return janela->TimerMusica->isActive(); }, 2000));
    auto tempoDe = [&](int chave) {
        return dados.scalar(QStringLiteral("SELECT MUS_TEMPO FROM TB_MUSICAS WHERE MUS_CODIGO = :K"), {{"K", chave}}).toString();
    };
    EXPECT_EQ(tempoDe(k), QStringLiteral("04:06"));
    // The other song keeps its 01:00.
    EXPECT_EQ(tempoDe(outra), QStringLiteral("01:00"));
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("\"Executando Manhã de Sol\""));
    // While playing, the small pause image is 2; after the end it returns to 1.
    EXPECT_EQ(janela->ImagemPausaPequeno(), 2);
    janela->SBStopMusicaClick();
    EXPECT_FALSE(janela->TimerMusica->isActive());
    // Stop turns off the timer and resets the time shown to 00:00.
    EXPECT_EQ(janela->MEMusica->text(), QStringLiteral("00:00"));

    // "Tocar" on the block row: 200 s, at 50 s the remaining time and a quarter played.
    janela->ocar1->trigger();
    ASSERT_TRUE(relogio.advanceUntil([&] { return janela->TimerMusica->isActive(); }, 2000));
    // Playing from the block does not store the length it finds.
    EXPECT_EQ(tempoDe(outra), QStringLiteral("01:00"));
    janela->AM_Musica->setCurrentPosition(50);
    relogio.advance(100);
    // The position is set again after the clock moves, so the tick below reads exactly 50 s.
    janela->AM_Musica->setCurrentPosition(50);
    janela->TimerMusicaTimer();
    // The remaining time is 200 − 50 = 150 s = 02:30, and 50/200 gives 25 %.
    EXPECT_EQ(janela->MEMusica->text(), QStringLiteral("02:30"));
    EXPECT_EQ(janela->ProgressMusica->value(), 25);
    // Alterna switches the display to elapsed time, so the same tick shows 00:50.
    janela->PanelMaisMenos->Alterna();
    janela->TimerMusicaTimer();
    EXPECT_EQ(janela->MEMusica->text(), QStringLiteral("00:50"));

    // The end comes from the deck: timer off, "00:00", gauge back to 0.
    janela->AM_Musica->setCurrentPosition(199.5);
    ASSERT_TRUE(relogio.advanceUntil([&] { return !janela->TimerMusica->isActive(); }, 3000));
    EXPECT_EQ(janela->MEMusica->text(), QStringLiteral("00:00"));
    EXPECT_EQ(janela->ProgressMusica->value(), 0);
    EXPECT_EQ(janela->ImagemPausaPequeno(), 1);
}

TEST_F(PaineisTest, JingleAuditionStatusTimeCallAndTinyFile)
{
    const QString longo = QStringLiteral("VINHETA COM UM NOME BEM COMPRIDO DE CINQUENTA LETR");
    ASSERT_EQ(longo.size(), 50);
    // The stored name is the first 45 characters of the 50-character string.
    const int k = vinheta(QStringLiteral("LONGA"), longo.left(45));
    vinheta(QStringLiteral("HORA"), QStringLiteral("HORA CERTA"), QStringLiteral("00:04"), false);
    const int curta = vinheta(QStringLiteral("CURTA"), QStringLiteral("Curta"), QStringLiteral("00:09"), false);
    escreveWav(station.folder + QStringLiteral("/drives/c/Comercial/CURTA.wav"), 0.3);
    abre();

    ASSERT_TRUE(dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), k));
    janela->SBPlayVinhetaClick();
    ASSERT_TRUE(relogio.advanceUntil([&] { return janela->TimerVinheta->isActive(); }, 2000));
    const QString status = janela->PMensagem->text();
    // The status keeps 25 characters and appends "...". With the quotes that is 1 + 11
    // ("Executando ") + 25 + 3 + 1 = 41 characters.
    EXPECT_EQ(status, QStringLiteral("\"Executando ") + longo.left(45).left(25) + QStringLiteral("...\""));
    EXPECT_EQ(status.size(), 41);
    ASSERT_TRUE(relogio.advanceUntil([&] { return !janela->TimerVinheta->isActive(); }, 3000));
    // When the jingle ends, the status returns to the idle text.
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("Esperando Comando..."));

    ASSERT_TRUE(dm->Q_Vinhetas.locate(QStringLiteral("VIN_NOME"), QStringLiteral("HORA CERTA")));
    // F9 auditions the current jingle; "HORA CERTA" has no file, so only the not-found message
    // appears.
    janela->FormKeyDown(Qt::Key_F9);
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("Arquivo de áudio não encontrado..."));

    // A file under half a second: "00:00" learned, no division by zero, the end still seen.
    ASSERT_TRUE(dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), curta));
    janela->SBPlayVinhetaClick();
    ASSERT_TRUE(relogio.advanceUntil([&] { return janela->TimerVinheta->isActive(); }, 2000));
    // 0.3 s rounds to zero and is stored as 00:00.
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT VIN_TEMPO FROM TB_VINHETAS WHERE VIN_CODIGO = :K"), {{"K", curta}}).toString(),
              QStringLiteral("00:00"));
    ASSERT_TRUE(relogio.advanceUntil([&] { return !janela->TimerVinheta->isActive(); }, 3000));
    // No dialog was shown, so the zero-length file raised no error.
    EXPECT_TRUE(gravadas.shown.isEmpty());
}

TEST_F(PaineisTest, LocalModeFollowsCfgTransmissaoExactly)
{
    struct Caso { const char* valor; bool local; const char* musica; const char* roteiro; };
    const Caso casos[] = {
        {"LOCALHOST", true, "D:\\Musicas\\00042.mp3", nullptr},
        {"127.0.0.1", true, "D:\\Musicas\\00042.mp3", nullptr},
        {"localhost", false, "\\\\localhost\\D\\Musicas\\00042.mp3", "\\\\localhost\\C\\Tavro\\Txt\\15121430.txt"},
        {"127.0.0.1 ", false, nullptr, nullptr},
        {"NOAR1", false, "\\\\NOAR1\\D\\Musicas\\00042.mp3", "\\\\NOAR1\\C\\Tavro\\Txt\\15121430.txt"},
    };
    for (const Caso& c : casos) {
        dados.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TRANSMISSAO = :V"), {{"V", QString::fromLatin1(c.valor)}});
        // A new TDM is built for each value, since ModoLocal is settled when DataModuleCreate
        // reads the configuration.
        TDM modulo(conexao, station.folder);
        ASSERT_TRUE(modulo.DataModuleCreate().connected);
        EXPECT_EQ(modulo.ModoLocal, c.local) << c.valor;
        const auto m = modulo.Caminhos().song(QStringLiteral("D:"), QStringLiteral("00042"), QStringLiteral("mp3"));
        if (c.musica) {
            ASSERT_TRUE(m.has_value()) << c.valor;
            EXPECT_EQ(m->windows, QString::fromLatin1(c.musica));
        }
        const auto roteiro = modulo.Caminhos().rundownFile(kHoje.addDays(1), QStringLiteral("14:30"));
        if (c.local) {
            ASSERT_TRUE(roteiro.has_value());
            // In local mode, the rundown file lives under the station folder.
            EXPECT_TRUE(roteiro->path.startsWith(station.folder));
        }
        if (c.roteiro) {
            ASSERT_TRUE(roteiro.has_value());
            EXPECT_EQ(roteiro->windows, QString::fromLatin1(c.roteiro));
        }
        // The shared connection is closed so the next TDM opens it afresh.
        conexao.close();
    }
}

TEST_F(PaineisTest, WithoutADatabaseTheWindowOpensEmptyAndNothingFails)
{
    QFile ini(station.folder + QStringLiteral("/Base.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Base.ini points to a database file that does not exist, so the connection fails.
    ini.write((station.folder + QStringLiteral("/naoexiste.gdb\r\n")).toLocal8Bit());
    ini.close();
    dm = std::make_unique<TDM>(conexao, station.folder);
    const auto r = dm->DataModuleCreate();
    EXPECT_EQ(r.message, QStringLiteral("Não foi possível conectar com a base de dados."));
    janela = std::make_unique<TFPrincipal>(relogio, &saida);
    janela->LigaDados(*dm);
    janela->show();
    QApplication::processEvents();
    // With no blocks loaded, the block list stays disabled.
    EXPECT_FALSE(janela->LBBreak->isEnabled());
    // Each function key, delete, a date change, each visible enabled button, the menu actions,
    // both searches, a title click, a drop and the delete button all run on the empty data. The
    // test only needs every one of them to return without failing.
    for (int tecla : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10})
        janela->FormKeyDown(tecla);
    QTest::keyClick(janela->DBGridComercial, Qt::Key_Delete);
    janela->MEDataProgramacao->setDate(kHoje.addDays(1));
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled())
            b->click();
    for (QAction* a : {janela->Faixa1, janela->Msica1, janela->Todos1, janela->Nova1, janela->Play1, janela->Stop1,
                       janela->ocar1, janela->Progresso2, janela->Progresso1})
        a->trigger();
    janela->MEBuscarMusicas->setText(QStringLiteral("X"));
    janela->MEBuscarVinhetas->setText(QStringLiteral("X"));
    janela->DBGridMusicasTitleClick(0);
    janela->DBGridComercialDragDrop(QPoint(5, 5));
    janela->PageControl->setCurrentIndex(1);
    janela->SpeedButton3Click();
    SUCCEED();
}

} // namespace
