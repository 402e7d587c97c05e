// The player's lists in the window. How the grids paint their rows: the rule as a table (list,
// row, file facts, today), the file facts that follow deletes and renewals without listing a
// folder at every paint, and the music list's grid grabbed between two paints. The music list
// edited by its keys, and drops at a row of the music list and of the block.
#include "JanelaDeTeste.h"
#include "player/ui/PinturaGrade.h"
#include "shared/DBGridCorvel.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QSqlQuery>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixed "today" of every painting case and of the window's clock, so the stale-daily cases do
// not depend on the real date; kOntem is one day before it.
const QDate kHoje(2026, 12, 14);
// The expected colours are compared with QColor equality, so each must match what the painting
// rule returns exactly, component by component.
const QColor kPreto(0, 0, 0), kMagenta(255, 0, 255), kLaranja(255, 128, 0), kVermelho(255, 0, 0),
    kLaranjaEscuro(234, 117, 0), kAzul(0, 0, 255), kMarinho(0, 0, 128), kVerde(0, 128, 0), kRoxo(128, 0, 128),
    kBordo(128, 0, 0);

// One row of the painting table: the list, the row and the file facts handed to RegraPintura, and
// the text colour, icon name and background expected back. A default `{}` colour is the invalid
// QColor, and an empty icon name expects no icon.
struct Caso {
    const char* nome;
    ListaGrade lista;
    LinhaGrade linha;
    FatosArquivo arquivo;
    QColor texto;
    QString icone;
    QColor fundo;
};

// Every built row has the same code "00042", extension "mp3" and drive "D:", so the cases differ
// only in kind, title and the three flags. The title "HORA CERTA" selects the time-call cases, and
// the "= = = PAUSA = = =" title with an empty kind selects the stop row.
LinhaGrade linha(const char* tipo, const char* titulo = "", bool diario = false, bool noAr = false,
                 bool apagado = false)
{
    LinhaGrade l;
    l.tipo = QString::fromLatin1(tipo);
    l.codigo = QStringLiteral("00042");
    l.extensao = QStringLiteral("mp3");
    l.drive = QStringLiteral("D:");
    l.titulo = QString::fromUtf8(titulo);
    l.diario = diario;
    l.noAr = noAr;
    l.destaqueApagado = apagado;
    return l;
}

// A file that exists and was last changed today. Paired with the daily flag, it is the renewed
// case that gets no background.
const FatosArquivo kHa{true, kHoje};
// A file that exists but was last changed the day before kHoje. Paired with the daily flag, it is
// the stale case that gets a background in the block list.
const FatosArquivo kOntem{true, kHoje.addDays(-1)};
// Default facts. The table's cases named "without file" or "missing" all use them.
const FatosArquivo kFalta{};

// Each case goes through RegraPintura with kHoje. For example, "daily spot from yesterday"
// (Comercial, kind C, daily, kOntem) expects black text, GridComercial and a red background. The
// same row with kHa expects no background. With kFalta the missing file wins: magenta,
// GridSemAudioComercial and no background.
TEST(RegraPintura, TableOfListsKindsAndFiles)
{
    using L = ListaGrade;
    // Worked contrasts in the table: a time-call spot stays orange with or without its file, while
    // a time-call jingle is blue with its file and orange only when the file is missing. A kind
    // that does not belong to the list, such as a jingle among songs, expects no colour and no
    // icon at all.
    const QList<Caso> casos = {
        {"spot with file", L::Comercial, linha("C"), kHa, kPreto, "GridComercial", {}},
        {"spot without file", L::Comercial, linha("C"), kFalta, kMagenta, "GridSemAudioComercial", {}},
        {"time call spot with file", L::Comercial, linha("C", "HORA CERTA"), kHa, kLaranja, "GridHoraCerta", {}},
        {"time call spot without file", L::Comercial, linha("C", "HORA CERTA"), kFalta, kLaranja, "GridHoraCerta", {}},
        {"time call in the rundown", L::ComercialRoteiro, linha("C", "HORA CERTA"), kFalta, kLaranja, "GridHoraCerta", {}},
        {"time call title in materials", L::Materiais, linha("C", "HORA CERTA"), kHa, kPreto, "GridComercial", {}},
        {"live text", L::Comercial, linha("T"), kHa, kVermelho, "GridTexto", {}},
        {"live text without file", L::ComercialRoteiro, linha("T"), kFalta, kMagenta, "GridSemAudioComercial", {}},
        {"spot with complement", L::Materiais, linha("R"), kHa, kLaranjaEscuro, "GridRabicho", {}},
        {"spot with complement missing", L::Comercial, linha("R"), kFalta, kMagenta, "GridSemAudioComercial", {}},
        {"jingle in the block", L::Comercial, linha("V"), kHa, kAzul, "GridVinhetaComercial", {}},
        {"jingle in the music list", L::Area, linha("V"), kHa, kAzul, "GridVinhetaArea", {}},
        {"jingle in the catalogue", L::Vinhetas, linha("V"), kHa, kAzul, "GridVinheta", {}},
        {"jingle in the rundown: no icon", L::ComercialRoteiro, linha("V"), kHa, kAzul, "", {}},
        {"jingle missing, music list", L::Area, linha("V"), kFalta, kMagenta, "GridSemAudioArea", {}},
        {"time call jingle with file is blue", L::Vinhetas, linha("V", "HORA CERTA"), kHa, kAzul, "GridVinheta", {}},
        {"time call jingle missing is orange", L::Vinhetas, linha("V", "HORA CERTA"), kFalta, kLaranja,
         "GridHoraCertaVinheta", {}},
        {"time call jingle missing, music list", L::Area, linha("V", "HORA CERTA"), kFalta, kLaranja,
         "GridHoraCertaArea", {}},
        {"jingle kind in the song catalogue", L::Musicas, linha("V"), kHa, {}, "", {}},
        {"song in the block", L::Comercial, linha("M"), kHa, kMarinho, "GridMusicaComercial", {}},
        {"song in the catalogue", L::Musicas, linha("M"), kHa, kMarinho, "GridMusica", {}},
        {"song missing, catalogue", L::Musicas, linha("M"), kFalta, kMagenta, "GridSemAudioMusica", {}},
        {"song missing, music list", L::Area, linha("M"), kFalta, kMagenta, "GridSemAudioArea", {}},
        {"song kind in the jingle catalogue", L::Vinhetas, linha("M"), kHa, {}, "", {}},
        {"external file", L::Area, linha("E"), kHa, kVerde, "GridMusicaImportada", {}},
        {"external file missing", L::Area, linha("E"), kFalta, kMagenta, "GridSemAudioArea", {}},
        {"external kind elsewhere", L::Comercial, linha("E"), kHa, {}, "", {}},
        {"unknown kind", L::Comercial, linha("X"), kHa, {}, "", {}},
        {"music list on air", L::Area, linha("M", "", false, true), kHa, kRoxo, "GridAreaPlay", kVermelho},
        {"on air, highlight gone", L::Area, linha("M", "", false, true, true), kHa, kRoxo, "GridAreaPlay", {}},
        {"stop row", L::Area, linha("", "= = = = = = = = PAUSA = = = = = = = ="), kFalta, kVermelho, "", {}},
        {"daily spot renewed today", L::Comercial, linha("C", "", true), kHa, kPreto, "GridComercial", {}},
        {"daily spot from yesterday", L::Comercial, linha("C", "", true), kOntem, kPreto, "GridComercial", kVermelho},
        {"daily text from yesterday", L::Comercial, linha("T", "", true), kOntem, kVermelho, "GridTexto", kBordo},
        {"daily spot missing: no background", L::Comercial, linha("C", "", true), kFalta, kMagenta,
         "GridSemAudioComercial", {}},
        {"daily spot elsewhere: no background", L::ComercialRoteiro, linha("C", "", true), kOntem, kPreto,
         "GridComercial", {}},
        {"jingle profile with file", L::PerfilVinhetas, linha("V"), kHa, kAzul, "", {}},
        {"jingle profile missing", L::PerfilVinhetas, linha("V"), kFalta, kMagenta, "", {}},
        {"music programme", L::ProgramaMusical, linha("M"), kFalta, kPreto, "", {}},
    };
    // Each case checks all three outputs, and the case name is streamed into every failure, so a
    // broken row of the table is named in the report.
    for (const Caso& c : casos) {
        // The same kHoje is passed for every case, so only the file's modification date decides
        // the stale-daily rows.
        const PinturaLinha p = RegraPintura(c.lista, c.linha, c.arquivo, kHoje);
        EXPECT_EQ(p.texto, c.texto) << c.nome;
        EXPECT_EQ(p.icone, c.icone) << c.nome;
        EXPECT_EQ(p.fundo, c.fundo) << c.nome;
    }
}

