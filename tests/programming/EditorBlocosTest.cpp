// The block view on a real database: opening a block imports its rundown file, insertion and
// deletion keep the order and the block's duration, drops and renumbering.
#include "EditorBlocosFixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>

using namespace editor;

namespace {

// Tomorrow, on which these tests place the 14:30 block.
const QDate kAmanha = kHoje.addDays(1);
const QString k1430 = QStringLiteral("14:30");

// Fixture that opens the editor on tomorrow's block and drops rows onto its grid.
class BlocoTest : public EditorTest {
protected:
    // Opens the editor and moves it to tomorrow, whose only block is 14:30.
    void abreAmanha()
    {
        abre();
        janela->MEDataProgramacao->setDate(kAmanha);
        // Lets the date change load tomorrow's blocks before the current block is checked.
        QApplication::processEvents();
        ASSERT_EQ(janela->BlocoAtual, k1430);
    }
    // Drops at the centre of the block grid's row `r` as if dragged from `origem`.
    void solta(int r, const QString& origem)
    {
        // The drop is handled according to the origin set here.
        janela->OrigemArraste = origem;
        const QRect ret = janela->DBGridComercial->visualRect(janela->DBGridComercial->model()->index(r, 0));
        // The viewport gets a fixed size so the row centre taken above lies inside it.
        janela->DBGridComercial->viewport()->resize(600, 400);
        janela->DBGridComercialDragDrop(ret.center());
    }
};

TEST_F(BlocoTest, OpeningABlockImportsItsRundownFileForTheProgrammingDate)
{
    bloco(kAmanha, k1430);
    bloco(kHoje, QStringLiteral("08:00"));
    // Rundown orders 1, 2 and 3 are imported as 10, 20 and 30, ten times the file's order.
    roteiro(kAmanha, k1430, {linhaRoteiro(k1430, QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("1")),
                             linhaRoteiro(k1430, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("2")),
                             linhaRoteiro(k1430, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("3"))});
    abreAmanha();
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"A 10", "B 20", "C 30"}));
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("Bloco \"14:30\" Pronto para Programação"));
    // A successful import deletes the rundown file.
    EXPECT_FALSE(QFile::exists(arquivoRoteiro(kAmanha, k1430)));
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 3);
    EXPECT_TRUE(janela->AnimaComercial->isHidden());

    // The file arrives again with four spots: the songs and jingles stay, the spots are replaced.
    linha(kAmanha, k1430, QStringLiteral("M1"), QStringLiteral("M"), 15);
    linha(kAmanha, k1430, QStringLiteral("M2"), QStringLiteral("M"), 25);
    roteiro(kAmanha, k1430, {linhaRoteiro(k1430, QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("1")),
                             linhaRoteiro(k1430, QStringLiteral("E"), QStringLiteral("C"), QStringLiteral("2")),
                             linhaRoteiro(k1430, QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("3")),
                             linhaRoteiro(k1430, QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("4"))});
    // Reopening the block imports again. The old spots A, B and C go, the new D to G take 10 to
    // 40, and the songs keep 15 and 25 between them.
    janela->LBBreakClick();
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"D 10", "M1 15", "E 20", "M2 25", "F 30", "G 40"}));
    EXPECT_FALSE(QFile::exists(arquivoRoteiro(kAmanha, k1430)));
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 6);
}

TEST_F(BlocoTest, ABlockWithoutRowsOrFileIsNamedInexistente)
{
    bloco(kAmanha, k1430);
    abreAmanha();
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("Bloco \"14:30\" inexistente..."));
    EXPECT_TRUE(dm->Q_Comercial.isEmpty());
}

