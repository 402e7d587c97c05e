// The work area, the play lists and block song lists, the duration rescan and the
// programmed-time dialog and report, on a real database, real files and real audio.
#include "DiscoCheio.h"
#include "EditorBlocosFixture.h"
#include "PdfText.h"
#include "demo/CriaEstacao.h"
#include "TestDatabase.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/InputBox.h"
#include "shared/ListaPms.h"
#include "programming/EditorBlocos/U_CalcularProgramacao.h"
#include "programming/EditorBlocos/U_ProgAreaAutomatico.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace editor;
using tavro::text::Duration;

namespace {

// The block time shared by every case that builds a block for today.
const QString k1430 = QStringLiteral("14:30");

// Fixture for the editor's work area. It adds recorded input-box answers to EditorTest; SetUp
// installs them after the base is up, and TearDown removes them before the base tears down.
class AreaTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Routes the editor's input prompts to entradas, so answers queued in a case are used
        // instead of a dialog.
        tavro::app::setInputs(&entradas);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so nothing keeps pointing at this fixture's member
        // once the case ends.
        tavro::app::setInputs(nullptr);
        EditorTest::TearDown();
    }
    // Opens the editor, then brings up the work-area tab that most cases act on.
    void abreArea()
    {
        abre();
        janela->PageControl->setCurrentWidget(janela->TBArea);
    }
    // Builds a row whose device and name are both the code, so area() can identify it by that
    // code.
    LinhaArea linhaArea(const QString& codigo, int ordem, const QString& tipo = QStringLiteral("M"))
    {
        LinhaArea l;
        l.Are_Dispositivo = codigo;
        l.Are_Nome = codigo;
        l.Are_Tipo = tipo;
        l.Are_Ordem = ordem;
        return l;
    }
    // The work area as "code order" in its order.
    QStringList area() const
    {
        QStringList out;
        for (const LinhaArea& l : janela->DataSetArea->Linhas())
            out << l.Are_Dispositivo + QLatin1Char(' ') + QString::number(l.Are_Ordem);
        return out;
    }
    // A failed open is flagged as a test failure, and the read then returns an empty array.
    QByteArray le(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }
    void escreve(const QString& caminho, const QByteArray& dados)
    {
        // Creates the parent folders first, so a file can be written under paths like PMusical or
        // Listas.
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // Runs the rescan to its end on the manual clock.
    void calcula()
    {
        // Starts the rescan. The manual clock is then advanced, with events processed at each
        // step, until CalculandoBloco() turns false; the case fails if that never happens.
        janela->SBCalculaBlocoClick();
        ASSERT_TRUE(relogio.advanceUntil(
            [this] {
                QApplication::processEvents();
                return !janela->CalculandoBloco();
            },
            60000, 100));
    }

    // The scoped object installs the recorded file dialogs for the fixture's lifetime. Each case
    // queues file names and filter choices on dialogos.
    tavro::app::RecordedFileDialogs dialogos;
    tavro::app::ScopedFileDialogs escopoDialogos{dialogos};
    tavro::app::RecordedInputs entradas;
};

// leftJustified pads with spaces up to n and does not truncate a longer string by default.
QString pad(const QString& s, int n)
{
    return s.leftJustified(n, QLatin1Char(' '));
}

TEST(ListasArquivo, GoldenLinesOfBothFormats)
{
    ItemPla p;
    p.dispositivo = QStringLiteral("00123");
    p.drive = QStringLiteral("D:");
    p.extensao = QStringLiteral("mp3");
    p.interprete = QStringLiteral("GRUPO SOL");
    // For a song, the name field drops the " - performer" part: "NOITE CLARA - GRUPO SOL" is
    // written as "NOITE CLARA".
    p.nome = CampoNomePla(QStringLiteral("M"), QStringLiteral("NOITE CLARA - GRUPO SOL"), p.interprete);
    p.ordem = QStringLiteral("1");
    p.tempo = QStringLiteral("03:45");
    p.tipo = QStringLiteral("M");
    p.compositor = QStringLiteral("R. MONTE");
    p.musCodigo = QStringLiteral("57");
    // Field widths are 8, 2, 3, 45, 45, 250, 15, 5, 1, 45 and 15, with single spaces between them,
    // then CR LF. That adds up to 446 bytes, and the title starts at offset 62 and the song code
    // at offset 429.
    const QByteArray esperado = (pad("00123", 8) + ' ' + "D:" + ' ' + "mp3" + ' ' + pad("GRUPO SOL", 45) + ' '
                                 + pad("NOITE CLARA", 45) + ' ' + QString(250, ' ') + ' ' + pad("1", 15) + ' ' + "03:45"
                                 + ' ' + "M" + ' ' + pad("R. MONTE", 45) + ' ' + pad("57", 15) + "\r\n")
                                    .toLatin1();
    EXPECT_EQ(GravaPla({p}), esperado);
    EXPECT_EQ(esperado.size(), 446);

    ItemPms s;
    s.dispositivo = QStringLiteral("00123");
    s.titulo = QStringLiteral("NOITE CLARA");
    s.tempo = QStringLiteral("03:45");
    s.extensao = QStringLiteral("mp3");
    s.tipo = QStringLiteral("M");
    s.drive = QStringLiteral("D:");
    s.interprete = QStringLiteral("GRUPO SOL");
    s.compositor = QStringLiteral("R. MONTE");
    s.musCodigo = QStringLiteral("57");
    const QByteArray pms = GravaPms({s});
    // The same sum for the block list: 8 + 1 + 45 + 1 + 15 + 45 + 1 + 45 + 1 + 15 + 2 = 179 bytes.
    EXPECT_EQ(pms, (pad("00123", 8) + ' ' + pad("NOITE CLARA", 45) + ' ' + "03:45 mp3 M D: " + pad("GRUPO SOL", 45) + ' '
                    + pad("R. MONTE", 45) + ' ' + pad("57", 15) + "\r\n")
                       .toLatin1());
    EXPECT_EQ(pms.size(), 179);
    // Two copies separated by an empty line. The reader stops at the empty line, so only the first
    // copy is read.
    const LeituraPms lido = LePms(pms + "\r\n" + pms);
    ASSERT_TRUE(lido.ok());
    ASSERT_EQ(lido.itens.size(), 1);   // reading stops at the empty line
    // Reading joins the title and performer back into the full name.
    EXPECT_EQ(TituloPms(lido.itens[0]), QStringLiteral("NOITE CLARA - GRUPO SOL"));
    EXPECT_EQ(CodigoMusicaPms(lido.itens[0]), 57);

    QByteArray ruim = pms;
    ruim.replace("57 ", "5x ");
    const LeituraPms r = LePms(pms + ruim);
    EXPECT_EQ(r.linhaComErro, 2);
    EXPECT_TRUE(r.itens.isEmpty());
}

