// The cart wall on the window: the layout of a profile, the icons, a cart key from a search
// box, the delete question; the button editor's checks as a table of keys; the file and icon
// choices; the profile editor; the cart window; and the jingle profile tab with its ".vin"
// files. Offscreen, on a real station database, the boxes answered by the test.
#include "DiscoCheio.h"
#include "JanelaDeTeste.h"
#include "platform/app/KeyDispatcher.h"
#include "platform/app/Messages.h"
#include "platform/app/ShortcutBox.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/skin/Icons.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/U_Botao.h"
#include "player/ui/U_FrmBotoneira.h"
#include "player/ui/U_PerfilBotao.h"
#include "shared/DBGridCorvel.h"
#include "shared/PerfilVinhetas.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QProgressBar>
#include <functional>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// The day of the window's clock; the fixture starts at 09:05 on it.
const QDate kHoje(2026, 12, 14);

// Passes JanelaDeTeste the station's name, its start time and a list of folders under the station.
// The jingle files and .vin profiles below are written into two of these.
class BotoneiraJanela : public janela::JanelaDeTeste {
protected:
    BotoneiraJanela()
        : JanelaDeTeste(QStringLiteral("botoneira_janela"), QDateTime(kHoje, QTime(9, 5, 0)),
                        {QStringLiteral("drives/c/Comercial/Horas/Todos"), QStringLiteral("drives/d/Musicas"),
                         QStringLiteral("drives/c/Tavro/Perfil"), QStringLiteral("Icones"), QStringLiteral("Texturas")})
    {
    }
    void SetUp() override
    {
        JanelaDeTeste::SetUp();
        // Two profiles: MANHA with button size 100 and TARDE with 200.
        sql(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES "
                           "(1, 'MANHA', 100, 0)"));
        sql(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES "
                           "(2, 'TARDE', 200, 0)"));
        // Keeps the generator level with the two codes inserted by hand, so a profile saved by the
        // editor gets code 3.
        sql(QStringLiteral("SET GENERATOR GEN_PERFILBOTOES TO 2"));
        // Jingles 1 and 2, each with a real 5-second file.
        jingle(1, "6001", "ABERTURA");
        jingle(2, "6002", "APLAUSOS");
    }
    void jingle(int codigo, const char* disp, const char* nome)
    {
        // 48000 frames a second, mono, 48000 * 5 frames: 5 s at a quarter of full scale. The file
        // lands under drives/c/Comercial, which the editor shows as C:\Comercial.
        fixtures::writeWav(station.folder + QStringLiteral("/drives/c/Comercial/") + QLatin1String(disp) + ".wav",
                           {48000, 1, 48000 * 5, fixtures::Sample::Pcm16, fixtures::level(0.25f)});
        sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                           "VALUES (:C, :D, :N, '00:05', 'wav', 'V')"),
            {{"C", codigo}, {"D", QString::fromLatin1(disp)}, {"N", QString::fromLatin1(nome)}});
    }
    void botao(int perfil, const char* descricao, const char* atalho = nullptr, const QString& icone = QString(),
               int indice = 0)
    {
        // Every button plays jingle 1 without loop, with a code from GEN_BOTONEIRA. A missing key
        // or icon file is stored as NULL, and the icon index defaults to 0.
        sql(QStringLiteral("INSERT INTO TB_BOTONEIRA (BT_CODIGO, BT_DESCRICAO, BT_TIPO, VIN_CODIGO, BT_LOOP, USU_CODIGO, "
                           "PBO_CODIGO, BT_ATALHO, BT_ARQUIVOICONE, BT_INDEXICONE) VALUES (GEN_ID(GEN_BOTONEIRA, 1), :D, 'V', 1, "
                           "'N', 0, :P, :A, :I, :X)"),
            {{"D", QString::fromUtf8(descricao)}, {"P", perfil},
             {"A", atalho ? QVariant(QString::fromLatin1(atalho)) : QVariant()},
             {"I", icone.isEmpty() ? QVariant() : QVariant(icone)}, {"X", indice}});
    }
    // The wall shown and `largura` pixels wide (its panel sized for it), rebuilt.
    void parede(int largura)
    {
        // The wall must be visible to be measured, so the button that shows it is pressed first
        // when needed.
        if (!frm->PanelBotoneira->isVisible())
            frm->SBBotoesClick();
        // First builds at the wanted width plus 4. The panel is then widened or narrowed by the
        // gap between the wanted and actual wall widths, and the wall built again. For example,
        // wanted 370, panel 374 and wall 350 make the panel 394.
        frm->PanelBotoneira->setFixedWidth(largura + 4);
        frm->MontaBotoneira();
        frm->PanelBotoneira->setFixedWidth(largura + 4 + largura - frm->Botoneira->width());
        frm->MontaBotoneira();
        ASSERT_EQ(frm->Botoneira->width(), largura);
    }
    void perfil(int codigo)
    {
        // Sets the combo's key, then calls its click handler, which loads the profile's buttons.
        frm->CBPerfil->SetKeyValue(codigo);
        frm->CBPerfilClick();
    }

};