TEST_F(BlocoTest, ABadRundownLineChangesNothingAndKeepsTheFile)
{
    // A spot and a song already in the block, which must survive a failed import.
    bloco(kAmanha, k1430);
    linha(kAmanha, k1430, QStringLiteral("S1"), QStringLiteral("C"), 10);
    linha(kAmanha, k1430, QStringLiteral("M1"), QStringLiteral("M"), 15);
    roteiro(kAmanha, k1430, {linhaRoteiro(k1430, QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("1")),
                             linhaRoteiro(k1430, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("x2"))});
    abreAmanha();
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"S1 10", "M1 15"}));
    EXPECT_TRUE(QFile::exists(arquivoRoteiro(kAmanha, k1430)));
    EXPECT_TRUE(janela->AnimaComercial->isHidden());
    EXPECT_TRUE(janela->PMensagem->text().contains(QStringLiteral("linha 2"))) << janela->PMensagem->text().toStdString();
    ASSERT_FALSE(gravadas.shown.isEmpty());
    // The error names the line both in the status bar and in a shown message.
    EXPECT_TRUE(gravadas.shown.last().text.contains(QStringLiteral("linha 2")));
}

TEST_F(BlocoTest, InsertionsTakeTheOrderAfterTheCurrentRowAndKeepTheDuration)
{
    musica(QStringLiteral("00042"), QStringLiteral("Manhã de Sol - Banda Aurora"));
    vinheta(QStringLiteral("VIN1"), QStringLiteral("Rádio Tavro"));
    vinheta(QStringLiteral("HORA"), QStringLiteral("HORA CERTA"), QStringLiteral("00:04"), false);
    // The block's stored total starts at 00:12:30.
    bloco(kAmanha, k1430, QStringLiteral("00:12:30"));
    linha(kAmanha, k1430, QStringLiteral("A"), QStringLiteral("C"), 10);
    linha(kAmanha, k1430, QStringLiteral("B"), QStringLiteral("C"), 20);
    linha(kAmanha, k1430, QStringLiteral("C"), QStringLiteral("C"), 30);
    abreAmanha();
    EXPECT_EQ(janela->EdTotalBloco->text(), QStringLiteral("00:12:30"));

    selecionaLinha(QStringLiteral("B"));
    janela->SBAplicaMusicasClick();
    // The song takes the current row's order + 1 (20 → 21), and each later row moves up by one (C
    // 30 → 31).
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"A 10", "B 20", "00042 21", "C 31"}));
    // The total grows by the song's length, 3 min 35 s here: 00:12:30 → 00:16:05, on screen and in
    // the database.
    EXPECT_EQ(janela->EdTotalBloco->text(), QStringLiteral("00:16:05"));
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:16:05"));
    EXPECT_EQ(dm->Q_Comercial.asString(QStringLiteral("COM_DISPOSITIVO")), QStringLiteral("00042"));
    // The new row is dated at midnight of the programming date and uses drive "D:".
    EXPECT_EQ(dm->Q_Comercial.asDateTime(QStringLiteral("COM_DATA")), meiaNoite(kAmanha));
    EXPECT_EQ(dm->Q_Comercial.asString(QStringLiteral("COM_DRIVE")), QStringLiteral("D:"));

    // The time call has no file and is accepted; it lands after the current row.
    ASSERT_TRUE(dm->Q_Vinhetas.locate(QStringLiteral("VIN_NOME"), QStringLiteral("HORA CERTA")));
    selecionaLinha(QStringLiteral("C"));
    janela->SBAplicaVinhetasClick();
    // With C current at 31, the time call lands at 32 and adds its 4 s: 00:16:05 → 00:16:09.
    EXPECT_EQ(linhas(kAmanha, k1430).last(), QStringLiteral("HORA 32"));
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:16:09"));
    EXPECT_TRUE(gravadas.shown.isEmpty());
}