// ArquivoDaLinha picks which file a row stands for from the list and the kind together. A kind
// foreign to the list gives Nenhum, matching the table rows that get no colour and no icon.
TEST(RegraPintura, WhichFileARowStandsFor)
{
    using A = ArquivoLinha;
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Comercial, linha("C")).tipo, A::Comercial);
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Comercial, linha("T")).tipo, A::Texto);
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Area, linha("M")).tipo, A::Musica);
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Vinhetas, linha("M")).tipo, A::Nenhum);
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Musicas, linha("V")).tipo, A::Nenhum);
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Area, linha("E")).tipo, A::Externo);
    EXPECT_EQ(ArquivoDaLinha(ListaGrade::Area, linha("C")).tipo, A::Nenhum);
}

// Writes one byte by default, so the file exists and is not empty. An ASSERT failure here returns
// only from this helper, not from the calling test.
void escreve(const QString& caminho, const QByteArray& dados = "x")
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// The file is opened ReadWrite because QFile's WriteOnly truncates it. Only the modification time
// changes; the content stays as it was.
void datar(const QString& caminho, const QDateTime& quando)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
}

// The facts follow a deleted, a renamed-in and a renewed file at the next question, while a folder
// is listed again only when it changed, however many rows miss their file.
TEST(ArquivosGrade, FollowChangesWithoutListingAtEveryPaint)
{
    // The temporary folder and everything under it are removed when the test ends.
    QTemporaryDir dir;
    const QString pasta = dir.path();
    QDir().mkpath(pasta + QStringLiteral("/drives/c/Comercial"));
    QDir().mkpath(pasta + QStringLiteral("/drives/c/Textos"));
    // The spot is stored with an upper-case ".MP3" while its row asks for "mp3", so finding it
    // proves the lookup ignores case.
    const QString spot = pasta + QStringLiteral("/drives/c/Comercial/00042.MP3");
    escreve(spot);
    // Dated yesterday at 10:00, so the facts must report kHoje minus one day as the modification
    // date.
    datar(spot, QDateTime(kHoje.addDays(-1), QTime(10, 0)));
    const tavro::fs::PathMap mapa(pasta);
    // The grid's file facts are built over the local media paths of the same path map that lays
    // out "drives/c".
    TArquivosGrade a(MediaPaths::local(mapa), mapa);
    // Fields in order: kind, code, extension, then two empty ones. The last one carries the
    // external path, as used further down.
    const ArquivoLinha linhaSpot{ArquivoLinha::Comercial, "00042", "mp3", {}, {}};
    const ArquivoLinha falta{ArquivoLinha::Comercial, "00043", "mp3", {}, {}};

    FatosArquivo f = a.Fatos(linhaSpot);
    EXPECT_TRUE(f.existe) << "found without regard to case";
    EXPECT_EQ(f.modificado, kHoje.addDays(-1));
    // A thousand questions about a missing file. Listagens stays at 1 afterwards, so the folder
    // was listed once and every missing lookup was answered from that single listing.
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(a.Fatos(falta).existe);
    EXPECT_EQ(a.Listagens(), 1);

    // The date moves to today after the listing. The next question must report the new date
    // without a new listing being forced by the test.
    datar(spot, QDateTime(kHoje, QTime(8, 0)));
    EXPECT_EQ(a.Fatos(linhaSpot).modificado, kHoje) << "a renewed file shows at once";
    // The delete happens between two questions, and the very next one must see the file gone.
    QFile::remove(spot);
    EXPECT_FALSE(a.Fatos(linhaSpot).existe) << "a deleted file shows at once";
    // 00043 had been missing a thousand times. A file arriving afterwards must be found at the
    // next question.
    escreve(pasta + QStringLiteral("/drives/c/Comercial/00043.mp3"));
    EXPECT_TRUE(a.Fatos(falta).existe) << "a new file shows at once";

    // Codes that are not plain names never reach the disk.
    EXPECT_FALSE(a.Fatos({ArquivoLinha::Comercial, "../Textos/x", "mp3", {}, {}}).existe);
    // ".." alone as a text code is also refused, even though the Textos folder exists.
    EXPECT_FALSE(a.Fatos({ArquivoLinha::Texto, "..", {}, {}, {}}).existe);
    // A text's file is its code with ".CVL".
    escreve(pasta + QStringLiteral("/drives/c/Textos/T1.cvl"));
    EXPECT_TRUE(a.Fatos({ArquivoLinha::Texto, "T1", {}, {}, {}}).existe);
    // An external file is a full Windows path under a known drive only.
    EXPECT_TRUE(a.Fatos({ArquivoLinha::Externo, {}, {}, {}, "C:\\Textos\\T1.CVL"}).existe);
    // A plain POSIX path is not under any known drive letter, so it is reported as missing.
    EXPECT_FALSE(a.Fatos({ArquivoLinha::Externo, {}, {}, {}, "/etc/passwd"}).existe);
}