TEST_F(BotoneiraJanela, LayoutOfTheProfileAndIcons)
{
    botao(1, "SEM ICONE");
    // A Windows path, found under drives/c, where the test writes the program's icon library
    // below.
    botao(1, "COM ICONE", nullptr, QStringLiteral("C:\\Icones\\Icones.dll"), 5);
    botao(1, "TRES", nullptr, tavro::skin::iconLibraryPath(station.folder), 163);
    // A readable file that lies outside the station's roots.
    botao(1, "QUATRO", nullptr, QStringLiteral("/etc/hostname"));
    // Profile 2's only button, at size 200.
    botao(2, "GRANDE");
    QDir().mkpath(station.folder + QStringLiteral("/drives/c/Icones"));
    QFile f(station.folder + QStringLiteral("/drives/c/Icones/Icones.dll"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tavro::skin::projectIconLibrary());
    f.close();
    mostra();
    parede(370);
    ASSERT_EQ(frm->BotoesBotoneira.size(), 4);
    // With size 100 on a 370-pixel wall the buttons are 116 pixels square, three to a row (3 * 116
    // = 348). The third sits at x 232, and the fourth starts the second row at y 116.
    EXPECT_EQ(frm->BotoesBotoneira[2]->geometry(), QRect(232, 0, 116, 116));
    EXPECT_EQ(frm->BotoesBotoneira[3]->geometry(), QRect(0, 116, 116, 116));
    EXPECT_TRUE(frm->BotoesBotoneira[0]->icon().isNull());
    EXPECT_FALSE(frm->BotoesBotoneira[1]->icon().isNull());
    EXPECT_FALSE(frm->BotoesBotoneira[2]->icon().isNull()) << "the editor's default: the program's own library";
    EXPECT_TRUE(frm->BotoesBotoneira[3]->icon().isNull()) << "a file outside the roots is never read";
    perfil(2);
    ASSERT_EQ(frm->BotoesBotoneira.size(), 1);
    // Profile 2's single button is 349 pixels square.
    EXPECT_EQ(frm->BotoesBotoneira[0]->geometry(), QRect(0, 0, 349, 349));
    // A narrow wall: one a row, never a division by zero.
    parede(90);
    EXPECT_EQ(frm->BotoesBotoneira[0]->width(), 69);
}

TEST_F(BotoneiraJanela, NoProfileLaysOutNothing)
{
    // With no profile at all, the wall has nothing to load, at the first build or after a resize.
    sql(QStringLiteral("DELETE FROM TB_PERFILBOTOES"));
    mostra();
    parede(370);
    EXPECT_TRUE(frm->BotoesBotoneira.isEmpty());
    frm->resize(900, 700);
    frm->FormResize();
    EXPECT_TRUE(frm->BotoesBotoneira.isEmpty());
}

TEST_F(BotoneiraJanela, ACartKeyFiresFromASearchBoxAndGivesTheFocusBack)
{
    botao(1, "ABERTURA", "Ctrl+1");
    // "Enter" stored on a button; the player keeps Return for itself.
    botao(1, "ENTER GUARDADO", "Enter");
    mostra();
    parede(370);
    frm->activateWindow();
    frm->MEBuscarMusicas1->setFocus();
    // Ctrl+1 typed while the song search box has the focus.
    QTest::keyClick(frm->MEBuscarMusicas1, Qt::Key_1, Qt::ControlModifier);
    // The key played cart 0, put no character in the box, and moved the focus to PFoco.
    EXPECT_TRUE(nucleo->Botoneira.Tocando(0));
    EXPECT_TRUE(frm->MEBuscarMusicas1->text().isEmpty()) << "the key never reaches the box";
    EXPECT_TRUE(frm->PFoco->hasFocus());
    // A stored key of the player stays the player's.
    EXPECT_EQ(frm->AL->bindingFor(QKeyCombination(Qt::Key_Return)), nullptr);
    EXPECT_NE(frm->AL->bindingFor(QKeyCombination(Qt::ControlModifier, Qt::Key_1)), nullptr);
}

TEST_F(BotoneiraJanela, DeletingAButtonAsksFirst)
{
    botao(1, "UM");
    botao(1, "DOIS");
    mostra();
    parede(370);
    // Answers in the order the questions come: no to the first delete, yes to the second.
    mensagens.answers = {false, true};
    // Opening the menu on button 0 makes it the delete's target. The menu is hidden at once so it
    // does not stay open over the test.
    frm->PopupMenu1Popup(0);
    frm->PopupMenu1->hide();
    frm->ExcluirBoto1Click();
    EXPECT_EQ(mensagens.texts().value(0), QStringLiteral("Deseja realmente excluir este botão?"));
    // Declined, so both rows stay.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), 2);
    frm->ExcluirBoto1Click();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT BT_DESCRICAO FROM TB_BOTONEIRA")).toString(), QStringLiteral("DOIS"));
    // The wall was rebuilt with the one button left.
    EXPECT_EQ(frm->BotoesBotoneira.size(), 1);
}

// One row of the key table: the key pressed in the editor, the text the key box must show and
// store, and the expected refusal, which is empty when the key is accepted.
struct CasoTecla {
    QKeyCombination tecla;
    QString texto;     // the stored text
    QString recusa;    // "" accepted
};

TEST_F(BotoneiraJanela, TheEditorsKeyChecks)
{
    // Ctrl+1 is taken in profile 1, the wall's profile. Ctrl+2 belongs only to profile 2, so it is
    // free here.
    botao(1, "OCUPADO", "Ctrl+1");
    botao(2, "OUTRO PERFIL", "Ctrl+2");
    mostra();
    parede(370);
    // The refusal for keys the player itself uses.
    const auto sistema = [](const char* t) {
        return QStringLiteral("A tecla de atalho \"%1\" já está sendo utilizada no sistema!").arg(QLatin1String(t));
    };
    // Refused are the player's own keys, a lone letter, and the profile's own key. Accepted are
    // another profile's key, Alt or Shift+Ctrl with a letter, Del, End and F13.
    const QList<CasoTecla> casos = {
        {QKeyCombination(Qt::Key_F5), "F5", sistema("F5")},
        {QKeyCombination(Qt::Key_Home), "Home", sistema("Home")},
        {QKeyCombination(Qt::Key_Space), "Space", sistema("Space")},
        {QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F10), "Shift+Ctrl+F10", sistema("Shift+Ctrl+F10")},
        {QKeyCombination(Qt::Key_Return), "Enter", sistema("Enter")},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F4), "Shift+F4", sistema("Shift+F4")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Up), "Ctrl+Up", sistema("Ctrl+Up")},
        {QKeyCombination(Qt::Key_A), "A",
         QStringLiteral("Para utilizar somente um caracter é necessário utilizá-lo juntamente com uma tecla de função!")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_1), "Ctrl+1",
         QStringLiteral("A tecla de atalho \"Ctrl+1\" já está sendo utilizada neste perfil!")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_2), "Ctrl+2", ""},
        {QKeyCombination(Qt::AltModifier, Qt::Key_A), "Alt+A", ""},
        {QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_A), "Shift+Ctrl+A", ""},
        {QKeyCombination(Qt::Key_Delete), "Del", ""},
        {QKeyCombination(Qt::Key_End), "End", ""},
        {QKeyCombination(Qt::Key_F13), "F13", ""},
    };
    for (const CasoTecla& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt();
        // Messages cleared so each case sees only its own.
        mensagens.shown.clear();
        TFrmBotoes ed(*frm, QStringLiteral("Inserir"));
        ed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
        QTest::keyClicks(ed.EdDescricao, QStringLiteral("NOVO"));
        // Picks the combo's jingle. setCurrentIndex does not emit activated, so the signal is sent
        // by hand for the editor to take the choice.
        ed.CBVinheta->setCurrentIndex(1);
        emit ed.CBVinheta->activated(1);
        ed.EdHotKey->setFocus();
        // The key pressed into the key box, which must show exactly the table's text before the
        // save.
        QTest::keyClick(ed.EdHotKey, c.tecla.key(), c.tecla.keyboardModifiers());
        ASSERT_EQ(ed.EdHotKey->shortcutText(), c.texto);
        const bool gravou = ed.BGravarClick();
        EXPECT_EQ(gravou, c.recusa.isEmpty());
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), antes + 1);
            EXPECT_EQ(valor(QStringLiteral("SELECT BT_ATALHO FROM TB_BOTONEIRA WHERE BT_CODIGO = "
                                           "(SELECT MAX(BT_CODIGO) FROM TB_BOTONEIRA)")).toString(),
                      c.texto);
            // Gone again, so the next key meets the same profile.
            sql(QStringLiteral("DELETE FROM TB_BOTONEIRA WHERE BT_CODIGO = (SELECT MAX(BT_CODIGO) FROM TB_BOTONEIRA)"));
        } else {
            EXPECT_EQ(mensagens.texts(), QStringList{c.recusa});
            // A refused save leaves the new row in insert mode and the focus on the key box, with
            // nothing written.
            EXPECT_TRUE(ed.GravacaoRecusada);
            EXPECT_EQ(dm->Q_Botoneira.state(), tavro::db::DatasetState::Insert) << "the row stays in edit";
            EXPECT_TRUE(ed.EdHotKey->hasFocus());
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), antes);
        }
        // Closing drops the pending row, so every case starts from the two buttons.
        ed.BFecharClick();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), 2);
    }
}