TEST_F(BlocoTest, APlayerOrderOfTwentyPointZeroOneNeverTiesWithTheNewRow)
{
    musica(QStringLiteral("00042"), QStringLiteral("Manhã de Sol"));
    bloco(kAmanha, k1430);
    linha(kAmanha, k1430, QStringLiteral("A"), QStringLiteral("C"), 20);
    // A player row at 20.01 sits between A and C.
    linha(kAmanha, k1430, QStringLiteral("P"), QStringLiteral("V"), 20.01);
    linha(kAmanha, k1430, QStringLiteral("C"), QStringLiteral("C"), 30);
    abreAmanha();
    selecionaLinha(QStringLiteral("P"));
    janela->SBAplicaMusicasClick();
    // Both programs' orders (ties by ascending or descending key) give the same sequence.
    const QStringList esperado = {"A 20", "P 20.01", "00042 21.01", "C 31"};
    EXPECT_EQ(linhas(kAmanha, k1430), esperado);
    QStringList jogador;
    QSqlQuery q = dados.exec(QStringLiteral("SELECT COM_DISPOSITIVO, COM_ORDEM FROM TB_COMERCIAL WHERE COM_BREAK = :B "
                                            "ORDER BY COM_ORDEM, COM_CODIGO DESC"), {{"B", k1430}});
    while (q.next())
        jogador << q.value(0).toString() + QLatin1Char(' ') + QString::number(q.value(1).toDouble());
    EXPECT_EQ(jogador, esperado);
}

TEST_F(BlocoTest, AnEmptyBlockTakesOrderOneAndAPlayedBlockKeepsItsTotal)
{
    musica(QStringLiteral("00042"), QStringLiteral("Manhã de Sol"));
    bloco(kAmanha, k1430, QStringLiteral("00:00:00"));
    abreAmanha();
    // With no rows, the first insertion takes order 1.
    janela->SBAplicaMusicasClick();
    EXPECT_EQ(linhas(kAmanha, k1430), QStringList{"00042 1"});
    // A stored total of 00:00:00 is not raised by the insertion, and the deletion below leaves it
    // at zero too.
    EXPECT_EQ(janela->EdTotalBloco->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:00:00"));
    janela->DBGridCorvel2KeyDown(Qt::Key_Delete);
    EXPECT_TRUE(linhas(kAmanha, k1430).isEmpty());
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:00:00"));
}

TEST_F(BlocoTest, ItemsWithoutAudioAreRefused)
{
    musica(QStringLiteral("00042"), QStringLiteral("Sem Som"), QStringLiteral("03:00"), false);
    vinheta(QStringLiteral("VIN9"), QStringLiteral("Muda"), QStringLiteral("00:05"), false);
    bloco(kAmanha, k1430);
    linha(kAmanha, k1430, QStringLiteral("A"), QStringLiteral("C"), 10);
    abreAmanha();
    janela->SBAplicaMusicasClick();
    janela->SBAplicaVinhetasClick();
    // Both refusals are shown in that order, and the block keeps only its one row.
    EXPECT_EQ(gravadas.texts(), (QStringList{QStringLiteral("A Música selecionada não possui áudio!"),
                                             QStringLiteral("A vinheta selecionada não possui áudio!")}));
    EXPECT_EQ(linhas(kAmanha, k1430), QStringList{"A 10"});
}

TEST_F(BlocoTest, DeletionFollowsThePermissionAndNeverStoresAZeroTotal)
{
    bloco(kAmanha, k1430, QStringLiteral("00:00:40"));
    linha(kAmanha, k1430, QStringLiteral("S1"), QStringLiteral("C"), 10, QStringLiteral("00:30"));
    linha(kAmanha, k1430, QStringLiteral("V1"), QStringLiteral("V"), 20, QStringLiteral("00:10"));
    linha(kAmanha, k1430, QStringLiteral("M1"), QStringLiteral("M"), 30, QStringLiteral("00:40"));
    // With CFG_PERMISSAOCOMERCIAL set to 'N', the spot "C" row cannot be deleted.
    dados.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_PERMISSAOCOMERCIAL = 'N'"));
    abreAmanha();

    selecionaLinha(QStringLiteral("S1"));
    janela->SpeedButton3Click();
    // The spot stays, and so does the total.
    EXPECT_EQ(linhas(kAmanha, k1430).size(), 3);
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:00:40"));

    selecionaLinha(QStringLiteral("V1"));
    QTest::keyClick(janela->DBGridComercial, Qt::Key_Delete);
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"S1 10", "M1 30"}));
    // The jingle can be deleted: 00:40 − 00:10 = 00:30.
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:00:30"));
    // After the deletion, the cursor is on the next row, M1.
    EXPECT_EQ(dm->Q_Comercial.asString(QStringLiteral("COM_DISPOSITIVO")), QStringLiteral("M1"));

    // 00:30 - 00:40 would reach below zero: the stored total stays.
    janela->SpeedButton3Click();
    EXPECT_EQ(linhas(kAmanha, k1430), QStringList{"S1 10"});
    EXPECT_EQ(duracao(kAmanha, k1430), QStringLiteral("00:00:30"));
    EXPECT_EQ(janela->EdTotalBloco->text(), QStringLiteral("00:00:30"));
}