TEST_F(AreaTest, InsertionsTakeTheRightPositionsAndTheTotalFollows)
{
    musica(QStringLiteral("00042"), QStringLiteral("CANCAO - FULANO"), QStringLiteral("03:00"));
    abreArea();
    ASSERT_TRUE(janela->DataSetArea->IsEmpty());
    ASSERT_TRUE(dm->Q_Musicas.locate(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00042")));
    // In an empty area the catalogue's current song takes order 1.
    janela->SBAplicaMusicasClick();
    EXPECT_EQ(area(), QStringList{"00042 1"});
    janela->SBAplicaMusicasClick();   // after the last: last + 1
    EXPECT_EQ(area(), (QStringList{"00042 1", "00042 2"}));

    janela->DataSetArea->EmptyDataSet();
    for (int i = 1; i <= 4; ++i)
        janela->DataSetArea->Append(linhaArea(QStringLiteral("R%1").arg(i), i));
    // Row R2 is made current. The song goes in after it with order 3, and each later row shifts by
    // one: R3 to 4, R4 to 5.
    janela->DataSetArea->SetAtual(1);
    janela->EdTotalBlocoArea->setText(QStringLiteral("00:10:00"));
    janela->SBAplicaMusicasClick();
    EXPECT_EQ(area(), (QStringList{"R1 1", "R2 2", "00042 3", "R3 4", "R4 5"}));
    // The song's 03:00 is added to the shown total: 00:10:00 + 03:00 = 00:13:00.
    EXPECT_EQ(janela->EdTotalBlocoArea->text(), QStringLiteral("00:13:00"));
    // The inserted row becomes the current one, which is why the Delete key below removes it.
    EXPECT_EQ(janela->DataSetArea->LinhaAtual()->Are_Nome, QStringLiteral("CANCAO - FULANO"));

    // Deleting (the Delete key on the grid) takes the time off and writes the area's file.
    QTest::keyClick(janela->DBGridArea, Qt::Key_Delete);
    EXPECT_EQ(janela->EdTotalBlocoArea->text(), QStringLiteral("00:10:00"));
    // Deleting leaves a gap in the orders (3 is missing). Only SBReordenaRoteiroClick renumbers
    // the rows to 1 through 4.
    EXPECT_EQ(area(), (QStringList{"R1 1", "R2 2", "R3 4", "R4 5"}));
    EXPECT_TRUE(QFile::exists(station.folder + QStringLiteral("/automatico.xml")));
    janela->SBReordenaRoteiroClick();
    EXPECT_EQ(area(), (QStringList{"R1 1", "R2 2", "R3 3", "R4 4"}));

    // The double-click asks for a new order, proposing the row's current one. The answer 9 moves
    // R1 to the end, because rows are kept sorted by order.
    entradas.answers = {QStringLiteral("9")};
    janela->DataSetArea->SetAtual(0);
    janela->DBGridAreaDblClick();
    EXPECT_EQ(area(), (QStringList{"R2 2", "R3 3", "R4 4", "R1 9"}));
    ASSERT_EQ(entradas.asked.size(), 1);
    EXPECT_EQ(entradas.asked[0].title, QStringLiteral("Informe a Ordem"));
    EXPECT_EQ(entradas.asked[0].proposal, QStringLiteral("1"));
}

TEST_F(AreaTest, TocarPlaysTheWorkAreaRowOnItsPlayerAndLeavesTheCatalogueAlone)
{
    const int k = musica(QStringLiteral("00042"), QStringLiteral("CANCAO - FULANO"), QStringLiteral("09:59"));
    abreArea();
    LinhaArea l = linhaArea(QStringLiteral("00042"), 1);
    l.Are_Drive = QStringLiteral("D:");
    l.Are_Extensao = QStringLiteral("wav");
    janela->DataSetArea->Append(l);
    // Playing uses the work-area row's device and extension. That gives a file name ending in
    // 00042.wav, played on the area's own player.
    janela->ocar1->trigger();
    EXPECT_TRUE(janela->AM_Musica->fileName().endsWith(QStringLiteral("00042.wav")));
    EXPECT_FALSE(janela->AudicaoCatalogo);
    QApplication::processEvents();
    // Once pending events are handled, the catalogue song's stored time is still 09:59, so playing
    // the row wrote nothing back.
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT MUS_TEMPO FROM TB_MUSICAS WHERE MUS_CODIGO = :K"), {{"K", k}}).toString(),
              QStringLiteral("09:59"));
}

TEST_F(AreaTest, TheAreaFileKeepsEveryFieldButEveryStartEmptiesIt)
{
    abreArea();
    LinhaArea l = linhaArea(QStringLiteral("00042"), 3);
    l.Are_NomeCompleto = QStringLiteral("Canção completa");
    l.Mus_Codigo = 57;
    janela->DataSetArea->Append(l);
    janela->DataSetArea->Append(linhaArea(QStringLiteral("V1"), 2, QStringLiteral("V")));
    // Close() writes the area's file and Open() reads it back. Rows return sorted by order, so V1
    // (order 2) comes before 00042 (order 3).
    ASSERT_TRUE(janela->DataSetArea->Close());
    janela->DataSetArea->Open();
    ASSERT_EQ(area(), (QStringList{"V1 2", "00042 3"}));
    EXPECT_EQ(janela->DataSetArea->Linhas()[1].Are_NomeCompleto, QStringLiteral("Canção completa"));
    EXPECT_EQ(janela->DataSetArea->Linhas()[1].Mus_Codigo, 57);
    // The jingle row had no song code set, and it reads back without one.
    EXPECT_FALSE(janela->DataSetArea->Linhas()[0].Mus_Codigo);

    // The program's next start shows an empty work area.
    janela.reset();
    // A fresh editor start removes the area's content, even though Close() had saved it.
    abreArea();
    EXPECT_TRUE(janela->DataSetArea->IsEmpty());
}

TEST_F(AreaTest, DragsMoveTheDraggedRowItself)
{
    abreArea();
    struct Caso {
        int de, para;
        QStringList esperado;
    };
    // The dragged row takes the target's order + 1, and every other row at or past that order
    // shifts up by one. Case 1: R4 dropped on R2 (order 2) becomes 3, while R3 moves to 4 and R5
    // to 6. Case 2: R2 dropped on R4 becomes 5, and R5 moves to 6.
    const Caso casos[] = {{4, 2, {"R1 1", "R2 2", "R4 3", "R3 4", "R5 6"}},
                          {2, 4, {"R1 1", "R3 3", "R4 4", "R2 5", "R5 6"}}};
    for (const Caso& c : casos) {
        janela->DataSetArea->EmptyDataSet();
        for (int i = 1; i <= 5; ++i)
            janela->DataSetArea->Append(linhaArea(QStringLiteral("R%1").arg(i), i));
        // Gives the grid a real size, so visualRect returns a usable point to drop on.
        janela->DBGridArea->resize(600, 400);
        janela->DataSetArea->SetAtual(c.de - 1);
        // Sets the drag origin and the dragged row's id, as a drag started in the area would.
        janela->OrigemArraste = QStringLiteral("AREA");
        janela->CodigoArraste = janela->DataSetArea->LinhaAtual()->id;
        const QRect r = janela->DBGridArea->visualRect(janela->DataSetArea->index(c.para - 1, 0));
        janela->DBGridAreaDragDrop(r.center());
        EXPECT_EQ(area(), c.esperado) << c.de << "->" << c.para;
    }
}

TEST_F(AreaTest, APlayListOnAFullDiskIsRefusedAndTheOldListKept)
{
    // Refused with the file's name and the reason, the old list read back whole (before, an
    // empty file took its place and the list was taken as saved).
    tavro::test::DiscoCheio disco(256);
    // The case is skipped where a small full disk cannot be set up, and the reason is reported.
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    abreArea();
    janela->DataSetArea->Append(linhaArea(QStringLiteral("00123"), 1));
    const QString cheio = disco.arquivo(QStringLiteral("cheia.pla"));
    escreve(cheio, "antiga\r\n");
    // The disk is filled only after the old list is written, so the save is what runs out of
    // space.
    ASSERT_TRUE(disco.enche());
    EXPECT_FALSE(janela->GravaListaArea(cheio));
    EXPECT_EQ(gravadas.texts().value(gravadas.texts().size() - 1),
              QStringLiteral("Não foi possível gravar o arquivo cheia.pla: não há espaço livre no disco."));
    EXPECT_EQ(le(cheio), QByteArray("antiga\r\n"));
    // Only cheia.pla is left on the disk, so the failed save leaves no extra file beside it.
    EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("cheia.pla")});
}