// ---------------------------------------------------------------- the window's music list

class PinturaJanela : public janela::JanelaDeTeste {
protected:
    // Fixture named "pintura_grade", with the clock at kHoje 09:50. It creates the spot, song,
    // icon and texture folders the tests below write into.
    PinturaJanela()
        : JanelaDeTeste(QStringLiteral("pintura_grade"), QDateTime(kHoje, QTime(9, 50, 0)),
                        {QStringLiteral("drives/c/Comercial/Horas/TODOS"), QStringLiteral("drives/d/Musicas"),
                         QStringLiteral("Icones"), QStringLiteral("Texturas")})
    {
    }
    // Writes a 16×16 single-colour BMP under the station's Icones folder. Any pixel inside the
    // drawn icon square then has exactly that colour.
    void icone(const char* nome, const QColor& cor)
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(cor);
        ASSERT_TRUE(img.save(station.folder + QStringLiteral("/Icones/") + QLatin1String(nome) + QStringLiteral(".bmp")));
    }
    // Shown, not made active: the grids are grabbed as they paint.
    void mostra() { JanelaDeTeste::mostra(false); }
    // The colour at the middle of the icon square of a row, as the grid paints it now.
    QColor corDoIcone(TDBGridCorvel* g, int linha)
    {
        // Forces a fresh paint and waits for it, so the grab reflects the file facts asked at that
        // paint and not a cached image.
        g->viewport()->update();
        QTest::qWait(20);
        const QImage img = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        // The icon square sits at the left of column 0 and is as tall as the row. Its middle is
        // therefore half a row height in from the left edge: a 20-pixel row starting at x=0 is
        // read at x=10.
        return img.pixelColor(r.left() + r.height() / 2, r.center().y());
    }
    QColor corDoFundo(TDBGridCorvel* g, int linha)
    {
        // Unlike corDoIcone, this does not repaint. Callers must trigger a paint first, or rely on
        // a corDoIcone call made just before.
        const QImage img = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(g->model()->index(linha, 2));
        // The pixel is taken 3 pixels in from the lower-right corner of column 2, clear of the
        // cell border.
        return img.pixelColor(r.right() - 3, r.bottom() - 3);
    }
};

TEST_F(PinturaJanela, MusicListIconsFollowTheFilesBetweenTwoPaints)
{
    // Three distinct colours, so each icon can be told apart by a single pixel.
    icone("GridMusicaArea", QColor(0, 200, 0));
    icone("GridSemAudioArea", QColor(200, 0, 200));
    icone("GridAreaPlay", QColor(0, 0, 200));
    // Only 00001 has a file at first. 00002 and 00003 start out missing.
    QFile f(station.folder + QStringLiteral("/drives/d/Musicas/00001.mp3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    int n = 1;
    for (const char* c : {"00001", "00002", "00003"}) {
        // The rows get codes 101, 102 and 103 and orders 1 to 3, so row 2 is code 103, the one
        // later set on air.
        sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, "
                           "ARE_TIPO, ARE_ORDEM, ARE_DRIVE, MUS_CODIGO) VALUES (:C, :D, 'X', '00:03', 'mp3', 'M', :O, 'D:', 0)"),
            {{"C", 100 + n}, {"D", QString::fromLatin1(c)}, {"O", n}});
        ++n;
    }
    mostra();
    TDBGridCorvel* g = frm->DBGridArea;
    ASSERT_EQ(g->model()->rowCount(), 3);
    // Row 0 has its file, so it shows GridMusicaArea. Row 1 has none, so it shows
    // GridSemAudioArea.
    EXPECT_EQ(corDoIcone(g, 0), QColor(0, 200, 0));
    EXPECT_EQ(corDoIcone(g, 1), QColor(200, 0, 200));

    // The file goes between two paints; another arrives.
    QFile::remove(station.folder + QStringLiteral("/drives/d/Musicas/00001.mp3"));
    // The new file has an upper-case ".MP3" while the rows ask for "mp3", so the case-blind lookup
    // also covers a file that arrives later.
    QFile g2(station.folder + QStringLiteral("/drives/d/Musicas/00002.MP3"));
    ASSERT_TRUE(g2.open(QIODevice::WriteOnly));
    g2.close();
    EXPECT_EQ(corDoIcone(g, 0), QColor(200, 0, 200));
    EXPECT_EQ(corDoIcone(g, 1), QColor(0, 200, 0));

    // The row on air: its own icon, on red until the engine lets the highlight go.
    nucleo->NoAr.CodigoAreaAtual = 103;
    // The on-air icon replaces the missing-file icon, even though 00003 still has no file.
    EXPECT_EQ(corDoIcone(g, 2), QColor(0, 0, 200));
    // The red background needs no repaint of its own here: the corDoIcone call just before has
    // already repainted the grid.
    EXPECT_EQ(corDoFundo(g, 2), QColor(255, 0, 0));
    // A row that is not on air keeps its normal background.
    EXPECT_NE(corDoFundo(g, 1), QColor(255, 0, 0));
}