TEST_F(BlocoTest, DropsLandAfterTheRowUnderThePointer)
{
    musica(QStringLiteral("00042"), QStringLiteral("Manhã de Sol"));
    bloco(kAmanha, k1430);
    linha(kAmanha, k1430, QStringLiteral("A"), QStringLiteral("C"), 10);
    linha(kAmanha, k1430, QStringLiteral("B"), QStringLiteral("C"), 20);
    const int c = linha(kAmanha, k1430, QStringLiteral("C"), QStringLiteral("C"), 30);
    abreAmanha();

    // A block row dragged onto the first row takes that row's order + 1.
    janela->CodigoArraste = c;
    solta(0, QStringLiteral("COMERCIAL"));
    // Dropped on A (10), C takes 11 and B moves from 20 to 21 to stay after it.
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"A 10", "C 11", "B 21"}));
    EXPECT_EQ(dm->Q_Comercial.asString(QStringLiteral("COM_DISPOSITIVO")), QStringLiteral("C"));

    // A song dropped on the last row lands after it; a drop from the work area does nothing.
    solta(2, QStringLiteral("MUSICAS"));
    // Dropped on row 2, B at 21, the song takes 22.
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"A 10", "C 11", "B 21", "00042 22"}));
    solta(0, QStringLiteral("AREA"));
    // A drop whose origin is "AREA" inserts nothing.
    EXPECT_EQ(linhas(kAmanha, k1430).size(), 4);
}

TEST_F(BlocoTest, ReordenarRenumbersFromOne)
{
    bloco(kAmanha, k1430);
    for (const auto& [codigo, ordem] : {std::pair{"A", 10.0}, {"B", 11.0}, {"C", 20.0}, {"D", 30.0}})
        linha(kAmanha, k1430, QString::fromLatin1(codigo), QStringLiteral("C"), ordem);
    abreAmanha();
    janela->SBReordenaRoteiro->click();
    // Reordenar renumbers the rows 1, 2, 3, … in their current order, closing gaps such as 11 →
    // 20.
    EXPECT_EQ(linhas(kAmanha, k1430), (QStringList{"A 1", "B 2", "C 3", "D 4"}));
}

TEST_F(BlocoTest, TheWindowStartsOnTodayAndTheKeysWalkTheBlocks)
{
    bloco(kHoje, QStringLiteral("08:00"), QStringLiteral("00:03:00"));
    bloco(kHoje, QStringLiteral("09:00"), QStringLiteral("00:04:00"));
    linha(kHoje, QStringLiteral("09:00"), QStringLiteral("X"), QStringLiteral("C"), 10);
    abre();
    // The window opens on today and selects the first block, 08:00, showing its stored total.
    EXPECT_EQ(janela->MEDataProgramacao->date(), kHoje);
    EXPECT_TRUE(janela->LBBreak->isEnabled());
    EXPECT_EQ(janela->BlocoAtual, QStringLiteral("08:00"));
    EXPECT_EQ(janela->EdTotalBloco->text(), QStringLiteral("00:03:00"));
    // F2 moves to the next block, which loads its one row; F3 moves back.
    janela->FormKeyDown(Qt::Key_F2);
    EXPECT_EQ(janela->BlocoAtual, QStringLiteral("09:00"));
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("Bloco \"09:00\" Pronto para Programação"));
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 1);
    janela->FormKeyDown(Qt::Key_F3);
    EXPECT_EQ(janela->BlocoAtual, QStringLiteral("08:00"));

    // A date without blocks.
    janela->MEDataProgramacao->setDate(kHoje.addDays(5));
    // A date with no blocks disables the list and shows the no-programming message.
    EXPECT_FALSE(janela->LBBreak->isEnabled());
    EXPECT_EQ(janela->PMensagem->text(), QStringLiteral("Não há Programação para hoje!"));
}