TEST_F(AreaTest, PlayListsRoundTripAndTheWrongFilterChangesNothing)
{
    abreArea();
    LinhaArea s = linhaArea(QStringLiteral("00123"), 1);
    s.Are_Drive = QStringLiteral("D:");
    s.Are_Extensao = QStringLiteral("mp3");
    s.Are_Interprete = QStringLiteral("GRUPO SOL");
    s.Are_Nome = QStringLiteral("NOITE CLARA - GRUPO SOL");
    s.Are_Tempo = QStringLiteral("03:45");
    s.Are_Compositor = QStringLiteral("R. MONTE");
    s.Mus_Codigo = 57;
    LinhaArea rock = s;
    rock.Are_Nome = QStringLiteral("ROCK-N-ROLL - GRUPO SOL");
    rock.Are_Ordem = 2;
    LinhaArea hora = linhaArea(QStringLiteral("HC"), 3, QStringLiteral("V"));
    hora.Are_Nome = QStringLiteral("HORA CERTA");
    for (const LinhaArea& l : {s, rock, hora})
        janela->DataSetArea->Append(l);
    const QString arquivo = station.folder + QStringLiteral("/lista.pla");
    ASSERT_TRUE(janela->GravaListaArea(arquivo));
    const QByteArray bytes = le(arquivo);
    // Three rows give three lines of 446 bytes each.
    ASSERT_EQ(bytes.size(), 3 * 446);
    EXPECT_EQ(bytes.left(446), GravaPla({ItemPla{QStringLiteral("00123"), QStringLiteral("D:"), QStringLiteral("mp3"),
                                                 QStringLiteral("GRUPO SOL"), QStringLiteral("NOITE CLARA"), {},
                                                 QStringLiteral("1"), QStringLiteral("03:45"), QStringLiteral("M"),
                                                 QStringLiteral("R. MONTE"), QStringLiteral("57")}}));
    // Offset 62 is the title field. The " - GRUPO SOL" suffix is cut, while the hyphens inside
    // "ROCK-N-ROLL" stay.
    EXPECT_EQ(bytes.mid(446 + 62, 11), QByteArray("ROCK-N-ROLL"));
    // The jingle keeps its whole name, padded to the field.
    EXPECT_EQ(bytes.mid(2 * 446 + 62, 11), QByteArray("HORA CERTA "));
    // Offset 429 is the song-code field. A row with no code writes 0.
    EXPECT_EQ(bytes.mid(2 * 446 + 429, 2), QByteArray("0 "));

    // A short line (its order, then nothing from column 376 on) gives no time and no kind.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // 11 bytes plus 348 spaces reach offset 359, where the order field starts. The "4" fills it,
    // and the line ends there.
    f.write("00999    D:" + QByteArray(359 - 11, ' ') + "4\r\n");
    f.close();

    janela->DataSetArea->EmptyDataSet();
    janela->DataSetArea->Append(linhaArea(QStringLiteral("FICA"), 1));
    dialogos.answers = {arquivo};
    // Filter index 1 does not match a work-area list. The open is refused and the area stays as it
    // was.
    dialogos.filterAnswers = {1};
    janela->SBAbrirProgramacaoClick();
    EXPECT_EQ(area(), QStringList{"FICA 1"});
    EXPECT_EQ(gravadas.texts().last(), QStringLiteral("O Arquivo escolhido não é uma programação da Área de Trabalho, \r"
                                                      "Não será possível abrir o arquivo selecionado"));
    ASSERT_EQ(dialogos.asked.size(), 1);
    EXPECT_EQ(dialogos.asked[0].caption, QStringLiteral("Abrir Lista da Programação Musical do Sistema Corvel"));
    // The dialog proposes filter 2 before any answer is given.
    EXPECT_EQ(dialogos.asked[0].filterIndex, 2);

    dialogos.answers = {arquivo};
    janela->SBAbrirProgramacaoClick();
    // The filter left at its proposal opens the list: three written rows plus the short line make
    // four.
    ASSERT_EQ(janela->DataSetArea->RecordCount(), 4);
    const auto& l = janela->DataSetArea->Linhas();
    EXPECT_EQ(l[0].Are_Nome, QStringLiteral("NOITE CLARA - GRUPO SOL"));
    EXPECT_EQ(l[0].Are_Ordem, 1);
    EXPECT_EQ(l[0].Mus_Codigo, 57);
    EXPECT_EQ(l[1].Are_Nome, QStringLiteral("ROCK-N-ROLL - GRUPO SOL"));
    EXPECT_EQ(l[2].Are_Nome, QStringLiteral("HORA CERTA"));
    EXPECT_EQ(l[2].Mus_Codigo, 0);
    EXPECT_EQ(l[3].Are_Dispositivo, QStringLiteral("00999"));
    // The short line had nothing past its order, so it opens with an empty time and kind.
    EXPECT_TRUE(l[3].Are_Tempo.isEmpty());
    EXPECT_TRUE(l[3].Are_Tipo.isEmpty());

    // A bad line, named: the work area stays as it was.
    QByteArray ruim = le(arquivo);
    ruim.replace(446 + 429, 2, "x7");
    const QString ruimPla = station.folder + QStringLiteral("/ruim.pla");
    escreve(ruimPla, ruim);
    dialogos.answers = {ruimPla};
    janela->SBAbrirProgramacaoClick();
    EXPECT_EQ(janela->DataSetArea->RecordCount(), 4);
    EXPECT_TRUE(gravadas.texts().last().contains(QStringLiteral("linha 2"))) << gravadas.texts().last().toStdString();

    // "Inserir" appends after the last position.
    dialogos.answers = {arquivo};
    // "Inserir" appends the four rows after the current last order, so the orders run on to 8.
    janela->BtnMetal6Click();
    EXPECT_EQ(janela->DataSetArea->RecordCount(), 8);
    EXPECT_EQ(janela->DataSetArea->Linhas().last().Are_Ordem, 8);

    // A code longer than its field is refused, the row named, nothing written.
    LinhaArea longo = linhaArea(QStringLiteral("ABCDEFGHIJK"), 20);
    janela->DataSetArea->Append(longo);
    const QString outro = station.folder + QStringLiteral("/outro.pla");
    EXPECT_FALSE(janela->GravaListaArea(outro));
    EXPECT_FALSE(QFile::exists(outro));
    EXPECT_TRUE(gravadas.texts().last().contains(QStringLiteral("linha 9"))) << gravadas.texts().last().toStdString();
}

