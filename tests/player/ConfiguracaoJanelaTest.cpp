// The tab "&Configuração" in the on-air window over a real station database: the mixes, the
// block locks, the operating mode and its windows, the permissions, "Geral" and the devices,
// the live-text toggle, and the pre-listen key on the jingle list, with the cue on an offline
// output of its own beside the on-air one.
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/mixerline/MixerLine.h"
#include "platform/skin/SkinData.h"
#include "player/engine/U_Configuracao.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using tavro::app::RecordedMessages;
using tavro::db::Database;

namespace {

// Each test gets its own station "configjanela" with the two drive folders the window uses. The
// on-air offline output follows the manual clock, and CFG_CUE is set to -1 before any window
// opens, so the cue combo starts on the default device.
class ConfiguracaoJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("configjanela"));
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        for (const char* d : {"drives/c/Textos Avulsos", "drives/c/Comercial"})
            QDir().mkpath(station.folder + u'/' + QLatin1String(d));
        saida.followClock(&relogio);
        cfg("CFG_CUE", -1);
    }
    void TearDown() override
    {
        fecha();
        qunsetenv("TAVRO_HOME");
    }
    // Destroys the objects in reverse order of creation, since the window holds the core, the core
    // holds the data module, and the data module uses db; the database is closed last.
    void fecha()
    {
        frm.reset();
        nucleo.reset();
        dm.reset();
        db.close();
    }
    // Writes through a separate, short-lived connection, so each change arrives "from elsewhere"
    // and the window must reread it. The ASSERT leaves only this helper.
    void sql(const QString& texto, const QMap<QString, QVariant>& params = {})
    {
        Database outra(QStringLiteral("outra"));
        ASSERT_TRUE(outra.open(station.database, {}));
        outra.exec(texto, params);
    }
    void cfg(const char* coluna, const QVariant& valor)
    {
        sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET %1 = :V").arg(QLatin1String(coluna)), {{"V", valor}});
    }
    // Reads back through its own connection what was actually stored. EXPECT is used instead of
    // ASSERT because the helper returns a value.
    QVariant coluna(const char* c)
    {
        Database outra(QStringLiteral("leitura"));
        EXPECT_TRUE(outra.open(station.database, {}));
        return outra.scalar(QStringLiteral("SELECT %1 FROM TB_CONFIGURACAO").arg(QLatin1String(c)));
    }
    // The player started on the station, the settings tab on show.
    void abre(QSize tamanho = QSize(1024, 768))
    {
        dm = std::make_unique<TDM1>(db, station.folder);
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, station.folder, relogio, &saida);
        nucleo->UsaLinha(&mixer);
        nucleo->PreEscuta.UsaFabrica([this](const DispositivoEscuta&, double) {
            auto o = std::make_unique<tavro::audio::OfflineOutput>(48000, 256);
            o->followClock(&relogio);
            cue = o.get();
            return o;
        });
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(tamanho);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        frm->PageControl1->setCurrentWidget(frm->TabConfiguracao);
    }
    // Clears the box, then types key by key, so the box's input rules see each character as a user
    // would type it.
    void digita(QLineEdit* caixa, const QString& texto)
    {
        caixa->clear();
        QTest::keyClicks(caixa, texto);
    }
    // Advances the manual clock, then processes events so anything timed on that clock runs before
    // the next check.
    void anda(int ms)
    {
        relogio.advance(ms);
        QCoreApplication::processEvents();
    }

    // Messages are recorded instead of shown. The scope is declared after the recorder, so it is
    // destroyed first.
    RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    // The fixed "today" is 14/12/2026 09:05:30. The automatic-window dates and the 31 s step to
    // 09:06:01 depend on it.
    tavro::clock::ManualClock relogio{QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30))};
    tavro::audio::OfflineOutput saida{48000, 256};
    // Stays null until the pre-listen factory in abre first runs.
    tavro::audio::OfflineOutput* cue = nullptr;
    tavro::mixerline::FakeMixerLine mixer;
    tavro::test::Station station;
    Database db{QStringLiteral("configjanela")};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;
};