TEST(EditorCores, RowColoursFollowTheKind)
{
    // The default colour is used only for an unknown kind, here the empty one.
    const QColor padrao(1, 2, 3);
    struct Caso { const char* tipo; const char* cliente; QColor cor; };
    const Caso casos[] = {{"C", "X", Qt::black},           {"V", "X", QColor(0, 0, 255)},
                          {"V", "HORA CERTA", QColor(255, 128, 0)}, {"M", "X", QColor(0, 0, 128)},
                          {"T", "X", QColor(255, 0, 0)},   {"R", "X", QColor(234, 117, 0)},
                          {"", "X", padrao}};
    for (const Caso& c : casos)
        EXPECT_EQ(CorLinhaComercial(QString::fromLatin1(c.tipo), QString::fromLatin1(c.cliente), padrao), c.cor) << c.tipo;
}

} // namespace

#include "demo/CriaEstacao.h"

namespace {

// The demo station: today's blocks show at once, tomorrow's hold songs and a jingle and
// take their spots from the rundown files when opened.
TEST(EditorDemo, OpensOnTheDemoStationsBlocks)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/demo-editor");
    o.dia = kHoje;
    o.rapida = true;
    o.musicas = 4;
    // CriaEstacaoDemo returns an empty string on success, otherwise the error text.
    ASSERT_EQ(CriaEstacaoDemo(o), QString());
    // The editor finds the station through TAVRO_HOME; it is unset at the end.
    qputenv("TAVRO_HOME", o.pasta.toLocal8Bit());
    tavro::app::RecordedMessages gravadas;
    tavro::app::ScopedMessages escopo(gravadas);
    tavro::clock::ManualClock relogio{QDateTime(kHoje, QTime(10, 0))};
    tavro::audio::OfflineOutput saida;
    tavro::db::Database conexao(QStringLiteral("demo-editor"));
    {
        TDM dm(conexao, o.pasta);
        ASSERT_TRUE(dm.DataModuleCreate().connected);
        TFPrincipal janela(relogio, &saida);
        janela.LigaDados(dm);
        janela.show();
        QApplication::processEvents();
        // Today has 24 blocks; the first, 00:30, opens with 3 rows.
        EXPECT_EQ(dm.Q_Break.recordCount(), 24);
        EXPECT_EQ(janela.BlocoAtual, QStringLiteral("00:30"));
        EXPECT_EQ(dm.Q_Comercial.recordCount(), 3);
        EXPECT_EQ(janela.PMensagem->text(), QStringLiteral("Bloco \"00:30\" Pronto para Programação"));
        EXPECT_GE(dm.Q_Musicas.recordCount(), 4);

        janela.MEDataProgramacao->setDate(kHoje.addDays(1));
        QApplication::processEvents();
        // Moving the block cursor to 09:30 is enough for the window to switch to that block.
        ASSERT_TRUE(dm.Q_Break.locate(QStringLiteral("BREAK_BREAK"), QStringLiteral("09:30")));
        EXPECT_EQ(janela.BlocoAtual, QStringLiteral("09:30"));
        QStringList tipos;
        for (dm.Q_Comercial.first(); !dm.Q_Comercial.eof(); dm.Q_Comercial.next())
            tipos << dm.Q_Comercial.asString(QStringLiteral("COM_TIPO"));
        // Its kinds in order: a jingle, a spot, a song and a spot.
        EXPECT_EQ(tipos, (QStringList{"V", "C", "M", "C"}));
        EXPECT_FALSE(janela.EdTotalBloco->text().isEmpty());

        janela.MEDataProgramacao->setDate(kHoje.addDays(-1));
        // Yesterday has 3 blocks, and no message was shown on any of the three dates.
        EXPECT_EQ(dm.Q_Break.recordCount(), 3);
        EXPECT_TRUE(gravadas.shown.isEmpty()) << gravadas.texts().join(QLatin1Char('|')).toStdString();
    }
    qunsetenv("TAVRO_HOME");
}

} // namespace