TEST_F(AreaTest, ShortLinesOfBothListsOpenWithNoTimeAndNoKind)
{
    // A play list whose second line ends after its title: no order, time, kind or song code.
    ItemPla p;
    p.dispositivo = QStringLiteral("00123");
    p.nome = QStringLiteral("NOITE CLARA");
    p.ordem = QStringLiteral("1");
    p.tempo = QStringLiteral("03:45");
    p.tipo = QStringLiteral("M");
    const QString pla = station.folder + QStringLiteral("/curta.pla");
    // The second line carries device, drive, extension, a blank 45-wide performer and then the
    // title, and stops. The title "CURTA" starts at offset 62.
    escreve(pla, GravaPla({p}) + "00999    D: mp3 " + QByteArray(45, ' ') + " CURTA\r\n");
    abreArea();
    dialogos.answers = {pla};
    janela->SBAbrirProgramacaoClick();
    // The short line has no order of its own and shows as order 2, after the first line's order 1.
    ASSERT_EQ(area(), (QStringList{"00123 1", "00999 2"})) << gravadas.texts().join(QLatin1Char('|')).toStdString();
    const LinhaArea curta = janela->DataSetArea->Linhas().at(1);
    EXPECT_EQ(curta.Are_Nome, QStringLiteral("CURTA"));
    EXPECT_EQ(curta.Are_Extensao, QStringLiteral("mp3"));
    EXPECT_TRUE(curta.Are_Tempo.isEmpty());
    EXPECT_TRUE(curta.Are_Tipo.isEmpty());
    EXPECT_FALSE(curta.Mus_Codigo);

    // A block song list whose line ends after its title.
    bloco(kHoje, k1430);
    linha(kHoje, k1430, QStringLiteral("S1"), QStringLiteral("C"), 10);
    janela.reset();
    // The editor is reopened so it loads the new 14:30 block as its current block.
    abre();
    ASSERT_EQ(janela->BlocoAtual, k1430);
    const QString pms = station.folder + QStringLiteral("/PMusical/curta.pms");
    QDir().mkpath(QFileInfo(pms).path());
    // A block-list line with only the device, padded to 8 characters, and the title.
    escreve(pms, "N1       NOVA\r\n");
    dialogos.answers = {pms};
    janela->SBAbrirProgramacaoClick();
    // The new row goes after the block's last order: 10 + 1 = 11.
    EXPECT_EQ(linhas(kHoje, k1430), (QStringList{"S1 10", "N1 11"})) << gravadas.texts().join(QLatin1Char('|')).toStdString();
    // Time and kind are stored empty or NULL, which COALESCE turns into the two empty fields of
    // "||NOVA".
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT COALESCE(COM_TEMPO, '') || '|' || COALESCE(COM_TIPO, '') || '|' || COM_CLIENTE "
                                          "FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'N1'")).toString(),
              QStringLiteral("||NOVA"));
}