// "5a0b00" keeps only its digits, "5000", and the bar stops at its maximum of 1000. The bar-to-box
// link also works the other way, so a fade bar set to 1200 shows "1200". A box holding 0 is stored
// as 150, and "00" is stored as 100.
TEST_F(ConfiguracaoJanela, MixesTypedSavedAndShownAgainByTheNextStart)
{
    abre();
    // Only digits go in; the bar follows its box up to its own maximum.
    digita(frm->MEMixaVinhetas, QStringLiteral("5a0b00"));
    EXPECT_EQ(frm->MEMixaVinhetas->text(), QStringLiteral("5000"));
    EXPECT_EQ(frm->TrackBarVinhetas->value(), 1000);
    frm->TBFadeMusica->setValue(1200);
    EXPECT_EQ(frm->MEFadeMusica->text(), QStringLiteral("1200"));
    digita(frm->MEMixaMusicas, QStringLiteral("0"));
    digita(frm->MEFadeVinheta, QStringLiteral("00"));
    digita(frm->MEMixaComerciais, QStringLiteral("700"));
    QTest::mouseClick(frm->BGravarMixagens, Qt::LeftButton);
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
    EXPECT_EQ(coluna("CFG_MIXMUSICAS").toInt(), 150);
    EXPECT_EQ(coluna("CFG_FADEVINHETA").toInt(), 100);
    EXPECT_EQ(coluna("CFG_MIXVINHETAS").toInt(), 5000);
    EXPECT_EQ(coluna("CFG_FADEMUSICA").toInt(), 1200);
    EXPECT_EQ(coluna("CFG_MIXCOMERCIAIS").toInt(), 700);

    // An empty box: its message, nothing stored, nothing left for the minute to post.
    frm->MEMixaComerciais->clear();
    // Emptying the box drops its bar to 0 at once.
    EXPECT_EQ(frm->TrackBarComerciais->value(), 0);
    digita(frm->MEMixaMusicas, QStringLiteral("4000"));
    QTest::mouseClick(frm->BGravarMixagens, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts(), QStringList{kMsgMixagemVazia});
    // A full minute on the clock proves that the refused save left nothing pending to be written
    // later.
    anda(60000);
    EXPECT_EQ(coluna("CFG_MIXMUSICAS").toInt(), 150);
    EXPECT_EQ(coluna("CFG_MIXCOMERCIAIS").toInt(), 700);

    // Closing and reopening shows that the stored values, not leftover widget state, fill the
    // boxes.
    fecha();
    abre();
    EXPECT_EQ(frm->MEMixaComerciais->text(), QStringLiteral("700"));
    EXPECT_EQ(frm->MEMixaMusicas->text(), QStringLiteral("150"));
    EXPECT_EQ(frm->TrackBarMusicas->value(), 150);
    EXPECT_EQ(frm->MEFadeVinheta->text(), QStringLiteral("100"));

    // The default button stores 900 for every commercial and jingle mix and fade and 5000 for both
    // song values.
    QTest::mouseClick(frm->BPadraoMixagem, Qt::LeftButton);
    const char* const colunas[] = {"CFG_MIXCOMERCIAIS", "CFG_MIXMUSICAS", "CFG_MIXVINHETAS",
                                   "CFG_FADECOMERCIAL", "CFG_FADEMUSICA", "CFG_FADEVINHETA"};
    const int padroes[] = {900, 5000, 900, 900, 5000, 900};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(coluna(colunas[i]).toInt(), padroes[i]) << colunas[i];
}

// Locking with 0 minutes before is refused with kMsgMinutosBloqueio, both locks stay "N", and the
// manual box is unticked again. With 5 and 10 minutes, the save succeeds with no new message.
TEST_F(ConfiguracaoJanela, BlockLocksNeedTheirMinutesAndAChangeFromElsewhereShowsWithinAMinute)
{
    abre();
    auto* manual = frm->GroupBox5->findChild<QCheckBox*>(QStringLiteral("CFG_BLOQUEIOMANUAL"));
    auto* sat = frm->GroupBox5->findChild<QCheckBox*>(QStringLiteral("CFG_BLOQUEIOSAT"));
    ASSERT_TRUE(manual && sat);
    manual->click();
    sat->click();
    frm->EdTempoAntes->setValue(0);
    frm->EdTempoDepois->setValue(10);
    QTest::mouseClick(frm->BGravarBloco, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts(), QStringList{kMsgMinutosBloqueio});
    EXPECT_EQ(coluna("CFG_BLOQUEIOMANUAL").toString(), QStringLiteral("N"));
    EXPECT_EQ(coluna("CFG_BLOQUEIOSAT").toString(), QStringLiteral("N"));
    EXPECT_FALSE(manual->isChecked());
    manual->click();
    frm->EdTempoAntes->setValue(5);
    QTest::mouseClick(frm->BGravarBloco, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts().size(), 1);
    EXPECT_EQ(coluna("CFG_BLOQUEIOMANUAL").toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna("CFG_TEMPOANTES").toInt(), 5);
    EXPECT_EQ(coluna("CFG_TEMPODEPOIS").toInt(), 10);

    auto* fim = frm->GroupBox3->findChild<QCheckBox*>(QStringLiteral("CFG_BLOCOAUTOFIM"));
    ASSERT_TRUE(fim);
    // Flipped through another connection; 09:05:30 plus 31 s crosses the minute, when the window
    // rereads the configuration row.
    cfg("CFG_BLOCOAUTOFIM", fim->isChecked() ? "N" : "S");
    const bool antes = fim->isChecked();
    anda(31000); // 09:06:01: the minute reads the row again
    EXPECT_NE(fim->isChecked(), antes);
}