// The music list edited from the window: F12 puts the catalogue's song after the current row,
// Ctrl+Down moves it one place, Delete takes it away, a double-click puts the stop row; the
// row on air is not deleted by Delete, and each edit leaves the list standing on its row.
TEST_F(PinturaJanela, TheMusicListEditedFromTheWindow)
{
    // Creates an empty file, which is closed when the QFile goes out of scope. Existence is all
    // the list needs to accept the song.
    auto wav = [this](const QString& nome) {
        QFile f(station.folder + QStringLiteral("/drives/d/Musicas/") + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // Lets songs be put into the music list.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S'"));
    sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                       "MUS_EXTENSAO, MUS_DRIVE, MUS_NOMECOMPLETO) VALUES (7, 'M7', 'Nova', 'Fulano', '00:04', 'wav', 'D:', "
                       "'Nova - Fulano')"));
    // The catalogue song's file exists, so F12 can insert it.
    wav(QStringLiteral("M7.wav"));
    // Three rows, codes 101 to 103, ordered 1 to 3. Code 101, "Linha 1", is later set on air.
    for (int n = 1; n <= 3; ++n)
        sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, ARE_TIPO, "
                           "ARE_ORDEM, ARE_DRIVE) VALUES (:C, 'X', :N, '00:03', 'wav', 'M', :O, 'D:')"),
            {{"C", 100 + n}, {"N", QStringLiteral("Linha %1").arg(n)}, {"O", n}});
    mostra();
    TDBGridCorvel* g = frm->DBGridArea;
    // Reads column 1 of every row, which holds the names the list shows.
    auto nomes = [g] {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            l << g->model()->index(r, 1).data().toString();
        return l;
    };
    auto clica = [g](int linha) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
    };
    auto tecla = [g](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(g, k, m); };
    // Clicking a row makes the music list the active list. The key presses below are handled for
    // the active list.
    clica(0);
    ASSERT_EQ(frm->ListaAtiva, "AREA");

    // With row 0 current, F12 inserts the catalogue song at row 1, and the current row follows it.
    tecla(Qt::Key_F12);
    EXPECT_EQ(nomes(), (QStringList{"Linha 1", "Nova - Fulano", "Linha 2", "Linha 3"}));
    EXPECT_EQ(g->currentIndex().row(), 1);
    // Ctrl+Down swaps the new row with the next one: it moves from row 1 to row 2, and the current
    // row goes with it.
    tecla(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(nomes(), (QStringList{"Linha 1", "Linha 2", "Nova - Fulano", "Linha 3"}));
    EXPECT_EQ(g->currentIndex().row(), 2);
    // Ctrl+Delete removes the row at 2. The current row stays at index 2, which now holds "Linha
    // 3".
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(nomes(), (QStringList{"Linha 1", "Linha 2", "Linha 3"}));
    EXPECT_EQ(g->currentIndex().row(), 2);
    // A double click is a press, a release and the double press.
    clica(0);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
    EXPECT_EQ(nomes(), (QStringList{"Linha 1", "= = = = = = = = PAUSA = = = = = = = =", "Linha 2", "Linha 3"}));

    // The row on air stays under Delete, wherever the announcer clicked before.
    nucleo->NoAr.AreaOciosa = false;
    nucleo->NoAr.CodigoAreaAtual = 101;
    // Clicking row 2 and then row 0 leaves the on-air row selected. Delete must still leave it in
    // place.
    clica(2);
    clica(0);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(nomes().first(), "Linha 1");

    // The list's delete-all button empties it but for the row on air, and clears the total.
    frm->EdCalcArea->setText(QStringLiteral("00:09:00"));
    ASSERT_TRUE(frm->SBExcluiTodosArea->isVisible());
    EXPECT_EQ(frm->SBExcluiTodosArea->toolTip(), QStringLiteral("Exclui todos os dispositivos..."));
    // With a row on air, the delete-all button keeps that one row.
    QTest::mouseClick(frm->SBExcluiTodosArea, Qt::LeftButton);
    EXPECT_EQ(nomes(), QStringList{"Linha 1"});
    EXPECT_EQ(frm->EdCalcArea->text(), QStringLiteral("00:00:00"));
    // With nothing on air, nothing is kept.
    nucleo->NoAr.AreaOciosa = true;
    QTest::mouseClick(frm->SBExcluiTodosArea, Qt::LeftButton);
    EXPECT_TRUE(nomes().isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(), 0);
}

// Drops at a row: the drop row is the row under the pointer.
class ArrasteJanela : public PinturaJanela {
protected:
    // Builds the payload the window itself makes for a drag, and drops it at the centre of a row's
    // column 1. A negative row drops near the bottom-left of the viewport instead. SoltaEvento is
    // called directly, so no real drag takes place.
    void solta(TDBGridCorvel* g, int linha, const QString& origem, int chave)
    {
        // The mime data stays owned here, because no QDrag takes it over.
        std::unique_ptr<QMimeData> dados(TfrmPrincipal::DadosArraste(origem, chave));
        // A negative row stands for a drop below the rows, 5 pixels in and 3 pixels above the
        // viewport's bottom.
        const QPoint p = linha >= 0 ? g->visualRect(g->model()->index(linha, 1)).center() : QPoint(5, g->viewport()->height() - 3);
        QDropEvent e(p, Qt::MoveAction | Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
        frm->SoltaEvento(g, &e);
    }
    // Reads column c of every row, in the order the grid shows them.
    QStringList coluna(TDBGridCorvel* g, int c)
    {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            l << g->model()->index(r, c).data().toString();
        return l;
    }
};

// The music list gets a catalogue song and then one of its own rows, each dropped onto a row.
TEST_F(ArrasteJanela, DropsOnTheMusicList)
{
    // Songs may be put into the music list.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MUSICAS = 'S'"));
    sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_TEMPO, MUS_EXTENSAO, MUS_DRIVE, "
                       "MUS_NOMECOMPLETO) VALUES (7, 'M7', 'Nova', '00:04', 'wav', 'D:', 'Nova')"));
    QFile f(station.folder + QStringLiteral("/drives/d/Musicas/M7.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Five rows, codes 101 to 105 and names L1 to L5, with no drive or extension.
    for (int n = 1; n <= 5; ++n)
        sql(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_TIPO, ARE_ORDEM) VALUES (:C, :N, 'M', :O)"),
            {{"C", 100 + n}, {"N", QStringLiteral("L%1").arg(n)}, {"O", n}});
    mostra();
    TDBGridCorvel* g = frm->DBGridArea;
    // Song 7 is dropped on index 2 (L3) and lands after it, at index 3.
    solta(g, 2, QStringLiteral("MUSICAS"), 7);
    EXPECT_EQ(coluna(g, 1), (QStringList{"L1", "L2", "L3", "Nova", "L4", "L5"})) << "onto row 3: the fourth";
    // Code 105 (L5, the sixth row after the insert) is dropped on index 1 (L2). It lands at index
    // 2, and the current row follows it.
    solta(g, 1, QStringLiteral("AREA"), 105);
    EXPECT_EQ(coluna(g, 1), (QStringList{"L1", "L2", "L5", "L3", "Nova", "L4"})) << "row 6 onto row 2: the third";
    EXPECT_EQ(g->currentIndex().row(), 2);
    // A drag without key carries nothing; a row dropped on a catalogue does nothing.
    solta(g, 0, QStringLiteral("AREA"), 0);
    // A music-list row dropped on the song catalogue leaves both lists unchanged.
    solta(frm->DBGridMusicas, 0, QStringLiteral("AREA"), 101);
    // A spot key dropped on the music list also leaves it unchanged.
    solta(g, 0, QStringLiteral("COMERCIAL"), 101);
    EXPECT_EQ(coluna(g, 1), (QStringList{"L1", "L2", "L5", "L3", "Nova", "L4"}));
    // LeArraste rejects a payload whose key is 0.
    EXPECT_FALSE(TfrmPrincipal::LeArraste(TfrmPrincipal::DadosArraste(QStringLiteral("AREA"), 0)));
}