TEST_F(BotoneiraJanela, TheEditorsOtherChecksResaveAndFileChoice)
{
    botao(1, "OCUPADO", "Ctrl+1");
    mostra();
    parede(370);
    {
        // Each save below fails on the next missing item: the description, then the jingle, then
        // the external file.
        TFrmBotoes ed(*frm, QStringLiteral("Inserir"));
        ed.show();
        ed.BGravarClick();
        ed.EdDescricao->setText(QStringLiteral("X"));
        // setText does not emit textEdited, so the signal is sent by hand as typing would send it.
        emit ed.EdDescricao->textEdited(QStringLiteral("X"));
        ed.BGravarClick();
        // RBExterno asks for a file instead of a jingle.
        ed.RBExterno->click();
        ed.BGravarClick();
        EXPECT_EQ(mensagens.texts(), (QStringList{QStringLiteral("É necessário informar uma descrição para o Botão"),
                                                  QStringLiteral("É necessário informar a vinheta"),
                                                  QStringLiteral("É necessário informar o arquivo externo")}));
        // The external file names the button.
        ed.EscolheArquivo = [] { return QStringLiteral("D:\\Efeitos\\Aplausos.wav"); };
        // The button takes the file's base name, without folder or extension.
        ed.BitBtn1->click();
        EXPECT_EQ(ed.EdDescricao->text(), QStringLiteral("Aplausos"));
        EXPECT_EQ(ed.EdArquivo->text(), QStringLiteral("D:\\Efeitos\\Aplausos.wav"));
        // The default icon, then one picked; a cancelled picker keeps it.
        EXPECT_EQ(ed.IndiceIcone, 163);
        ed.EscolheIcone = [](const QString&, int) { return 7; };
        ed.BAlteraIcone->click();
        ed.EscolheIcone = [](const QString&, int) { return -1; };
        ed.BAlteraIcone->click();
        EXPECT_EQ(ed.IndiceIcone, 7);
        EXPECT_TRUE(ed.BGravarClick());
    }
    // Type E for external, icon 7 and loop N, read back as the one string "E7N".
    EXPECT_EQ(valor(QStringLiteral("SELECT BT_TIPO || BT_INDEXICONE || BT_LOOP FROM TB_BOTONEIRA WHERE BT_DESCRICAO = 'Aplausos'")).toString(),
              QStringLiteral("E7N"));
    ASSERT_EQ(frm->BotoesBotoneira.size(), 2) << "the save rebuilt the wall";
    // Changing a button and keeping its key.
    frm->BotaoDoMenu = 0;
    dm->Q_Botoneira.close();
    dm->Q_Botoneira.setParam(QStringLiteral("PBO_CODIGO"), 1);
    dm->Q_Botoneira.open();
    mensagens.shown.clear();
    TFrmBotoes ed(*frm, QStringLiteral("Alterar"));
    ed.show();
    // The stored Ctrl+1 comes back in the key box, and saving the button with its own key is not
    // refused as a duplicate.
    EXPECT_EQ(ed.EdHotKey->shortcutText(), QStringLiteral("Ctrl+1"));
    EXPECT_TRUE(ed.BGravarClick()) << mensagens.texts().join(u'|').toStdString();
}