TEST_F(AreaTest, AutomaticSaveWritesTheListThePlayerLooksFor)
{
    bloco(QDate(2009, 3, 5), k1430);
    bloco(QDate(2009, 3, 5), QStringLiteral("08:00"));
    abreArea();
    janela->DataSetArea->Append(linhaArea(QStringLiteral("00042"), 1));
    const QString listas = station.folder + QStringLiteral("/Listas");
    // The automatic name is the date as ddMMyyyy and the block time without its colon, inside
    // Listas. The old file there gets replaced.
    const QString alvo = listas + QStringLiteral("/05032009-1430.pla");
    escreve(alvo, "antiga\r\n");

    TFrmProgAreaAutomatico d(*dm, relogio, [this](const QString& f) { return janela->GravaListaArea(f); }, janela.get());
    d.FormShow();
    ASSERT_EQ(d.LBBreak->count(), 2);
    EXPECT_EQ(d.MEDataProgramacao->date(), kHoje);
    d.RBAutomatico->click();
    EXPECT_FALSE(d.PBloco->isHidden());
    // Picking automatic mode shows the block panel, and the dialog is 170 pixels tall.
    EXPECT_EQ(d.height(), 170);
    d.MEDataProgramacao->setDate(QDate(2009, 3, 5));
    d.LBBreak->setCurrentRow(1);
    ASSERT_TRUE(d.BitBtn1Click());
    EXPECT_EQ(d.Gravado(), alvo);
    const LeituraPla lido = LeArquivoPla(alvo);
    ASSERT_TRUE(lido.ok());
    ASSERT_EQ(lido.itens.size(), 1);
    EXPECT_EQ(lido.itens[0].dispositivo, QStringLiteral("00042"));
    EXPECT_EQ(gravadas.texts().last(), QStringLiteral("Programação gravada com sucesso!"));
    // Automatic mode writes without asking for a file.
    EXPECT_TRUE(dialogos.asked.isEmpty());

    // Without a block nothing is written and the user is told.
    TFrmProgAreaAutomatico vazio(*dm, relogio, [this](const QString& f) { return janela->GravaListaArea(f); },
                                 janela.get());
    vazio.RBAutomatico->click();
    // With no block to pick, nothing is written: the count of files in Listas is unchanged.
    vazio.LBBreak->clear();
    const int antes = QDir(listas).entryList(QDir::Files).size();
    EXPECT_FALSE(vazio.BitBtn1Click());
    EXPECT_EQ(QDir(listas).entryList(QDir::Files).size(), antes);
    EXPECT_NE(gravadas.texts().last(), QStringLiteral("Programação gravada com sucesso!"));

    // "Manual" asks for the file, starting in Listas with the play-list entry.
    TFrmProgAreaAutomatico manual(*dm, relogio, [this](const QString& f) { return janela->GravaListaArea(f); },
                                  janela.get());
    dialogos.answers = {station.folder + QStringLiteral("/manual.pla")};
    // This dialog is never switched to automatic, so it asks for a file, opening in Listas with
    // filter 2.
    ASSERT_TRUE(manual.BitBtn1Click());
    EXPECT_TRUE(QFile::exists(station.folder + QStringLiteral("/manual.pla")));
    ASSERT_EQ(dialogos.asked.size(), 1);
    EXPECT_EQ(dialogos.asked[0].caption, QStringLiteral("Salvar Lista da  Programação Musical do Sistema Corvel"));
    EXPECT_EQ(dialogos.asked[0].filterIndex, 2);
    EXPECT_EQ(QDir(dialogos.asked[0].folder).canonicalPath(), QDir(listas).canonicalPath());
}

TEST_F(AreaTest, ABlockSongListReplacesTheSongsInOneGo)
{
    // Three commercials (C) at orders 10, 20 and 30 are interleaved with songs at 15 and 25, in a
    // block that lasts 00:05:00.
    bloco(kHoje, k1430, QStringLiteral("00:05:00"));
    for (int i = 1; i <= 3; ++i)
        linha(kHoje, k1430, QStringLiteral("S%1").arg(i), QStringLiteral("C"), i * 10);
    linha(kHoje, k1430, QStringLiteral("M1"), QStringLiteral("M"), 15, QStringLiteral("03:00"), QStringLiteral("A - B"));
    linha(kHoje, k1430, QStringLiteral("M2"), QStringLiteral("M"), 25, QStringLiteral("03:00"), QStringLiteral("C - D"));
    abre();
    ASSERT_EQ(janela->BlocoAtual, k1430);

    // Saved: only the songs and jingles.
    const QString pms = station.folder + QStringLiteral("/PMusical/bloco.pms");
    QDir().mkpath(QFileInfo(pms).path());
    dialogos.answers = {pms};
    janela->SBSalvarProgramacaoClick();
    const QByteArray salvo = le(pms);
    // Only the two songs are saved, one 179-byte line each. Their name "A - B" is split, with "A"
    // as the title.
    EXPECT_EQ(salvo.size(), 2 * 179);
    EXPECT_TRUE(salvo.startsWith("M1       A    "));

    ItemPms a{QStringLiteral("N1"), QStringLiteral("NOVA"), QStringLiteral("04:00"), QStringLiteral("mp3"),
              QStringLiteral("M"), QStringLiteral("D:"), QStringLiteral("BANDA"), {}, QStringLiteral("7")};
    ItemPms b{QStringLiteral("V1"), QStringLiteral("VINHETA"), QStringLiteral("00:05"), QStringLiteral("mp3"),
              QStringLiteral("V"), {}, {}, {}, QStringLiteral("0")};
    const QString lista = station.folder + QStringLiteral("/PMusical/nova.pms");
    escreve(lista, GravaPms({a, b}));

    // The wrong filter: the message, nothing changed.
    dialogos.answers = {lista};
    // Filter 2 marks a work-area list. A block-list file opened under it is refused, and the block
    // keeps all five rows.
    dialogos.filterAnswers = {2};
    janela->SBAbrirProgramacaoClick();
    EXPECT_EQ(gravadas.texts().last(), QStringLiteral("O Arquivo escolhido é uma programação da Área de trabalho, \r"
                                                      "Não será possível abrir o arquivo selecionado"));
    EXPECT_EQ(linhas(kHoje, k1430), (QStringList{"S1 10", "M1 15", "S2 20", "M2 25", "S3 30"}));

    // A bad line, named: nothing changed.
    const QString ruim = station.folder + QStringLiteral("/PMusical/ruim.pms");
    ItemPms c = b;
    c.musCodigo = QStringLiteral("x");
    escreve(ruim, GravaPms({a, c}));
    dialogos.answers = {ruim};
    janela->SBAbrirProgramacaoClick();
    EXPECT_TRUE(gravadas.texts().last().contains(QStringLiteral("linha 2")));
    EXPECT_EQ(linhas(kHoje, k1430), (QStringList{"S1 10", "M1 15", "S2 20", "M2 25", "S3 30"}));

    dialogos.answers = {lista};
    janela->SBAbrirProgramacaoClick();
    // The old songs are removed and the commercials stay. The new rows follow the last remaining
    // order, 30, as 31 and 32.
    EXPECT_EQ(linhas(kHoje, k1430), (QStringList{"S1 10", "S2 20", "S3 30", "N1 31", "V1 32"}));
    // Opening the list leaves the block's stored duration unchanged.
    EXPECT_EQ(duracao(kHoje, k1430), QStringLiteral("00:05:00"));
    // The stored name is the title and performer joined with " - ".
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT COM_CLIENTE FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'N1'")).toString(),
              QStringLiteral("NOVA - BANDA"));
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT MUS_CODIGO FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'N1'")).toInt(), 7);
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 5);
}