// Leaving the mode group stores "A". Two windows are refused with their messages: one that starts
// on 13/12, before "today", and one that ends at 09:30, before its own 10:00 start. A valid window
// is stored with PRA_PLAYAREA and PRA_OPERADOR set to "S", and the edit panel closes.
TEST_F(ConfiguracaoJanela, AutomaticWindowsAreCheckedAndLeavingManualEndsAutomaticOperation)
{
    abre();
    frm->PageConfiguracao->setCurrentWidget(frm->TabModoOperacao);
    frm->RBAutomatico->click();
    frm->GBModoExit();
    EXPECT_EQ(coluna("CFG_MODO").toString(), QStringLiteral("A"));
    EXPECT_TRUE(frm->GBAutomatico->isEnabled());
    auto janelas = [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PROGAUTO")).toInt(); };
    QTest::mouseClick(frm->BInserirModoOperacao, Qt::LeftButton);
    ASSERT_TRUE(frm->PFundoAutomatico->isEnabled());
    // Each masked box is cleared and its cursor is put at 0 before the digits are typed, so the
    // date and hour digits fill the mask from its start; then the window is saved.
    auto preenche = [&](const char* di, const char* hi, const char* df, const char* hf) {
        for (auto [caixa, texto] : {std::pair{frm->MEDataInicial, di}, std::pair{frm->MEHoraInicial, hi},
                                    std::pair{frm->MEDataFinal, df}, std::pair{frm->MEHoraFinal, hf}}) {
            caixa->clear();
            caixa->setCursorPosition(0);
            QTest::keyClicks(caixa, QLatin1String(texto));
        }
        QTest::mouseClick(frm->BGravarModoOperacao, Qt::LeftButton);
    };
    preenche("13122026", "1000", "20122026", "1100");
    preenche("14122026", "1000", "14122026", "0930");
    EXPECT_EQ(janelas(), 0);
    const QString titulo = QStringLiteral("Data de Programação Automática inválida!\n");
    EXPECT_EQ(mensagens.texts(), (QStringList{titulo + QStringLiteral("A Data de Inicio não deve ser menor que a data atual"),
                                              titulo + QStringLiteral("A Data de Término é menor que a data de Início")}));
    EXPECT_TRUE(frm->PFundoAutomatico->isEnabled()) << "the window stays in edit";
    preenche("14122026", "1000", "15122026", "1800");
    EXPECT_EQ(janelas(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRA_PLAYAREA FROM TB_PROGAUTO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRA_OPERADOR FROM TB_PROGAUTO")).toString(), QStringLiteral("S"));
    EXPECT_FALSE(frm->PFundoAutomatico->isEnabled());

    // Leaving "Manual" ends automatic operation at once.
    nucleo->NoAr.SetAutomatico(true);
    frm->GBModoEnter();
    frm->RBManual->click();
    EXPECT_FALSE(frm->GBAutomatico->isEnabled());
    frm->GBModoExit();
    EXPECT_FALSE(nucleo->NoAr.Automatico());
    EXPECT_EQ(coluna("CFG_MODO").toString(), QStringLiteral("M"));
}

// A NULL pause permission disables its group, while a NULL mixing, block or operation permission
// enables its group; "N" disables each of them and "S" enables the pauses. Going to another tab
// and back makes the settings tab apply the freshly written value.
TEST_F(ConfiguracaoJanela, PermissionsEnableTheirGroupsWhenTheTabShows)
{
    struct Caso {
        const char* coluna;
        QVariant valor;
        const char* grupo;
        bool habilitado;
    };
    const QVariant nulo(QMetaType(QMetaType::QString));
    const Caso casos[] = {
        {"CFG_PERMISSAOPAUSAS", nulo, "pausas", false},  {"CFG_PERMISSAOPAUSAS", "N", "pausas", false},
        {"CFG_PERMISSAOPAUSAS", "S", "pausas", true},    {"CFG_PERMISSAOMIXAGEM", nulo, "GroupBox4", true},
        {"CFG_PERMISSAOMIXAGEM", "N", "GroupBox4", false}, {"CFG_PERMISSAOBLOCO", nulo, "GroupBox5", true},
        {"CFG_PERMISSAOBLOCO", "N", "GroupBox3", false}, {"CFG_PERMISSAOOPERACAO", "N", "GBModo", false},
        {"CFG_PERMISSAOOPERACAO", nulo, "GBModo", true},
    };
    abre();
    for (const Caso& c : casos) {
        cfg(c.coluna, c.valor);
        frm->PageControl1->setCurrentWidget(frm->TabExecucao);
        frm->PageControl1->setCurrentWidget(frm->TabConfiguracao);
        QGroupBox* g = nullptr;
        // The pause register group has no object name, so it is found by its title inside Pausas.
        if (QLatin1String(c.grupo) == u"pausas") {
            for (QGroupBox* b : frm->Pausas->findChildren<QGroupBox*>())
                if (b->title() == QStringLiteral(" Cadastro de Pausas: "))
                    g = b;
        } else {
            g = frm->findChild<QGroupBox*>(QLatin1String(c.grupo));
        }
        ASSERT_TRUE(g) << c.grupo;
        EXPECT_EQ(g->isEnabled(), c.habilitado) << c.coluna << " " << c.valor.toString().toStdString();
    }
    EXPECT_FALSE(frm->GBPermissoes->isEnabled());
    EXPECT_FALSE(frm->GBGerais->isEnabled());
    // The refresh lets the window see "N"; adding a commercial is then refused with
    // kMsgSemPermissaoComercial.
    cfg("CFG_PERMISSAOADDMATERIAL", "N");
    dm->TB_Configuracao.refresh();
    QTest::mouseClick(frm->BComercial, Qt::LeftButton);
    EXPECT_EQ(mensagens.texts(), QStringList{kMsgSemPermissaoComercial});
}

// Block 09:30 holds four spots alternating commercial and text. Without permission the button
// changes nothing. With it, the button stores "S" and hides the two text rows, and a second click
// stores "N" and brings them back.
TEST_F(ConfiguracaoJanela, TheLiveTextsButtonFlipsTheTextRowsOfTheIdleBlockOnlyWhenAllowed)
{
    const QDateTime dia(QDate(2026, 12, 14), QTime(0, 0));
    sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA) VALUES (1, '09:30', :D)"), {{"D", dia}});
    int ordem = 1;
    for (const char* tipo : {"C", "T", "C", "T"})
        sql(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_TEMPO, COM_EXTENSAO, "
                           "COM_ORDEM, COM_TIPO, COM_DATA) VALUES (GEN_ID(GEN_COMERCIAL, 1), '09:30', 'X', '00:30', 'mp3', "
                           ":O, :T, :D)"),
            {{"O", ordem++}, {"T", QLatin1String(tipo)}, {"D", dia}});
    cfg("CFG_OCULTATEXTO", "N");
    cfg("CFG_PERMISSAOTEXTOS", "N");
    abre();
    ASSERT_TRUE(dm->Q_Break2.locate(QStringLiteral("BREAK_BREAK"), QStringLiteral("09:30")));
    // Loads the located block's rows into Q_Comercial.
    nucleo->Blocos.LBBreakClick();
    auto linhas = [&] {
        // fetchAll first, so the count covers every row and not just those fetched so far.
        dm->Q_Comercial.fetchAll();
        return dm->Q_Comercial.fetchedCount();
    };
    ASSERT_EQ(linhas(), 4);
    QTest::mouseClick(frm->BTextos, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_OCULTATEXTO").toString(), QStringLiteral("N"));
    EXPECT_EQ(linhas(), 4);
    cfg("CFG_PERMISSAOTEXTOS", "S");
    dm->TB_Configuracao.refresh();
    QTest::mouseClick(frm->BTextos, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_OCULTATEXTO").toString(), QStringLiteral("S"));
    EXPECT_EQ(linhas(), 2);
    QTest::mouseClick(frm->BTextos, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_OCULTATEXTO").toString(), QStringLiteral("N"));
    EXPECT_EQ(linhas(), 4);
}

// The cue combo lists the default entry plus every device name, and sits on index 0 because
// CFG_CUE is -1. The buffer slider and spin box follow each other, and the label shows four times
// the value in Kb (200 gives "800 Kb"). Saving stores the expanded-button choice, 20 buffers and
// the unchanged cue, and pre-listen takes the 20 buffers.
TEST_F(ConfiguracaoJanela, GeneralSavesDevicesBuffersAndTheCartWindowChoice)
{
    abre();
    frm->PageConfiguracao->setCurrentWidget(frm->TabGeral);
    // This machine has no sound card: the default device is the one entry.
    EXPECT_EQ(frm->CUECombo->count(), 1 + tavro::audio::Output::deviceNames().size());
    EXPECT_EQ(frm->CUECombo->currentIndex(), 0);
    EXPECT_GE(frm->ExternoCombo->count(), 1);
    frm->sliderBufferSize->setValue(200);
    EXPECT_EQ(frm->spinBufferSize->value(), 200);
    EXPECT_EQ(frm->labelBufferSize->text(), QStringLiteral("800 Kb"));
    frm->spinBufferSize->setValue(20);
    EXPECT_EQ(frm->sliderBufferSize->value(), 20);
    EXPECT_EQ(frm->labelBufferSize->text(), QStringLiteral("80 Kb"));
    frm->CBExpandeBotao->click();
    ASSERT_TRUE(frm->CBExpandeBotao->isChecked());
    QTest::mouseClick(frm->BGravarPlacas, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_EXPANDEBOTAO").toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna("CFG_BUFFERS").toInt(), 20);
    EXPECT_EQ(coluna("CFG_CUE").toInt(), -1);
    EXPECT_FALSE(frm->SBBotoes->isEnabled()) << "the wall lives in its own window";
    frm->CBExpandeBotao->click();
    QTest::mouseClick(frm->BGravarPlacas, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_EXPANDEBOTAO").toString(), QStringLiteral("N"));
    EXPECT_TRUE(frm->SBBotoes->isEnabled());
    EXPECT_EQ(nucleo->PreEscuta.NumBuffers(), 20);
}

// J1 is a 3 s mono file at level 0.25; J2 has no file. The pre-listen key plays J1 on the cue
// output only, with the on-air peak at exactly 0, and shows progress against a 3000 maximum.
// Pressing it again stops the playback and hides the bar.
TEST_F(ConfiguracaoJanela, F5PreListensTheJingleOnTheCueOutputAndF5AgainStops)
{
    ASSERT_FALSE(fixtures::writeWav(station.folder + QStringLiteral("/drives/c/Comercial/J1.wav"),
                                    {48000, 1, 48000 * 3, fixtures::Sample::Pcm16, fixtures::level(0.25f)})
                     .isEmpty());
    sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO) "
                       "VALUES (1, 'J1', 'Vinheta um', '00:03', 'wav')"));
    sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO) "
                       "VALUES (2, 'J2', 'Sem arquivo', '00:03', 'wav')"));
    abre();
    ASSERT_TRUE(cue);
    dm->Q_Vinhetas.close();
    dm->Q_Vinhetas.open();
    ASSERT_TRUE(dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 1));
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    // Marks the jingle list as the active one before the key is pressed.
    frm->ListaAtiva = QStringLiteral("VINHETAS");
    cue->setCapture(true);
    saida.setCapture(true);
    frm->TocarEscuta->trigger();
    EXPECT_TRUE(nucleo->PreEscuta.Tocando());
    EXPECT_TRUE(frm->PProgressEscuta->isVisible());
    EXPECT_EQ(frm->SBEscutaComercial->NumGlyphs(), 1);
    EXPECT_EQ(frm->TBProgressEscuta->maximum(), 3000);
    anda(1000);
    EXPECT_GE(frm->TBProgressEscuta->value(), 900);
    // The tooltip is the value over 30, rounded, as a percentage: a value of 1000 gives 33.3,
    // shown as "33%".
    EXPECT_EQ(frm->TBProgressEscuta->toolTip(), QString::number(int(std::nearbyint(frm->TBProgressEscuta->value() / 30.0))) + u'%');
    float picoCue = 0, picoNoAr = 0;
    for (float v : cue->captured())
        picoCue = std::max(picoCue, std::fabs(v));
    for (float v : saida.captured())
        picoNoAr = std::max(picoNoAr, std::fabs(v));
    EXPECT_GT(picoCue, 0.2f);
    EXPECT_EQ(picoNoAr, 0.0f);
    frm->TocarEscuta->trigger();
    EXPECT_FALSE(nucleo->PreEscuta.Tocando());
    EXPECT_FALSE(frm->PProgressEscuta->isVisible());
    EXPECT_EQ(frm->SBEscutaComercial->NumGlyphs(), 2);

    // A row whose file is missing plays nothing, not the jingle heard before.
    ASSERT_TRUE(dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 2));
    frm->TocarEscuta->trigger();
    EXPECT_FALSE(nucleo->PreEscuta.Tocando());
    // A slider of no length hints 0 %.
    frm->TBProgressEscuta->setMaximum(0);
    frm->TBProgressEscutaChange(0);
    EXPECT_EQ(frm->TBProgressEscuta->toolTip(), QStringLiteral("0%"));
}

} // namespace