TEST_F(BotoneiraJanela, AButtonEndingLeavesTheRowInTheEditorAlone)
{
    botao(1, "UM");
    botao(1, "DOIS");
    mostra();
    parede(370);
    // Button 1, "DOIS", plays its 5-second jingle.
    frm->ClicaBotao(1);
    ASSERT_TRUE(nucleo->Botoneira.Tocando(1));
    // The editor opens on row 0, "UM", not on the row that is playing.
    frm->BotaoDoMenu = 0;
    dm->Q_Botoneira.close();
    dm->Q_Botoneira.setParam(QStringLiteral("PBO_CODIGO"), 1);
    dm->Q_Botoneira.open();
    TFrmBotoes ed(*frm, QStringLiteral("Alterar"));
    ed.show();
    QTest::keyClicks(ed.EdDescricao, QStringLiteral(" NOVO"));
    // Steps of 25 ms, up to 7.5 s in all, until the 5-second jingle ends.
    for (int i = 0; i < 300 && nucleo->Botoneira.Tocando(1); ++i)
        clock->advance(25);
    EXPECT_FALSE(nucleo->Botoneira.Tocando(1));
    // The cart's end left the editor's row in edit, on row 0, with the typed text.
    EXPECT_EQ(dm->Q_Botoneira.state(), tavro::db::DatasetState::Edit);
    EXPECT_EQ(dm->Q_Botoneira.recNo(), 0);
    EXPECT_EQ(ed.EdDescricao->text(), QStringLiteral("UM NOVO"));
    ed.BFecharClick();
    // Closed without saving, so the database keeps "UM".
    EXPECT_EQ(valor(QStringLiteral("SELECT BT_DESCRICAO FROM TB_BOTONEIRA WHERE BT_CODIGO = 1")).toString(),
              QStringLiteral("UM"));
}