// A material is dropped into a block. The spot-specific fields must be copied, and a text without
// a file must be refused.
TEST_F(ArrasteJanela, UnscheduledSpotsDroppedOnTheBlock)
{
    // Today's 10:00 block, with a stated duration of two minutes.
    sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('10:00', :D, '00:02:00')"),
        {{"D", QDateTime(kHoje, QTime(0, 0))}});
    // Spots S1 to S4, codes 11 to 14, orders 1 to 4.
    for (int n = 1; n <= 4; ++n)
        sql(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DATA, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                           "COM_EXTENSAO, COM_TIPO, COM_ORDEM) VALUES (:C, '10:00', :D, :DI, :CL, '00:30', 'mp3', 'C', :O)"),
            {{"C", 10 + n}, {"D", QDateTime(kHoje, QTime(0, 0))}, {"DI", QStringLiteral("S%1").arg(n)},
             {"CL", QStringLiteral("C%1").arg(n)}, {"O", n}});
    // A spot with a complement, whose contract, client name, rotation, daily flag, complement and
    // track must all reach the block's row.
    sql(QStringLiteral("INSERT INTO TB_MATERIAIS (MAT_CODIGO, MAT_DISPOSITIVO, MAT_CLIENTE, MAT_TEMPO, MAT_EXTENSAO, MAT_TIPO, "
                       "MAT_CONTRATO, MAT_NOMECLIENTE, MAT_ROTATIVIDADE, MAT_DIARIO, MAT_DISP_RABICHO, MAT_DISP_TRILHA) "
                       "VALUES (1, 'R1', 'Rabicho', '00:20', 'mp3', 'R', 'K1', 'Anunciante', 'S', 'N', 'RB1', 'TR1')"));
    // A live text with no file on disk.
    sql(QStringLiteral("INSERT INTO TB_MATERIAIS (MAT_CODIGO, MAT_DISPOSITIVO, MAT_CLIENTE, MAT_TIPO) VALUES (2, 'T9', 'Texto', 'T')"));
    // The file is named "r1.MP3" while the material is coded "R1" with extension "mp3". Only a
    // case-blind lookup finds it.
    QFile f(station.folder + QStringLiteral("/drives/c/Comercial/r1.MP3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    mostra();
    Dataset& b = dm->Q_Break2;
    // Selects the block in Q_Break2 and clicks it, the same way the block list does, so
    // DBGridComercial shows its rows.
    ASSERT_TRUE(b.locate(QStringLiteral("BREAK_BREAK"), QStringLiteral("10:00")));
    nucleo->Blocos.LBBreakClick();
    QTest::qWait(20);
    TDBGridCorvel* g = frm->DBGridComercial;
    ASSERT_EQ(g->model()->rowCount(), 4);
    // Dropped on index 3, the last row, so R1 lands after S4 at the end.
    solta(g, 3, QStringLiteral("MATERIAIS"), 1);
    EXPECT_EQ(coluna(g, 1), (QStringList{"S1", "S2", "S3", "S4", "R1"}));
    QSqlQuery q = db.exec(QStringLiteral("SELECT COM_TIPO, COM_CONTRATO, COM_NOMECLIENTE, COM_ROTATIVIDADE, COM_DIARIO, "
                                         "COM_DISP_RABICHO, COM_DISP_TRILHA, COM_TEMPO FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'R1'"));
    ASSERT_TRUE(q.next());
    // Each of the eight read-back values is checked against the material's values, in the order of
    // the SELECT.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(q.value(i).toString(), (QStringList{"R", "K1", "Anunciante", "S", "N", "RB1", "TR1", "00:20"})[i]);
    // The block-update flag is back to false once the drop is done.
    EXPECT_FALSE(nucleo->NoAr.AtualizandoBreak);
    // The text T9 has no file, so the block keeps five rows.
    solta(g, 0, QStringLiteral("MATERIAIS"), 2);
    EXPECT_EQ(g->model()->rowCount(), 5) << "a live text without its file is not inserted";
    EXPECT_FALSE(nucleo->NoAr.AtualizandoBreak);
    // A spot row moves by drag only with the right; dropped on the first row, it lands second.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_PERMISSAOORDEMCOMERCIAL = 'N'"));
    dm->TB_Configuracao.refresh();
    EXPECT_FALSE(frm->PodeArrastarDe(QStringLiteral("COMERCIAL"), 14));
    // Code 14 (S4) dropped on row 0 is ignored while the right is off.
    solta(g, 0, QStringLiteral("COMERCIAL"), 14);
    EXPECT_EQ(coluna(g, 1), (QStringList{"S1", "S2", "S3", "S4", "R1"}));
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_PERMISSAOORDEMCOMERCIAL = 'S'"));
    dm->TB_Configuracao.refresh();
    // With the right back on, S4 dropped on row 0 lands second.
    solta(g, 0, QStringLiteral("COMERCIAL"), 14);
    EXPECT_EQ(coluna(g, 1), (QStringList{"S1", "S4", "S2", "S3", "R1"}));
}

// The song pane searched from the window: the text as a bound pattern, the title click ordering
// by its column once.
TEST_F(PinturaJanela, TheSongPaneSearchesAndOrdersByATitleClick)
{
    // The empty first element of each list pads it, so n from 1 to 3 picks the three songs.
    for (int n = 1; n <= 3; ++n)
        sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_NOMECOMPLETO) "
                           "VALUES (:C, :D, :N, :I, :NC)"),
            {{"C", n}, {"D", QStringLiteral("0000%1").arg(n)}, {"N", QStringList{"", "C'EST", "BELA", "ARIA"}[n]},
             {"I", QStringList{"", "ZECA", "ANA", "MARIA"}[n]},
             {"NC", QStringList{"", "C'EST - ZECA", "BELA - ANA", "ARIA - MARIA"}[n]}});
    mostra();
    auto nomes = [this] {
        QStringList l;
        for (int r = 0; r < frm->DBGridMusicas->model()->rowCount(); ++r)
            l << frm->DBGridMusicas->model()->index(r, 3).data().toString();
        return l;
    };
    // The titles and the performers on show ("Intérprete  |  Música  |  Duração").
    frm->ExibirColunas(3);
    // The apostrophe travels in a bound pattern, so "c'est" finds C'EST.
    frm->MEBuscarMusicas1Change(QStringLiteral("c'est"));
    EXPECT_EQ(nomes(), QStringList{"C'EST"});
    // An empty search brings back all three songs, in insertion order.
    frm->MEBuscarMusicas1Change(QString());
    EXPECT_EQ(nomes(), (QStringList{"C'EST", "BELA", "ARIA"}));
    // A click on header section 2 (the performer) sorts by performer once: ANA, MARIA, ZECA gives
    // BELA, ARIA, C'EST.
    QTest::mouseClick(frm->DBGridMusicas->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(frm->DBGridMusicas->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(nomes(), (QStringList{"BELA", "ARIA", "C'EST"})) << "by performer";
    EXPECT_EQ(frm->OrdemMusicas, "FAIXA");
}

// The six search boxes: typed letters in capitals, the song boxes and the jingle boxes mirrored,
// a box cleared on entry, the blank a blank while a box has the focus; the pane keys and Home
// stay the window's even with a box focused.
TEST_F(PinturaJanela, SearchBoxesMirrorClearAndLeaveTheKeysToTheWindow)
{
    // Jingle codes run V3, V2, V1 against the names ABERTURA, PASSAGEM, ABRE. Ordering by code
    // therefore gives ABRE before ABERTURA, and ordering by name gives the reverse.
    for (int n = 1; n <= 3; ++n) {
        sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_NOMECOMPLETO) "
                           "VALUES (:C, :D, :N, :I, :NC)"),
            {{"C", n}, {"D", QStringLiteral("0000%1").arg(n)}, {"N", QStringList{"", "C'EST", "BELA", "ARIA"}[n]},
             {"I", QStringList{"", "ZECA", "ANA", "MARIA"}[n]},
             {"NC", QStringList{"", "C'EST - ZECA", "BELA - ANA", "ARIA - MARIA"}[n]}});
        sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME) VALUES (:C, :D, :N)"),
            {{"C", n}, {"D", QStringLiteral("V%1").arg(4 - n)}, {"N", QStringList{"", "ABERTURA", "PASSAGEM", "ABRE"}[n]}});
    }
    mostra();
    // The window is made active so focus changes and key presses reach its widgets.
    frm->activateWindow();
    auto coluna = [](TDBGridCorvel* g, int c) {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            l << g->model()->index(r, c).data().toString();
        return l;
    };
    // Events are processed after setFocus, so the focus-in handling (clearing the box, disabling
    // the space bar) has run before the checks.
    auto foca = [](QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    };
    foca(frm->MEBuscarMusicas1);
    // While a search box has the focus, the space-bar control is disabled.
    EXPECT_FALSE(frm->BarraEspaco->isEnabled());
    // Typed lower case, shown upper case, and copied into the mirrored song box. The song grid is
    // filtered to BELA.
    QTest::keyClicks(frm->MEBuscarMusicas1, QStringLiteral("bel"));
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), "BEL");
    EXPECT_EQ(frm->MEBuscarMusicas2->text(), "BEL");
    EXPECT_EQ(coluna(frm->DBGridMusicas, 3), QStringList{"BELA"});
    QTest::keyClick(frm->MEBuscarMusicas1, Qt::Key_Space);
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), "BEL ") << "a blank, not the pause key";

    // Ctrl+A and Ctrl+M move to the panes, not select the box's text.
    QTest::keyClick(frm->MEBuscarMusicas1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), frm->DBGridArea);
    EXPECT_TRUE(frm->BarraEspaco->isEnabled());
    // Entering the box clears it and its mirror, and the song grid shows all three songs again.
    foca(frm->MEBuscarMusicas1);
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), "") << "cleared on entry";
    EXPECT_EQ(frm->MEBuscarMusicas2->text(), "");
    EXPECT_EQ(coluna(frm->DBGridMusicas, 3).size(), 3);
    // Ctrl+V moves the focus to the jingle grid.
    QTest::keyClick(frm->MEBuscarMusicas1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), frm->DBGridVinhetas);

    // The rundown tab's song box runs the search through the on-air box.
    frm->PageControl1->setCurrentWidget(frm->TabRoteiro);
    foca(frm->MEBuscarMusicas2);
    QTest::keyClicks(frm->MEBuscarMusicas2, QStringLiteral("ar"));
    EXPECT_EQ(frm->MEBuscarMusicas1->text(), "AR");
    EXPECT_EQ(coluna(frm->DBGridMusicas, 3), (QStringList{"ARIA"}));

    // Jingles: the on-air box orders by the file code, the rundown box leaves no order; both
    // show the same text.
    foca(frm->MEBuscarVinhetas2);
    QTest::keyClicks(frm->MEBuscarVinhetas2, QStringLiteral("ab"));
    QApplication::processEvents();
    // The rundown's jingle grid applies no order, so the test sorts its names before comparing.
    QStringList noRoteiro = coluna(frm->DBGridVinhetasRoteiro, 1);
    noRoteiro.sort();
    EXPECT_EQ(noRoteiro, (QStringList{"ABERTURA", "ABRE"})) << "the tab's own jingle grid, in the database's order";
    EXPECT_EQ(frm->MEBuscarVinhetas1->text(), "AB");
    // Back on the on-air tab, entering the first jingle box clears the second one too.
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    foca(frm->MEBuscarVinhetas1);
    EXPECT_EQ(frm->MEBuscarVinhetas2->text(), "") << "cleared on entry, and its mirror";
    QTest::keyClicks(frm->MEBuscarVinhetas1, QStringLiteral("ab"));
    // The on-air box orders by file code: V1 ABRE comes before V3 ABERTURA.
    EXPECT_EQ(coluna(frm->DBGridVinhetas, 2), (QStringList{"ABRE", "ABERTURA"})) << "by file code";
    // The order menu's name item reorders the filtered jingles by name and unchecks the spot item.
    frm->Vinheta1->trigger();
    EXPECT_EQ(coluna(frm->DBGridVinhetas, 2), (QStringList{"ABERTURA", "ABRE"})) << "by name";
    EXPECT_FALSE(frm->Spot1->isChecked());

    // The match position is kept for the next start, and waits for the next change.
    frm->Inicio1->trigger();
    EXPECT_EQ(frm->Configuracao(QStringLiteral("CFG_BUSCAMUSICA")), "I");
    EXPECT_TRUE(frm->Inicio1->isChecked());
    EXPECT_FALSE(frm->Meio1->isChecked());
    foca(frm->MEBuscarMusicas1);
    // "ma" now has to start a field: only MARIA's song, ARIA, matches.
    QTest::keyClicks(frm->MEBuscarMusicas1, QStringLiteral("ma"));
    EXPECT_EQ(coluna(frm->DBGridMusicas, 3), (QStringList{"ARIA"})) << "performer starting with MA";
    // The name order item sets OrdemMusicas to "NOME". The single match stays as it was.
    frm->Msica1->trigger();
    EXPECT_EQ(frm->OrdemMusicas, "NOME");
    EXPECT_EQ(coluna(frm->DBGridMusicas, 3), (QStringList{"ARIA"})) << "the order items match the middle";

    // During a pause a key asks first, with a box focused too, and does nothing.
    frm->PageControl1->setEnabled(false);
    mensagens.answers = {false};
    mensagens.shown.clear();
    QTest::keyClick(frm.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(mensagens.texts(), QStringList{"O Sistema está em modo \"PAUSA\"\nDeseja ativar os controles?"});
    EXPECT_FALSE(frm->PageControl1->isEnabled());

    // The popups in their order.
    auto textos = [](QMenu* m) {
        QStringList l;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                l << a->text();
        return l;
    };
    EXPECT_EQ(textos(frm->PMComercial),
              (QStringList{"Informações da Mídia", "Adicionar Comercial", "Excluir", "Play", "Stop", "Pause",
                           "Visualizar Texto", "Escutar", "Reordenar", "Maximizar", "Minimizar"}));
    EXPECT_EQ(textos(frm->PMAbrirMusica),
              (QStringList{"Informações da Mídia", "Abrir Lista", "Salvar Lista", "Inserir Arquivo Externo", "Calcular",
                           "Reordenar", "Excluir", "Play", "Stop", "Fade-Out", "Escutar", "Criar Botão", "Maximizar",
                           "Minimizar"}));
    EXPECT_EQ(textos(frm->PmVinhetas),
              (QStringList{"Informações da Vinheta", "Ordenar por", "Abrir", "Play", "Stop", "Loop", "Escutar",
                           "Criar Botão", "Cruza", "Maximizar", "Minimizar"}));
    EXPECT_EQ(textos(frm->PmMusicas),
              (QStringList{"Informações da Música", "Relação de Intérpretes", "Ordenar por", "Ordenar busca por",
                           "Categoria", "Abrir", "Play", "Stop", "Fade-Out", "Escutar", "Criar Botão", "Maximizar",
                           "Minimizar", "Exibir Colunas"}));
}