namespace {

// The song grid's visible columns, in the order shown, by their titles.
QStringList visiveis(TDBGridCorvel* g)
{
    QStringList l;
    const QHeaderView* h = g->horizontalHeader();
    // Walks the header in visual order, starting from visual position 1, and maps each position to
    // its logical column, so moved columns are listed as shown.
    for (int v = 1; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!g->isColumnHidden(c))
            l << g->model()->headerData(c, Qt::Horizontal).toString();
    }
    return l;
}

// At both layouts the list starts with the whole name and the duration; the whole name's
// column is the one the wide layout sets to 367 px (as far as the pane has room) and the one
// whose width the layouts halve.
TEST_F(ConfiguracaoJanela, TheFourColumnLayoutsOfTheSongListAtBothScreenSizes)
{
    // At 800 px no width is fixed. At 1024 px the whole name is at most 367 px, and the duration
    // column (logical 5) ends inside the viewport with its title uncut. Layouts 2 and 3 halve the
    // width with integer division, e.g. 367 gives 183.
    const struct {
        QSize janela;
        LayoutTela layout;
        int larguraMusicas; // 0: the narrow layout's own
    } telas[] = {{QSize(800, 600), LayoutTela::Tela800, 0}, {QSize(1024, 768), LayoutTela::Tela1024, 367}};
    for (const auto& tela : telas) {
        SCOPED_TRACE(tela.janela.width());
        abre(tela.janela);
        ASSERT_EQ(frm->Layout(), tela.layout);
        TDBGridCorvel* g = frm->DBGridMusicas;
        EXPECT_EQ(visiveis(g), (QStringList{"Músicas", "Duração"}));
        EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Músicas"));
        const int largura = frm->LarguraColunaMusica;
        ASSERT_GT(largura, 0);
        EXPECT_EQ(g->columnWidth(1), largura) << "the whole name's width is the one the layouts refer to";
        // The wide layout's 367 px, less what the duration and the scroll bar a long list brings
        // need on this pane.
        if (tela.larguraMusicas) {
            EXPECT_LE(largura, tela.larguraMusicas);
            EXPECT_LE(g->columnViewportPosition(5) + g->columnWidth(5), g->viewport()->width());
            EXPECT_GE(g->columnWidth(5), g->LarguraDoTitulo(5)) << "the duration's title is not cut";
        }
        struct Caso {
            int disposicao;
            QStringList colunas;
            int coluna; // the column whose width the layout sets
            int largura;
        };
        const Caso casos[] = {
            {1, {"Músicas", "Duração"}, 1, largura},
            {2, {"Música", "Intérprete", "Duração"}, 3, largura / 2},
            {3, {"Intérprete", "Música", "Duração"}, 2, largura / 2},
            {4, {"Música", "Duração"}, 3, largura},
        };
        // The four entries of the "ExibirColunas1" submenu select layouts 1 to 4 in that order.
        QMenu* menu = frm->PmMusicas->findChild<QMenu*>(QStringLiteral("ExibirColunas1"));
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), 4);
        EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Intérprete  |  Música  |  Duração"));
        for (const Caso& c : casos) {
            menu->actions()[c.disposicao - 1]->trigger();
            EXPECT_EQ(visiveis(g), c.colunas) << c.disposicao;
            EXPECT_EQ(g->columnWidth(c.coluna), c.largura) << c.disposicao;
        }
        // Layout 2 shows the second performer column at half width too.
        menu->actions()[1]->trigger();
        EXPECT_EQ(g->columnWidth(4), largura / 2);
        // Only the window, core and data module are destroyed here, so the next size can build
        // them again.
        frm.reset();
        nucleo.reset();
        dm.reset();
    }
}