TEST_F(BotoneiraJanela, ProfileEditorNewSizeEmptyDescriptionAndDelete)
{
    botao(1, "UM");
    botao(1, "DOIS");
    botao(2, "TRES");
    mostra();
    parede(370);
    TFrmPerfilBotao ed(*frm);
    ed.show();
    // The grid's titles as the header draws them, not the field names.
    QStringList titulos;
    // Only the columns the grid shows, with the header's own text.
    for (int c = 0; c < ed.Grade->model()->columnCount(); ++c)
        if (!ed.Grade->isColumnHidden(c))
            titulos << ed.Grade->horizontalHeader()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Tamanho")}));
    ed.SBNovoClick();
    // A new profile proposes size 100.
    EXPECT_EQ(ed.CBTamanho->currentText(), QStringLiteral("100"));
    // An empty description is refused and nothing is written.
    EXPECT_FALSE(ed.SBSalvarClick());
    EXPECT_EQ(mensagens.texts().value(0), QStringLiteral("É necessário informar uma descrição para o Perfil!"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_PERFILBOTOES")).toInt(), 2);
    ed.SBNovoClick();
    QTest::keyClicks(ed.DBEdit1, QStringLiteral("NOITE"));
    ASSERT_TRUE(ed.SBSalvarClick());
    EXPECT_EQ(valor(QStringLiteral("SELECT PBO_TAMANHO FROM TB_PERFILBOTOES WHERE PBO_DESCRICAO = 'NOITE'")).toInt(), 100);
    // The wall's profile combo lists the new profile at once.
    EXPECT_EQ(frm->CBPerfil->count(), 3);
    // Deleting the wall's profile: No keeps it; Yes takes its buttons too and rebuilds the wall.
    dm->Q_PerfilBotoes.locate(QStringLiteral("PBO_CODIGO"), 1);
    mensagens.shown.clear();
    // No to the first question, yes to the second.
    mensagens.answers = {false, true};
    EXPECT_FALSE(ed.SBExcluirClick());
    EXPECT_EQ(mensagens.texts().value(0), QStringLiteral("Todos os botões pertencentes a este perfil serão excluidos!\n\n"
                                                         "Deseja realmente excluir este Perfil?"));
    EXPECT_TRUE(ed.SBExcluirClick());
    // Profile 1's two buttons went with it; TRES of profile 2 remains.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_PERFILBOTOES WHERE PBO_CODIGO = 1")).toInt(), 0);
    // The wall moved to profile 2 and shows its one button.
    EXPECT_EQ(frm->PerfilAtual(), 2);
    EXPECT_EQ(frm->BotoesBotoneira.size(), 1);
}

TEST_F(BotoneiraJanela, TheCartWindowCarriesTheWallAndClosingItAsks)
{
    // With CFG_EXPANDEBOTAO set to 'S', the wall opens in its own window when the main window
    // shows.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'S'"));
    botao(1, "UM");
    mostra();
    ASSERT_TRUE(frm->BotoneiraExiste());
    auto* j = static_cast<TFrmBotoneira*>(frm->FrmBotoneira.data());
    // The window is maximized, SBBotoes is disabled while it exists, and the wall's widgets live
    // in it.
    EXPECT_TRUE(j->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(frm->SBBotoes->isEnabled());
    ASSERT_TRUE(frm->Botoneira);
    EXPECT_EQ(frm->Botoneira->window(), j);
    ASSERT_EQ(frm->BotoesBotoneira.size(), 1);
    // A guarded pointer, which turns null if a rebuild deletes the button.
    QPointer<QToolButton> b = frm->BotoesBotoneira[0];
    j->resize(600, 500);
    QTest::qWait(20);
    EXPECT_TRUE(b) << "a resize lays the wall out again without rebuilding it";
    // No to the quit question, so close refuses.
    mensagens.answers = {false};
    EXPECT_FALSE(j->close());
    EXPECT_EQ(mensagens.texts().value(0), QStringLiteral("Deseja realmente sair do sistema Tavro Play (Locução)?"));
    // Deleted by hand, since the refused close kept it open.
    delete j;
}

// Runs `f` on the modal editor once it is open (then the test closes it from `f`).
void noEditor(const std::function<void(TFrmBotoes&)>& f)
{
    // CriarBotao does not return while its modal editor is open, so this 10 ms timer, started
    // beforehand, polls for the editor.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (auto* d = qobject_cast<TFrmBotoes*>(QApplication::activeModalWidget())) {
            // Stopped and released before f runs, so f runs once even though it closes the editor.
            t->stop();
            t->deleteLater();
            f(*d);
        }
    });
    t->start(10);
}

TEST_F(BotoneiraJanela, CriarBotaoFromTheJinglesPopup)
{
    // Jingle 3 has no audio file, unlike jingles 1 and 2.
    sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                       "VALUES (3, 'HORA', 'HORA CERTA', '00:04', 'wav', 'V')"));
    mostra();
    parede(370);
    // The time call: the file and the caption are both the marker; closed unsaved, nothing is written.
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 3);
    QString arquivo, descricao;
    bool externo = false;
    // Set up before CriarBotao, whose editor blocks until f closes it.
    noEditor([&](TFrmBotoes& ed) {
        arquivo = ed.EdArquivo->text();
        descricao = ed.EdDescricao->text();
        externo = ed.RBExterno->isChecked();
        ed.BFecharClick();
    });
    frm->CriarBotao(QStringLiteral("VINHETAS"));
    EXPECT_EQ(arquivo, QStringLiteral("HORA CERTA"));
    EXPECT_EQ(descricao, QStringLiteral("HORA CERTA"));
    EXPECT_TRUE(externo);
    // Closed unsaved, so no button row exists.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA")).toInt(), 0);
    // A jingle with its file: saved, it plays on the rebuilt wall.
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 2);
    noEditor([&](TFrmBotoes& ed) {
        arquivo = ed.EdArquivo->text();
        ed.BGravarClick();
    });
    frm->CriarBotao(QStringLiteral("VINHETAS"));
    // The file under drives/c/Comercial is shown as a Windows path.
    EXPECT_EQ(arquivo, QStringLiteral("C:\\Comercial\\6002.wav"));
    ASSERT_EQ(frm->BotoesBotoneira.size(), 1);
    EXPECT_EQ(frm->BotoesBotoneira[0]->text(), QStringLiteral("APLAUSOS"));
    // Its gauge shows while it plays and follows the file.
    QTest::mouseClick(frm->BotoesBotoneira[0], Qt::LeftButton);
    // 30 ms after the click the gauge is shown.
    clock->advance(30);
    EXPECT_TRUE(frm->GaugesBotoneira[0]->isVisible());
    // 100 steps of 25 ms reach 2.5 s of the 5-second file, half way: 50 within 2.
    for (int i = 0; i < 100; ++i)
        clock->advance(25);
    EXPECT_NEAR(frm->GaugesBotoneira[0]->value(), 50, 2);
    QTest::mouseClick(frm->BotoesBotoneira[0], Qt::LeftButton);
    EXPECT_FALSE(frm->GaugesBotoneira[0]->isVisible()) << "a fading button's gauge goes at the click";
}