// A daily spot whose file was last changed yesterday warns on a red background in the block; the
// file renewed today, the next paint shows none.
TEST_F(ArrasteJanela, AStaleDailySpotBetweenTwoPaints)
{
    // A one-minute 10:00 block for today.
    sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('10:00', :D, '00:01:00')"),
        {{"D", QDateTime(kHoje, QTime(0, 0))}});
    // Two daily spots, D1 and D2.
    for (int n = 1; n <= 2; ++n)
        sql(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DATA, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                           "COM_EXTENSAO, COM_TIPO, COM_ORDEM, COM_DIARIO) VALUES (:C, '10:00', :D, :DI, 'X', '00:30', 'mp3', "
                           "'C', :O, 'S')"),
            {{"C", 10 + n}, {"D", QDateTime(kHoje, QTime(0, 0))}, {"DI", QStringLiteral("D%1").arg(n)}, {"O", n}});
    const QString d1 = station.folder + QStringLiteral("/drives/c/Comercial/D1.mp3");
    // Both files are written and dated today at 07:00.
    for (const char* nome : {"D1.mp3", "D2.mp3"}) {
        QFile f(station.folder + QStringLiteral("/drives/c/Comercial/") + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setFileTime(QDateTime(kHoje, QTime(7, 0)), QFileDevice::FileModificationTime));
    }
    {
        // D1 is then re-dated to yesterday at 07:00, so only its row is stale.
        QFile f(d1);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(kHoje.addDays(-1), QTime(7, 0)), QFileDevice::FileModificationTime));
    }
    mostra();
    ASSERT_TRUE(dm->Q_Break2.locate(QStringLiteral("BREAK_BREAK"), QStringLiteral("10:00")));
    nucleo->Blocos.LBBreakClick();
    QTest::qWait(20);
    TDBGridCorvel* g = frm->DBGridComercial;
    ASSERT_EQ(g->model()->rowCount(), 2);
    // corDoFundo does not repaint, so the paint is forced and waited for here.
    g->viewport()->update();
    QTest::qWait(20);
    EXPECT_EQ(corDoFundo(g, 0), QColor(255, 0, 0));
    EXPECT_NE(corDoFundo(g, 1), QColor(255, 0, 0));
    {
        // D1 is renewed at 08:00 today. Only a new paint, with no reload, shows the red background
        // gone.
        QFile f(d1);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(kHoje, QTime(8, 0)), QFileDevice::FileModificationTime));
    }
    g->viewport()->update();
    QTest::qWait(20);
    EXPECT_NE(corDoFundo(g, 0), QColor(255, 0, 0));
}