// The three jingle lists and the profile at both layouts: their columns by title, the width the
// wide layout gives the name (the on-air pane's as far as the duration keeps its room), the
// duration in sight with its whole title; and a title click orders the on-air list by that column.
TEST_F(ConfiguracaoJanela, TheJingleGridsColumnsAtBothScreenSizes)
{
    // Codes 6002 ABERTURA and 6001 ZEBRA sort in opposite orders by name and by code, so each
    // title click shows a different result.
    sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                       "VALUES (1, '6002', 'ABERTURA', '00:05', 'mp3', 'V')"));
    sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                       "VALUES (2, '6001', 'ZEBRA', '00:03', 'mp3', 'V')"));
    const QStringList tresColunas{"Spot", "Vinhetas", "Duração"};
    struct Grade {
        TDBGridCorvel* TfrmPrincipal::*grade;
        QStringList titulos;
        int nome;    // the name's column
        int largura; // its width at 1024 px
        bool cede;   // gives up width so the duration stays in sight
    };
    // The on-air grid has an extra untitled first column, so its name is at column 2. It gives up
    // width to keep the duration in view, so only an upper bound and a floor of 200 px are checked
    // for it.
    const Grade grades[] = {
        {&TfrmPrincipal::DBGridVinhetas, QStringList{""} + tresColunas, 2, 325, true},
        {&TfrmPrincipal::DBGridVinhetasRoteiro, tresColunas, 1, 310, false},
        {&TfrmPrincipal::DBGridVinhetasPerfil, tresColunas, 1, 309, false},
        {&TfrmPrincipal::DBGridPerfilVinhetas, tresColunas, 1, 345, false},
    };
    for (const QSize tela : {QSize(800, 600), QSize(1024, 768)}) {
        SCOPED_TRACE(tela.width());
        abre(tela);
        const bool largo = tela.width() == 1024;
        ASSERT_EQ(frm->Layout(), largo ? LayoutTela::Tela1024 : LayoutTela::Tela800);
        for (const Grade& c : grades) {
            // Reads the grid through its pointer to member.
            TDBGridCorvel* g = frm.get()->*c.grade;
            SCOPED_TRACE(g->objectName().toStdString());
            QStringList titulos;
            for (int i = 0; i < g->model()->columnCount(); ++i)
                titulos << g->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_EQ(titulos, c.titulos);
            if (largo && !c.cede)
                EXPECT_EQ(g->columnWidth(c.nome), c.largura);
            if (largo)
                EXPECT_EQ(g->font().pointSize(), 8);
        }
        frm->PageControl1->setCurrentWidget(frm->TabExecucao);
        QApplication::processEvents();
        TDBGridCorvel* g = frm->DBGridVinhetas;
        const int duracao = 3;
        EXPECT_LE(g->columnViewportPosition(duracao) + g->columnWidth(duracao), g->viewport()->width());
        EXPECT_GE(g->columnWidth(duracao), g->LarguraDoTitulo(duracao)) << "the duration's title is not cut";
        EXPECT_GE(g->columnWidth(1), g->LarguraDoTitulo(1)) << "the code's title is not cut";
        if (largo) {
            EXPECT_LE(g->columnWidth(2), 325);
            EXPECT_GT(g->columnWidth(2), 200) << "the name keeps the most of the pane";
        }
        // Title clicks: by name, then by code.
        const auto nomes = [&] {
            QStringList l;
            for (int r = 0; r < g->model()->rowCount(); ++r)
                l << g->model()->index(r, 2).data().toString();
            return l;
        };
        // Column 2 sorts by name; column 1 sorts by code, which puts 6001 ZEBRA first.
        emit g->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(nomes(), (QStringList{"ABERTURA", "ZEBRA"}));
        emit g->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(nomes(), (QStringList{"ZEBRA", "ABERTURA"}));
        frm.reset();
        nucleo.reset();
        dm.reset();
    }
}