TEST_F(BotoneiraJanela, ShowingTheWallMovesTheClockAndTheSkinIsStored)
{
    mostra();
    // PData is the date frame on the execution tab, and the clock starts outside it.
    auto* data = frm->TabExecucao->findChild<QFrame*>(QStringLiteral("PData"));
    ASSERT_TRUE(data);
    EXPECT_NE(frm->PRelogio->parentWidget(), data);
    // Showing the wall hides the jingle pane and moves the clock into the date frame; hiding the
    // wall undoes both.
    frm->SBBotoesClick();
    EXPECT_TRUE(frm->PanelBotoneira->isVisible());
    EXPECT_FALSE(frm->PFundoVinhetas->isVisible());
    EXPECT_EQ(frm->PRelogio->parentWidget(), data);
    frm->SBOcultarBotoes->click();
    EXPECT_FALSE(frm->PanelBotoneira->isVisible());
    EXPECT_TRUE(frm->PFundoVinhetas->isVisible());
    EXPECT_NE(frm->PRelogio->parentWidget(), data);

    // An enlarged song pane comes back at its normal size, beside the jingles.
    QTest::mouseClick(frm->SBExpandirMusica, Qt::LeftButton);
    // The enlarged pane has hidden the jingles.
    ASSERT_FALSE(frm->PFundoVinhetas->isVisible());
    frm->SBBotoesClick();
    EXPECT_TRUE(frm->PanelBotoneira->isVisible());
    frm->SBOcultarBotoes->click();
    EXPECT_TRUE(frm->PFundoMusicas->isVisible());
    EXPECT_TRUE(frm->PFundoVinhetas->isVisible());
    EXPECT_FALSE(frm->PanelBotoneira->isVisible());
    EXPECT_FALSE(frm->PBuscaExtendida->isVisible()) << "the enlarged pane's search strip goes with it";

    // Choosing "Nenhum" writes Skin=Nenhum to Skin.ini in the station folder.
    frm->cbSkin->setCurrentIndex(frm->cbSkin->findText(QStringLiteral("Nenhum")));
    frm->cbSkinSelect();
    QFile ini(station.folder + QStringLiteral("/Skin.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(ini.readAll()).contains(QStringLiteral("Skin=Nenhum")));
}

// ------------------------------------------------------------------ jingle profiles

TEST_F(BotoneiraJanela, ProfileFilesLoadedFromTheTabAndTheMenu)
{
    mostra();
    // The profile folder passed to the fixture.
    const QString pasta = station.folder + QStringLiteral("/drives/c/Tavro/Perfil/");
    const QList<tavro::shared::VinhetaPerfil> linhas{
        {"6001", "ABERTURA", "00:05", "mp3", "V"}, {"6002", "APLAUSOS", "00:03", "wav", "V"}};
    // A profile file with two jingles.
    ASSERT_TRUE(tavro::shared::gravaArquivoVin(pasta + "manha.vin", linhas));
    // The on-air jingle statement before the load, to show the tab leaves it alone.
    const QString consulta = dm->Q_Vinhetas.sql().join(u' ');
    // Stands in for the file dialog: it returns the chosen path, and an empty path stands for a
    // cancel (next test).
    frm->EscolheArquivoPerfil = [&](bool) { return pasta + "manha.vin"; };
    frm->SBAbrirPerfilClick();
    // lePerfil reads the profile table, which now holds the file's two rows.
    EXPECT_EQ(tavro::shared::lePerfil(db), linhas);
    EXPECT_TRUE(frm->AbrirPerfil1->isChecked());
    EXPECT_EQ(dm->Q_Vinhetas.sql().join(u' '), consulta) << "the tab leaves the on-air list alone";
    // An unreadable file keeps the profile.
    frm->EscolheArquivoPerfil = [&](bool) { return pasta + "nao-existe.vin"; };
    frm->AbrirPerfil1Click();
    EXPECT_EQ(tavro::shared::lePerfil(db), linhas);
    // One message for the missing file.
    EXPECT_EQ(mensagens.texts().size(), 1);
    // Nor does another kind of file under the name, and the user is told.
    QFile binario(pasta + "audio.vin");
    ASSERT_TRUE(binario.open(QIODevice::WriteOnly));
    // Bytes of another kind of file, saved under a .vin name.
    binario.write(QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + QByteArray(300, '\0') + "\xFF\xFB\x90\x64");
    binario.close();
    frm->EscolheArquivoPerfil = [&](bool) { return pasta + "audio.vin"; };
    frm->AbrirPerfil1Click();
    EXPECT_EQ(tavro::shared::lePerfil(db), linhas);
    ASSERT_EQ(mensagens.texts().size(), 2);
    EXPECT_TRUE(mensagens.texts().last().startsWith(QStringLiteral("Não foi possível abrir o perfil de vinhetas.")));
    // From the menu the on-air list shows the profile, and "Abrir Todas" brings the catalogue back.
    frm->EscolheArquivoPerfil = [&](bool) { return pasta + "manha.vin"; };
    frm->AbrirPerfil1Click();
    // Opened from the menu, the on-air list reads TB_PerfilVinhetas with the profile's two rows.
    EXPECT_TRUE(dm->Q_Vinhetas.sql().join(u' ').contains(QStringLiteral("TB_PerfilVinhetas")));
    EXPECT_EQ(dm->Q_Vinhetas.recordCount(), 2);
    frm->AbrirTodas2Click();
    EXPECT_TRUE(frm->AbrirTodas2->isChecked());
    EXPECT_FALSE(frm->AbrirPerfil1->isChecked());
    EXPECT_TRUE(dm->Q_Vinhetas.sql().join(u' ').contains(QStringLiteral("TB_Vinhetas")));
}

// The "Perfil" menu's marks tell what the on-air jingle list shows: a cancelled open dialog
// changes nothing, with the catalogue on air or a profile. The items are chosen as a click on the
// menu chooses them (a marked item's click unmarks it first).
TEST_F(BotoneiraJanela, ACancelledProfileDialogLeavesTheMenusMarks)
{
    mostra();
    const QString pasta = station.folder + QStringLiteral("/drives/c/Tavro/Perfil/");
    ASSERT_TRUE(tavro::shared::gravaArquivoVin(pasta + "tarde.vin", {{"6001", "ABERTURA", "00:05", "mp3", "V"}}));
    // The marks as a pair: the profile item, then the catalogue item.
    const auto marcas = [&] {
        return std::pair(frm->AbrirPerfil1->isChecked(), frm->AbrirTodas2->isChecked());
    };
    const std::pair catalogo(false, true), perfil(true, false);
    // An empty path stands for a cancelled dialog.
    frm->EscolheArquivoPerfil = [](bool) { return QString(); };
    ASSERT_EQ(marcas(), catalogo);
    // trigger toggles a checkable action before its handler runs, as a menu click does; the marks
    // must still end as they were.
    frm->AbrirPerfil1->trigger();
    EXPECT_EQ(marcas(), catalogo) << "cancelled with the catalogue on air";
    frm->EscolheArquivoPerfil = [&](bool) { return pasta + "tarde.vin"; };
    frm->AbrirPerfil1->trigger();
    ASSERT_EQ(marcas(), perfil);
    frm->EscolheArquivoPerfil = [](bool) { return QString(); };
    frm->AbrirPerfil1->trigger();
    EXPECT_EQ(marcas(), perfil) << "cancelled with a profile on air";
    // The profile stays on air, not just its mark.
    EXPECT_TRUE(dm->Q_Vinhetas.sql().join(u' ').contains(QStringLiteral("TB_PerfilVinhetas")));
    frm->AbrirTodas2->trigger();
    EXPECT_EQ(marcas(), catalogo);
    // Choosing the marked catalogue again first unmarks it, and it must end marked.
    frm->AbrirTodas2->trigger();
    EXPECT_EQ(marcas(), catalogo) << "the catalogue chosen again";
    // The profile tab's search shows the whole catalogue on air again.
    frm->EscolheArquivoPerfil = [&](bool) { return pasta + "tarde.vin"; };
    frm->AbrirPerfil1->trigger();
    ASSERT_EQ(marcas(), perfil);
    // A search in the profile tab's box.
    frm->MEBuscarVinhetas3Change(QStringLiteral("A"));
    EXPECT_EQ(marcas(), catalogo) << "after the search";
}

// On the profile tab the current rows are marked in the selection colour whichever control has
// the focus: the row clicked in the profile and in the catalogue beside it, and after "Aplicar"
// (which leaves the focus on neither) the new last row, the one "Excluir" would remove.
TEST_F(BotoneiraJanela, TheProfileTabMarksTheCurrentRows)
{
    mostra();
    // Jingles 1, 2 and 1 added to the profile: three rows.
    for (int codigo : {1, 2, 1}) {
        dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), codigo);
        frm->SpeedButton5Click();
    }
    // Switched to the profile tab, with events processed so the grids are laid out before their
    // pixels are read.
    frm->PageControl1->setCurrentWidget(frm->TabPerfilVinhetas);
    QApplication::processEvents();
    TDBGridCorvel* perfil = frm->DBGridPerfilVinhetas;
    TDBGridCorvel* catalogo = frm->DBGridVinhetasPerfil;
    const QColor selecao = perfil->palette().color(QPalette::Highlight);
    // The rows drawn in the selection colour (most of their pixels are).
    const auto marcadas = [&](TDBGridCorvel* g) {
        // Grabs what the grid shows. A row counts as marked when more than half of its pixels are
        // exactly the highlight colour.
        const QImage img = g->viewport()->grab().toImage();
        QList<int> l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QRect linha;
            // A row's area is the union of its cells' rectangles.
            for (int c = 0; c < g->model()->columnCount(); ++c)
                linha |= g->visualRect(g->model()->index(r, c));
            int n = 0;
            for (int y = linha.top(); y <= linha.bottom(); ++y)
                for (int x = linha.left(); x <= linha.right(); ++x)
                    n += img.pixelColor(x, y).rgb() == selecao.rgb();
            if (n * 2 > linha.width() * linha.height())
                l << r;
        }
        return l;
    };
    // Row 1 clicked in the profile, then in the catalogue, which keeps the focus.
    for (TDBGridCorvel* g : {perfil, catalogo}) {
        ASSERT_GE(g->model()->rowCount(), 2) << g->objectName().toStdString();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
    }
    QApplication::processEvents();
    EXPECT_EQ(marcadas(perfil), QList<int>{1}) << "the focus is on the catalogue";
    EXPECT_EQ(marcadas(catalogo), QList<int>{1});
    // The add button appends the catalogue's current row: four rows, with the new last one marked.
    QTest::mouseClick(frm->SpeedButton5, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(perfil->model()->rowCount(), 4);
    EXPECT_EQ(marcadas(perfil), QList<int>{3});
}