TEST_F(AreaTest, RescanMeasuresEveryFileAndStoresTheTotal)
{
    const QString comercial = station.folder + QStringLiteral("/drives/c/Comercial/");
    const QString musicas = station.folder + QStringLiteral("/drives/d/Musicas/");
    // Lengths are rounded to whole seconds: 30.4 and 29.6 both give 00:30, and 15.5 gives 00:16.
    // FALTA has no file and gets 00:00.
    escreveWav(comercial + QStringLiteral("A.mp3"), 30.4);
    escreveWav(comercial + QStringLiteral("B.mp3"), 29.6);
    escreveWav(comercial + QStringLiteral("C.mp3"), 15.5);
    bloco(kHoje, k1430, QStringLiteral("00:09:00"));
    linha(kHoje, k1430, QStringLiteral("A"), QStringLiteral("C"), 10, QStringLiteral("00:29"));
    linha(kHoje, k1430, QStringLiteral("B"), QStringLiteral("C"), 20, QStringLiteral("00:29"));
    linha(kHoje, k1430, QStringLiteral("C"), QStringLiteral("C"), 30, QStringLiteral("00:29"));
    linha(kHoje, k1430, QStringLiteral("FALTA"), QStringLiteral("C"), 40, QStringLiteral("00:29"));
    abre();
    calcula();
    auto tempos = [this] {
        QStringList out;
        QSqlQuery q = dados.exec(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_BREAK = :B ORDER BY COM_ORDEM"),
                                 {{"B", k1430}});
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(tempos(), (QStringList{"00:30", "00:30", "00:16", "00:00"}));
    // The block total is 30 + 30 + 16 = 76 s, shown as 00:01:16.
    EXPECT_EQ(duracao(kHoje, k1430), QStringLiteral("00:01:16"));
    EXPECT_EQ(janela->EdTotalBloco->text(), QStringLiteral("00:01:16"));
    EXPECT_TRUE(janela->PageControl->tabBar()->isEnabled());
    EXPECT_TRUE(janela->LBBreak->isEnabled());

    // A song first, with its stored time: counted unprobed. A song later: probed (211.2 s).
    dados.exec(QStringLiteral("DELETE FROM TB_COMERCIAL"));
    dados.exec(QStringLiteral("UPDATE TB_COMERCIAL SET COM_TEMPO = NULL"));
    escreveWav(musicas + QStringLiteral("S1.mp3"), 211.2);
    const int k1 = linha(kHoje, k1430, QStringLiteral("S1"), QStringLiteral("M"), 1, QStringLiteral("03:30"));
    linha(kHoje, k1430, QStringLiteral("A"), QStringLiteral("C"), 2, QStringLiteral("00:10"));
    const int k3 = linha(kHoje, k1430, QStringLiteral("S1"), QStringLiteral("M"), 3, QStringLiteral("03:30"));
    dados.exec(QStringLiteral("UPDATE TB_COMERCIAL SET COM_DRIVE = 'D:' WHERE COM_TIPO = 'M'"));
    janela->LBBreakClick();
    calcula();
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_CODIGO = :K"), {{"K", k1}}).toString(),
              QStringLiteral("03:30"));
    // The second S1 is probed: 211.2 s rounds to 211 s, which is 03:31.
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_CODIGO = :K"), {{"K", k3}}).toString(),
              QStringLiteral("03:31"));
    // 03:30 + 30 + 211
    EXPECT_EQ(duracao(kHoje, k1430), QStringLiteral("00:07:31"));

    // The work area: only its own total; the database is untouched.
    janela->PageControl->setCurrentWidget(janela->TBArea);
    for (LinhaArea l : {linhaArea(QStringLiteral("A"), 1, QStringLiteral("C")), linhaArea(QStringLiteral("B"), 2, QStringLiteral("V"))}) {
        l.Are_Extensao = QStringLiteral("mp3");
        janela->DataSetArea->Append(l);
    }
    calcula();
    // Both rows measure 30 s each, so the area total is 00:01:00 and the first row stores 00:30.
    // The block's stored duration does not move.
    EXPECT_EQ(janela->EdTotalBlocoArea->text(), QStringLiteral("00:01:00"));
    EXPECT_EQ(janela->DataSetArea->Linhas()[0].Are_Tempo, QStringLiteral("00:30"));
    EXPECT_EQ(duracao(kHoje, k1430), QStringLiteral("00:07:31"));
}