// BLUES is added from elsewhere and "Atualizar Gêneros" adds one entry. ROCK is picked in the
// rundown lookup, and all three lookups then show 72; the filter keeps code 72 and name "ROCK",
// and the song list holds only DOIS.
TEST_F(ConfiguracaoJanela, AGenreChosenFiltersTheSongsAndAllThreeLookupsAgree)
{
    sql(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (71, 'SAMBA')"));
    sql(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (72, 'ROCK')"));
    sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, GEN_CODIGO) "
                       "VALUES (1, '00001', 'UM', 'A', 71)"));
    sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, GEN_CODIGO) "
                       "VALUES (2, '00002', 'DOIS', 'B', 72)"));
    abre();
    const int antes = frm->DBLGenero->count();
    sql(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (73, 'BLUES')"));
    QTest::mouseClick(frm->BAtualizaGenero, Qt::LeftButton);
    EXPECT_EQ(frm->DBLGenero->count(), antes + 1) << "\"Atualizar Gêneros\" reads the genres again";
    // The entries carry the genre code as data, so 72 is found by findData.
    const int rock = frm->DBLGeneroRoteiro->findData(72);
    ASSERT_GE(rock, 0);
    frm->DBLGeneroRoteiro->setCurrentIndex(rock);
    // setCurrentIndex does not emit activated, so it is emitted here as a user choice would.
    emit frm->DBLGeneroRoteiro->activated(rock);
    EXPECT_EQ(frm->CodigoGeneroFiltro, 72);
    EXPECT_EQ(dm->GeneroFiltro, QStringLiteral("ROCK"));
    for (TDBLookupCombo* c : {frm->DBLGenero, frm->DBLGeneroInterprete, frm->DBLGeneroRoteiro})
        EXPECT_EQ(c->KeyValue().toInt(), 72);
    dm->Q_Musicas.fetchAll();
    ASSERT_EQ(dm->Q_Musicas.fetchedCount(), 1);
    EXPECT_EQ(dm->Q_Musicas.asString(QStringLiteral("MUS_NOME")), QStringLiteral("DOIS"));

    // Inside a genre lookup the space bar is the box's, not the block's.
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    frm->DBLGenero->setFocus();
    EXPECT_FALSE(frm->BarraEspaco->isEnabled());
    frm->DBGridComercial->setFocus();
    EXPECT_TRUE(frm->BarraEspaco->isEnabled());
}

} // namespace