TEST_F(BotoneiraJanela, ProfileRowsAddedDeletedAndSaved)
{
    mostra();
    // Jingles 2, 1 and 2 added: APLAUSOS, ABERTURA, APLAUSOS.
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 2);
    frm->SpeedButton5Click();
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 1);
    frm->SpeedButton5Click();
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 2);
    frm->SpeedButton5Click();
    auto& p = dm->TB_PerfilVinhetas;
    EXPECT_EQ(p.recordCount(), 3);
    EXPECT_EQ(p.recNo(), 2) << "the new row is selected, at the end";
    // Delete one: exactly the row under the cursor.
    p.moveTo(1);
    // No to the button's question, yes to Del's, yes to delete-all.
    mensagens.answers = {false, true, true};
    frm->SBExcluiVinhetaPerfilClick();
    EXPECT_EQ(p.recordCount(), 3);
    // Del on the grid is the same delete; Ctrl+Del (the grid's own) does nothing.
    QTest::keyClick(frm->DBGridPerfilVinhetas, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(mensagens.texts().size(), 1);
    QTest::keyClick(frm->DBGridPerfilVinhetas, Qt::Key_Delete);
    EXPECT_EQ(mensagens.texts().value(0), QStringLiteral("Confirma a exclusão?"));
    QStringList nomes;
    for (const auto& v : tavro::shared::lePerfil(db))
        nomes << v.nome;
    EXPECT_EQ(nomes, (QStringList{"APLAUSOS", "APLAUSOS"})) << "the middle row went";
    const QString arquivo = station.folder + QStringLiteral("/drives/c/Tavro/Perfil/salvo.vin");
    frm->EscolheArquivoPerfil = [&](bool) { return arquivo; };
    // The two rows written to salvo.vin and read back. The save shows no message: the third
    // message is the delete-all question.
    frm->SBSalvarPerfilClick();
    ASSERT_TRUE(tavro::shared::leArquivoVin(arquivo));
    EXPECT_EQ(tavro::shared::leArquivoVin(arquivo)->size(), 2);
    frm->SBExcluiTodasPerfilClick();
    EXPECT_EQ(mensagens.texts().value(2), QStringLiteral("Confirma a exclusão de todas as Vinhetas?"));
    EXPECT_EQ(mensagens.texts().size(), 3);
    EXPECT_EQ(p.recordCount(), 0);
}