// A WAVE of silence at 1 kHz, 8-bit mono: long files stay small.
void wavLongo(const QString& caminho, int segundos)
{
    // A 44-byte RIFF header. The chunk size is 36 + n, and the fmt chunk says PCM, 1 channel, 1000
    // Hz, 1000 bytes/s, block align 1, 8 bits, followed by n data bytes. For example, 6000 s gives
    // n = 6,000,000.
    QByteArray h;
    auto u32 = [&h](quint32 v) { for (int i = 0; i < 4; ++i) h.append(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&h](quint16 v) { h.append(char(v & 0xff)); h.append(char(v >> 8)); };
    const quint32 n = quint32(segundos) * 1000;
    h.append("RIFF");
    u32(36 + n);
    h.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(1000); u32(1000); u16(1); u16(8);
    h.append("data");
    u32(n);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // For unsigned 8-bit samples, 0x80 is the midpoint, so the data is silence.
    f.write(h + QByteArray(int(n), char(0x80)));
}

TEST_F(AreaTest, ALengthTooWideForTheRowKeepsItsTimeAndTheControlsStayLockedMeanwhile)
{
    const QString comercial = station.folder + QStringLiteral("/drives/c/Comercial/");
    escreveWav(comercial + QStringLiteral("A.mp3"), 10);
    // 100 minutes cannot be written in the row's minutes-and-seconds time.
    wavLongo(comercial + QStringLiteral("L.mp3"), 100 * 60);
    bloco(kHoje, k1430, QStringLiteral("00:09:00"));
    linha(kHoje, k1430, QStringLiteral("A"), QStringLiteral("C"), 10, QStringLiteral("00:29"));
    const int longo = linha(kHoje, k1430, QStringLiteral("L"), QStringLiteral("C"), 20, QStringLiteral("59:00"));
    abre();
    janela->SBCalculaBlocoClick();
    // While the rescan runs, the tab bar, the date and the block list are disabled, and the
    // message counts the rows.
    EXPECT_TRUE(janela->CalculandoBloco());
    EXPECT_FALSE(janela->PageControl->tabBar()->isEnabled());
    EXPECT_FALSE(janela->MEDataProgramacao->isEnabled());
    EXPECT_FALSE(janela->LBBreak->isEnabled());
    EXPECT_TRUE(janela->PMensagem->text().startsWith(QStringLiteral("Calculando: linha 1 de 2")));
    QString visto;
    ASSERT_TRUE(relogio.advanceUntil(
        [&] {
            QApplication::processEvents();
            // The message is captured as it goes by, because the final message replaces it once
            // the rescan finishes.
            if (janela->PMensagem->text().contains(QStringLiteral("não cabe")))
                visto = janela->PMensagem->text();
            return !janela->CalculandoBloco();
        },
        60000, 100));
    EXPECT_TRUE(visto.contains(QStringLiteral("Linha 2"))) << visto.toStdString();
    EXPECT_EQ(dados.scalar(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_CODIGO = :K"), {{"K", longo}}).toString(),
              QStringLiteral("59:00"));
    // The long row keeps its 59:00 but is left out of the total, which counts only A's 10 s.
    EXPECT_EQ(duracao(kHoje, k1430), QStringLiteral("00:00:10"));
    EXPECT_TRUE(janela->PageControl->tabBar()->isEnabled());
    EXPECT_TRUE(janela->MEDataProgramacao->isEnabled());
    EXPECT_TRUE(janela->PMensagem->text().endsWith(QStringLiteral("tempo mantido na linha 2")));
}

TEST(CorLinhaArea, SongsNavyJinglesBlueTheTimeCallOrangeOthersTheGridsColour)
{
    const QColor padrao(1, 2, 3);
    // The name matters only for jingles: only a jingle named "HORA CERTA" turns orange. Every
    // other kind falls back to the grid's colour passed in.
    EXPECT_EQ(CorLinhaArea(QStringLiteral("M"), QStringLiteral("X"), padrao), QColor(0, 0, 128));
    EXPECT_EQ(CorLinhaArea(QStringLiteral("V"), QStringLiteral("X"), padrao), QColor(0, 0, 255));
    EXPECT_EQ(CorLinhaArea(QStringLiteral("V"), QStringLiteral("HORA CERTA"), padrao), QColor(255, 128, 0));
    for (const char* t : {"C", "T", "", "E"})
        EXPECT_EQ(CorLinhaArea(QString::fromLatin1(t), QStringLiteral("HORA CERTA"), padrao), padrao) << t;
}

TEST(SomaProgramacao, TheFourCasesOfThePeriod)
{
    const QDate d10(2026, 3, 10), d11(2026, 3, 11), d12(2026, 3, 12);
    const QList<BlocoProgramado> blocos = {
        {d10, "07:00", "00:01:00"}, {d10, "08:00", "00:02:00"}, {d10, "20:00", "00:03:00"},
        {d11, "00:00", "00:04:00"}, {d11, "23:00", "00:05:00"}, {d12, "09:00", "00:06:00"},
        {d12, "10:00", "00:07:00"}};
    struct Caso {
        QDate ini, fin;
        QString bi, bf;
        QString esperado;
    };
    // Case 1: 08:00 on the 10th through 09:00 on the 12th gives 2 + 3 + 4 + 5 + 6 = 20 minutes.
    // Case 2: a start after the end on the same day gives zero. Case 3: both ends count, 1 + 2 =
    // 3. Case 4: 4 + 5 = 9.
    const Caso casos[] = {
        {d10, d12, "08:00", "09:00", "00:20:00"},   // 2 + 3 + 4 + 5 + 6
        {d10, d10, "10:00", "09:00", "00:00:00"},
        {d10, d10, "07:00", "08:00", "00:03:00"},
        {d11, d11, "00:00", "23:00", "00:09:00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SomaProgramacao(blocos, c.ini, c.fin, c.bi, c.bf)->toHhMmSs(), c.esperado) << c.bi.toStdString();
    // 05:00 + 07:30 + 02:45 = 15:15.
    EXPECT_EQ(SomaProgramacao({{d10, "01:00", "00:05:00"}, {d10, "02:00", "00:07:30"}, {d10, "03:00", "00:02:45"}}, d10,
                              d10, "01:00", "03:00")
                  ->toHhMmSs(),
              QStringLiteral("00:15:15"));
    // Past a day the hours go on.
    EXPECT_EQ(SomaProgramacao({{d10, "01:00", "13:00:00"}, {d10, "02:00", "12:00:00"}}, d10, d10, "01:00", "02:00")
                  ->toHhMmSs(),
              QStringLiteral("25:00:00"));
    QString erro;
    // A block in range with an empty duration gives no sum, and the error names that block's time.
    EXPECT_FALSE(SomaProgramacao({{d11, "01:00", ""}}, d10, d12, "01:00", "02:00", &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("01:00")));
}

TEST_F(AreaTest, TheDialogTotalsAPeriodAndPrintsTheReport)
{
    const QDate d1 = kHoje, d2 = kHoje.addDays(1);
    bloco(d1, QStringLiteral("08:00"), QStringLiteral("00:05:00"));
    bloco(d1, QStringLiteral("09:00"), QStringLiteral("00:07:30"));
    bloco(d2, QStringLiteral("08:00"), QStringLiteral("00:02:45"));
    linha(d1, QStringLiteral("08:00"), QStringLiteral("SPOT1"), QStringLiteral("C"), 10, "00:30", QStringLiteral("LOJA X"));
    linha(d1, QStringLiteral("08:00"), QStringLiteral("M1"), QStringLiteral("M"), 15, "03:00", QStringLiteral("CANCAO - FULANO"));
    linha(d1, QStringLiteral("09:00"), QStringLiteral("T1"), QStringLiteral("T"), 10, "00:20", QStringLiteral("TEXTO AO VIVO"));
    // 80 jingles in the 09:00 block make the report run onto a second page.
    for (int i = 0; i < 80; ++i)
        linha(d1, QStringLiteral("09:00"), QStringLiteral("V%1").arg(i), QStringLiteral("V"), 20 + i, "00:05");
    dados.exec(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME, RAD_ENDERECO, RAD_CIDADE) VALUES ('RADIO TESTE', 'RUA A', 'CIDADE B')"));
    abre();

    TFCalcularProgramacao d(*dm, relogio, d1, TFCalcularProgramacao::Modo::Calculo, janela.get());
    EXPECT_EQ(d.LBBlocoInicial->count(), 2);
    EXPECT_EQ(d.LBBlocoFinal->count(), 2);
    d.MEDataFinal->setDate(d2);
    // Row 0 of the final list is 08:00 on the next day. The sum is 05:00 + 07:30 + 02:45 =
    // 00:15:15.
    d.LBBlocoFinal->setCurrentRow(0);
    d.SBCalculaProgClick();
    EXPECT_EQ(d.EditResultado->text(), QStringLiteral("00:15:15"));

    d.MEDataInicial->setDate(d1.addDays(10));
    // Choosing a date with no blocks shows the message and disables the start-block list.
    EXPECT_EQ(gravadas.texts().last(), QStringLiteral("Não há Programação para este dia!"));
    EXPECT_FALSE(d.LBBlocoInicial->isEnabled());
    d.MEDataFinal->setDate(d1.addDays(11));
    d.SBCalculaProgClick();
    EXPECT_EQ(gravadas.texts().last(), QStringLiteral("Não há nenhuma programação para este período!"));

    QTemporaryDir pasta;
    // Sends the printed report to a temporary folder as a PDF. The variable is removed right after
    // printing, so it does not affect later cases.
    qputenv("TAVRO_REPORT_TO", pasta.path().toUtf8());
    TFCalcularProgramacao p(*dm, relogio, d1, TFCalcularProgramacao::Modo::Impressao, janela.get());
    // Print mode hides the calculation group and button.
    EXPECT_TRUE(p.GBCalcular->isHidden());
    EXPECT_TRUE(p.SBCalculaProg->isHidden());
    p.DBLookupListBox2->setCurrentRow(1);
    p.BImprimirClick();
    qunsetenv("TAVRO_REPORT_TO");
    const QString pdf = pasta.filePath(QStringLiteral("RP_ProgramacaoMusical.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << gravadas.texts().join('|').toStdString();
    const QString texto = tavro::test::pdfText(pdf);
    for (const char* t : {"Relatório de Programação Musical", "RADIO TESTE", "Break:", "Spot", "Música", "Intérprete",
                          "Compositor", "Duração", "LOJA X", "CANCAO - FULANO", "TEXTO AO VIVO", "V79", "Corvel - Musical",
                          "Página: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(texto.contains(QStringLiteral("Período de: %1 a %1").arg(d1.toString(QStringLiteral("dd/MM/yyyy")))));
}

TEST(EditorDemo, TheDialogTotalsTheDemoWeekAndPrintsWithTheLogo)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/demo-editor-semana");
    o.dia = kHoje;
    o.rapida = true;
    o.musicas = 4;
    ASSERT_EQ(CriaEstacaoDemo(o), QString());
    EXPECT_EQ(LeArquivoPla(o.pasta + QStringLiteral("/Listas/15122026-1330.pla")).itens.size(), 4);
    EXPECT_EQ(LeArquivoPms(o.pasta + QStringLiteral("/PMusical/Manha.pms")).itens.size(), 5);
    qputenv("TAVRO_HOME", o.pasta.toLocal8Bit());
    tavro::app::RecordedMessages gravadas;
    tavro::app::ScopedMessages escopo(gravadas);
    tavro::clock::ManualClock relogio{QDateTime(kHoje, QTime(10, 0))};
    tavro::db::Database conexao(QStringLiteral("demo-editor-semana"));
    {
        TDM dm(conexao, o.pasta);
        ASSERT_TRUE(dm.DataModuleCreate().connected);
        TFCalcularProgramacao d(dm, relogio, kHoje, TFCalcularProgramacao::Modo::Calculo);
        d.MEDataInicial->setDate(kHoje.addDays(-8));
        d.MEDataFinal->setDate(kHoje.addDays(-2));
        d.LBBlocoFinal->setCurrentRow(d.LBBlocoFinal->count() - 1);
        d.SBCalculaProgClick();
        // Seven days of 16:30 minutes make 115:30 minutes, shown as 01:55:30.
        EXPECT_EQ(d.EditResultado->text(), QStringLiteral("01:55:30"));   // 7 days of 16:30 minutes

        QTemporaryDir pasta;
        qputenv("TAVRO_REPORT_TO", pasta.path().toUtf8());
        TFCalcularProgramacao p(dm, relogio, kHoje, TFCalcularProgramacao::Modo::Impressao);
        p.DBLookupListBox2->setCurrentRow(p.DBLookupListBox2->count() - 1);
        p.DTImprimir->setDate(kHoje.addDays(-1));   // yesterday holds programmed blocks
        p.BImprimirClick();
        qunsetenv("TAVRO_REPORT_TO");
        const QString pdf = pasta.filePath(QStringLiteral("RP_ProgramacaoMusical.pdf"));
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = tavro::test::pdfText(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("23:30"))) << texto.toStdString();
        const QStringList imagens =
            tavro::test::pdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
        // At least three images are expected: two heading lines, then the logo.
        EXPECT_GE(imagens.size(), 3) << imagens.join(u'\n').toStdString();   // two heading lines, then the logo
        EXPECT_TRUE(gravadas.shown.isEmpty()) << gravadas.texts().join(QLatin1Char('|')).toStdString();
    }
    qunsetenv("TAVRO_HOME");
}

} // namespace