TEST_F(PinturaJanela, TexturesOnlyWhenTheStationWantsThem)
{
    // A single 8×8 texture, saved for the music list, the jingles and the block. No song texture
    // is written.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    ASSERT_TRUE(img.save(station.folder + QStringLiteral("/Texturas/FundoGridArea.bmp")));
    ASSERT_TRUE(img.save(station.folder + QStringLiteral("/Texturas/FundoGridVinheta.bmp")));
    ASSERT_TRUE(img.save(station.folder + QStringLiteral("/Texturas/FundoGridComercial.bmp")));
    // Textures off before the window is built.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TEXTURA = 'N'"));
    mostra();
    EXPECT_FALSE(frm->DBGridArea->TemFundo());
    // Window, engine and data module are torn down in reverse order of building, so the next
    // mostra builds them again with textures on.
    frm.reset();
    nucleo.reset();
    dm.reset();
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TEXTURA = 'S'"));
    mostra();
    EXPECT_TRUE(frm->DBGridArea->TemFundo());
    EXPECT_TRUE(frm->DBGridVinhetasPerfil->TemFundo());
    // The block's texture is the music programme's too.
    for (TDBGridCorvel* g : {frm->DBGridComercial, frm->DBGridComercialRoteiro, frm->DBProgramaMusical})
        EXPECT_TRUE(g->TemFundo()) << g->objectName().toStdString();
    // No song texture file was written, so the song grid has no background image.
    EXPECT_FALSE(frm->DBGridMusicas->TemFundo()) << "a missing texture leaves its grids bare";
}