TEST_F(BotoneiraJanela, AProfileSavedOverOnAFullDiskIsKeptAndThePlayerSaysWhy)
{
    // Before, an empty file took the old profile's place without a word.
    tavro::test::DiscoCheio disco(256);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    mostra();
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 2);
    frm->SpeedButton5Click();
    // The profile file on that disk.
    const QString cheio = disco.arquivo(QStringLiteral("Manha.vin"));
    frm->EscolheArquivoPerfil = [&](bool) { return cheio; };
    // A first save with room writes a readable one-jingle profile, whose bytes are kept to
    // compare.
    frm->SBSalvarPerfilClick();
    auto lido = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    };
    const QByteArray antigo = lido(cheio);
    ASSERT_TRUE(tavro::shared::leArquivoVin(cheio));
    // Messages shown so far, so only the new one is checked.
    const qsizetype ditas = mensagens.texts().size();
    // The disk is filled, a second jingle added, and the profile saved over the same file.
    ASSERT_TRUE(disco.enche());
    dm->Q_Vinhetas.locate(QStringLiteral("VIN_CODIGO"), 1);
    frm->SpeedButton5Click();
    frm->SBSalvarPerfilClick();
    EXPECT_EQ(mensagens.texts().mid(ditas),
              QStringList{QStringLiteral("Não foi possível gravar o arquivo Manha.vin: não há espaço livre no disco.")});
    // The old bytes are still there, and no other file is left beside it.
    EXPECT_EQ(lido(cheio), antigo);
    EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("Manha.vin")});
}

} // namespace