namespace {

// The external input lists the machine's mixers by their own names and keeps the chosen card's
// own number (cards need not be numbered from 0 without gaps).
TEST_F(ConfiguracaoJanela, TheExternalInputListsTheMixersByNameAndKeepsTheCardsNumber)
{
    // The cards are numbered 0 and 2, with a gap. Stored card 2 selects "USB Audio CODEC". Index 1
    // saves card number 0, and the system default at index 0 saves -1.
    mixer.setCards({{0, QStringLiteral("PCH"), QStringLiteral("HDA Intel PCH")},
                    {2, QStringLiteral("USB"), QStringLiteral("USB Audio CODEC")}});
    cfg("CFG_PLACADISPEXTERNO", 2);
    abre();
    QStringList itens;
    for (int i = 0; i < frm->ExternoCombo->count(); ++i)
        itens << frm->ExternoCombo->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Padrão do sistema", "HDA Intel PCH", "USB Audio CODEC"}));
    EXPECT_EQ(frm->ExternoCombo->currentText(), QStringLiteral("USB Audio CODEC"));
    EXPECT_EQ(frm->PlacaDevice, 2);
    frm->ExternoCombo->setCurrentIndex(1);
    QTest::mouseClick(frm->BGravarPlacas, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_PLACADISPEXTERNO").toInt(), 0);
    frm->ExternoCombo->setCurrentIndex(0);
    QTest::mouseClick(frm->BGravarPlacas, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_PLACADISPEXTERNO").toInt(), -1);
    EXPECT_EQ(frm->PlacaDevice, -1);
}

// Leaving the search order stores it and the song search takes it; leaving the jingle highlight
// stores it.
TEST_F(ConfiguracaoJanela, SearchOrderAndJingleHighlightAreStoredOnLeaving)
{
    // The search choice is stored only when focus leaves the radio group, and it then becomes the
    // window's ModoBuscaMusica. The checkbox that writes CFG_ABAIXAVOLUME is likewise stored when
    // focus moves on.
    cfg("CFG_BUSCAMUSICA", "I");
    cfg("CFG_ABAIXAVOLUME", "N");
    abre();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    auto* meio = frm->DBRadioGroup1->findChild<QRadioButton*>(QStringLiteral("CFG_BUSCAMUSICA_M"));
    ASSERT_TRUE(meio);
    meio->setFocus();
    meio->click();
    EXPECT_EQ(coluna("CFG_BUSCAMUSICA").toString(), QStringLiteral("I")) << "stored only on leaving";
    frm->DBCheckBox4->setFocus();
    EXPECT_EQ(coluna("CFG_BUSCAMUSICA").toString(), QStringLiteral("M"));
    EXPECT_EQ(frm->ModoBuscaMusica, QStringLiteral("M"));
    frm->DBCheckBox4->click();
    frm->EdTempoAntes->setFocus();
    EXPECT_EQ(coluna("CFG_ABAIXAVOLUME").toString(), QStringLiteral("S"));
}

} // namespace

namespace {

// A cue device stored on another machine shows no entry here, and saving "Geral" keeps it.
TEST_F(ConfiguracaoJanela, ACueDeviceThisMachineDoesNotListIsKeptBySaving)
{
    // Device 7 has no entry here, so the combo shows index -1. Saving keeps 7, and only an
    // explicit choice of index 0 saves -1.
    cfg("CFG_CUE", 7);
    abre();
    EXPECT_EQ(frm->CUECombo->currentIndex(), -1);
    QTest::mouseClick(frm->BGravarPlacas, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_CUE").toInt(), 7);
    frm->CUECombo->setCurrentIndex(0);
    QTest::mouseClick(frm->BGravarPlacas, Qt::LeftButton);
    EXPECT_EQ(coluna("CFG_CUE").toInt(), -1);
}

// The skin changed live from "Visual:" (Noite, none, Aurora, Noite again, as the player starts
// under Noite), each tab shown after every change: every tab caption, the main tabs' and the
// configuration pages', stays in the window's "Courier New" 8 pt.
TEST_F(ConfiguracaoJanela, LiveSkinChangesKeepTheTabCaptionsFont)
{
    // The skins are copied from the source tree, and Noite is stored as the current skin before
    // the player starts.
    QDir().mkpath(station.folder + QStringLiteral("/Skins"));
    for (const char* s : {"Noite.skn", "Aurora.skn"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/") + QLatin1String(s),
                                station.folder + QStringLiteral("/Skins/") + QLatin1String(s)));
    ASSERT_TRUE(tavro::skin::writeSkinName(station.folder, QStringLiteral("Noite")));
    abre();
    // The tab bars are collected once, so the checks also show that the same bars survive every
    // skin change.
    const QList<QTabBar*> barras = frm->findChildren<QTabBar*>();
    ASSERT_GE(barras.size(), 2);
    for (const QString& skin : {QStringLiteral("Noite"), tavro::skin::SemSkin, QStringLiteral("Aurora"), QStringLiteral("Noite")}) {
        // The first Noite is already current, so it is checked without reapplying it.
        if (skin != frm->cbSkin->currentText()) {
            frm->cbSkin->setCurrentIndex(frm->cbSkin->findText(skin, Qt::MatchExactly));
            ASSERT_EQ(frm->cbSkin->currentText(), skin);
            frm->cbSkinSelect();
        }
        // Every main tab is shown before the settings tab is checked.
        for (int i = 0; i < frm->PageControl1->count(); ++i) {
            frm->PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
        }
        frm->PageControl1->setCurrentWidget(frm->TabConfiguracao);
        QApplication::processEvents();
        for (const QTabBar* b : barras) {
            const std::string onde = b->parentWidget()->objectName().toStdString() + " under " + skin.toStdString();
            EXPECT_EQ(b->font().family().toStdString(), "Courier New") << onde;
            EXPECT_EQ(b->font().pointSizeF(), 8.0) << onde;
        }
    }
}

} // namespace