// The rundown tab: empty until a block is picked; the picked block's rows and total; "Aplicar",
// Delete, Ctrl+Down, Home, a drop and the kind-wide deletes on it, the total and the block's
// duration following; the block busy on air refused; its jingle box searching both grids.
TEST_F(ArrasteJanela, TheRundownTabEditsItsBlock)
{
    // The blocks and spots below are dated today at midnight.
    const QDateTime hoje(kHoje, QTime(0, 0));
    // No spot right and no song right. The test relies on both being off below.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_PERMISSAOCOMERCIAL = 'N', CFG_MUSICAS = 'N'"));
    // Two blocks, both lasting 00:01:30. Only 11:00 gets rows.
    for (const char* b : {"10:00", "11:00"})
        sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, '00:01:30')"),
            {{"B", QString::fromLatin1(b)}, {"D", hoje}});
    int n = 0;
    // Rows C1, M2 and C3, codes 11 to 13, each 30 seconds long.
    for (const char* t : {"C", "M", "C"}) {
        ++n;
        sql(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DATA, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                           "COM_EXTENSAO, COM_TIPO, COM_ORDEM) VALUES (:C, '11:00', :D, :DI, :DI, '00:30', 'mp3', :T, :O)"),
            {{"C", 10 + n}, {"D", hoje}, {"DI", QStringLiteral("%1%2").arg(QLatin1String(t)).arg(n)},
             {"T", QString::fromLatin1(t)}, {"O", n}});
    }
    n = 0;
    // Jingles V1 ABERTURA, V2 PASSAGEM and V3 ABRE, each lasting 5 seconds.
    for (const char* nome : {"ABERTURA", "PASSAGEM", "ABRE"}) {
        ++n;
        sql(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                           "VALUES (:C, :D, :N, '00:05', 'mp3', 'V')"),
            {{"C", n}, {"D", QStringLiteral("V%1").arg(n)}, {"N", QString::fromLatin1(nome)}});
    }
    // A 40-second song, later dropped into the block.
    sql(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_TEMPO, MUS_EXTENSAO, MUS_TIPO, "
                       "MUS_DRIVE, MUS_NOMECOMPLETO) VALUES (7, 'M7', 'Nova', '00:40', 'mp3', 'M', 'D:', 'Nova')"));
    mostra();
    frm->activateWindow();
    TDBGridCorvel* g = frm->DBGridComercialRoteiro;
    auto codigos = [&] { return coluna(g, 3); };
    auto duracao = [this] {
        return db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '11:00'")).toString();
    };
    // Column 1 wrapped by the column count, so a one-column list view is clicked in column 0 and a
    // grid in column 1.
    auto clica = [](QAbstractItemView* v, int linha) {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(linha, 1 % v->model()->columnCount())).center());
    };
    // Finds the jingle's row by name in the rundown's jingle grid, then clicks it.
    auto clicaVinheta = [&](const QString& nome) {
        const int linha = coluna(frm->DBGridVinhetasRoteiro, 1).indexOf(nome);
        ASSERT_GE(linha, 0) << nome.toStdString();
        clica(frm->DBGridVinhetasRoteiro, linha);
    };

    // On the tab, no block is shown yet, and the focus is on the block list.
    frm->PageControl1->setCurrentWidget(frm->TabRoteiro);
    QApplication::processEvents();
    EXPECT_EQ(g->model()->rowCount(), 0) << "nothing until a block is picked";
    EXPECT_EQ(QApplication::focusWidget(), frm->LBBreakRoteiro);
    ASSERT_EQ(frm->LBBreakRoteiro->model()->index(1, 0).data().toString(), "11:00");
    // Picking 11:00 shows its three rows and its total of 00:01:30.
    clica(frm->LBBreakRoteiro, 1);
    EXPECT_EQ(codigos(), (QStringList{"C1", "M2", "C3"}));
    EXPECT_EQ(frm->EdTotalBloco->text(), "00:01:30");

    // The jingle box of the tab: both names holding "AB", on this tab and, shown, on the other.
    frm->MEBuscarVinhetas2->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(frm->MEBuscarVinhetas2, QStringLiteral("ab"));
    QApplication::processEvents();
    QStringList achadas = coluna(frm->DBGridVinhetasRoteiro, 1);
    achadas.sort();
    EXPECT_EQ(achadas, (QStringList{"ABERTURA", "ABRE"}));

    // "Aplicar": the jingle after the block's current row, the total and the duration with it.
    clica(g, 0);
    clicaVinheta(QStringLiteral("ABRE"));
    QTest::mouseClick(frm->SBAplicarVinhetas, Qt::LeftButton);
    EXPECT_EQ(codigos(), (QStringList{"C1", "V3", "M2", "C3"}));
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(frm->EdTotalBloco->text(), "00:01:35");
    EXPECT_EQ(duracao(), "00:01:35");
    // Delete on the new row; a spot stays without the right.
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(codigos(), (QStringList{"C1", "M2", "C3"}));
    EXPECT_EQ(frm->EdTotalBloco->text(), "00:01:30");
    clica(g, 0);
    QTest::mouseClick(frm->SBExcluiSelecionado, Qt::LeftButton);
    EXPECT_EQ(codigos(), (QStringList{"C1", "M2", "C3"}));
    // Ctrl+Down moves the song; Home puts the jingle at the top.
    clica(g, 1);
    ASSERT_EQ(frm->ListaAtiva, "COMERCIALROTEIRO");
    QTest::keyClick(g, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(codigos(), (QStringList{"C1", "C3", "M2"}));
    EXPECT_EQ(g->currentIndex().row(), 2);
    // Home puts the selected jingle, V3, at the top. The total is now 1:35.
    QTest::keyClick(g, Qt::Key_Home);
    EXPECT_EQ(codigos(), (QStringList{"V3", "C1", "C3", "M2"}));
    // A song dropped on the first spot lands after it, without the song right.
    solta(g, 1, QStringLiteral("MUSICASROTEIRO"), 7);
    EXPECT_EQ(codigos(), (QStringList{"V3", "C1", "M7", "C3", "M2"}));
    EXPECT_EQ(frm->EdTotalBloco->text(), "00:02:15");
    // Code 12 (M2) dropped on row 0 lands second.
    solta(g, 0, QStringLiteral("COMERCIALROTEIRO"), 12);
    EXPECT_EQ(codigos(), (QStringList{"V3", "M2", "C1", "M7", "C3"}));
    // The kind-wide deletes remove both songs and then the jingle, and leave the total at 2:15.
    QTest::mouseClick(frm->SBExcluiMusicas, Qt::LeftButton);
    EXPECT_EQ(codigos(), (QStringList{"V3", "C1", "C3"}));
    QTest::mouseClick(frm->SBExcluiVinhetas, Qt::LeftButton);
    EXPECT_EQ(codigos(), (QStringList{"C1", "C3"}));
    EXPECT_EQ(frm->EdTotalBloco->text(), "00:02:15") << "the kind-wide deletes change no total";

    // The block busy on air: nothing changes it here, and picking it again leaves the tab as it is.
    nucleo->NoAr.BlocoOcioso = false;
    nucleo->NoAr.BlocoCarregado = QStringLiteral("11:00");
    nucleo->NoAr.DiaBlocoCarregado = nucleo->Relogio.now().date();
    clica(g, 0);
    clicaVinheta(QStringLiteral("ABERTURA"));
    QTest::mouseClick(frm->SBAplicarVinhetas, Qt::LeftButton);
    QTest::keyClick(g, Qt::Key_Home);
    solta(g, 0, QStringLiteral("VINHETASROTEIRO"), 1);
    EXPECT_EQ(codigos(), (QStringList{"C1", "C3"}));
    // A marker in the total shows that picking the block again does not refresh the tab.
    frm->EdTotalBloco->setText(QStringLiteral("?"));
    clica(frm->LBBreakRoteiro, 1);
    EXPECT_EQ(codigos(), (QStringList{"C1", "C3"}));
    EXPECT_EQ(frm->EdTotalBloco->text(), "?");
    nucleo->NoAr.BlocoOcioso = true;
    // Home on a tab that shows no block puts nothing anywhere.
    frm->PageControl1->setCurrentWidget(frm->TabTextosAvulsos);
    QApplication::processEvents();
    QTest::keyClick(frm.get(), Qt::Key_Home);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_BREAK = '11:00'")).toInt(), 2);

    // The on-air jingle grid shows the same search once its tab is shown.
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    QApplication::processEvents();
    achadas = coluna(frm->DBGridVinhetas, 2);
    achadas.sort();
    EXPECT_EQ(achadas, (QStringList{"ABERTURA", "ABRE"}));
}

} // namespace
