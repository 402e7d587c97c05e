#include "shared/DBGridCorvel.h"

#include "LeituraTexto.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

bool Esperar(const std::function<bool()>& condicao)
{
    for (int i = 0; i < 200 && !condicao(); ++i)
        QTest::qWait(10);
    return condicao();
}

// Tile whose every pixel tells its own position.
QImage Ladrilho()
{
    QImage img(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor(x * 15, y * 20, 77));
    return img;
}

int Mod(int a, int b) { return ((a % b) + b) % b; }

// Colour the tile puts at grid pixel `p` when laid from the grid's client origin.
QColor LadrilhoEm(const TDBGridCorvel& grid, QPoint p)
{
    const QPoint o = grid.contentsRect().topLeft();
    return Ladrilho().pixelColor(Mod(p.x() - o.x(), 16), Mod(p.y() - o.y(), 12));
}

// Rows: a name, a Boolean flag, an empty column.
std::unique_ptr<QStandardItemModel> Modelo(int linhas)
{
    auto m = std::make_unique<QStandardItemModel>(linhas, 3);
    m->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Ativo"), QStringLiteral("Obs")});
    for (int r = 0; r < linhas; ++r) {
        m->setData(m->index(r, 0), QStringLiteral("Item %1").arg(r));
        m->setData(m->index(r, 1), r % 2 == 0);
        m->setData(m->index(r, 2), QString());
    }
    return m;
}

// A shown, active window holding one grid over `linhas` rows of narrow columns.
struct Janela {
    QWidget janela;
    TDBGridCorvel* grid;
    std::unique_ptr<QStandardItemModel> modelo;

    explicit Janela(int linhas, bool mostra = true)
    {
        auto* layout = new QVBoxLayout(&janela);
        layout->setContentsMargins(0, 0, 0, 0);
        grid = new TDBGridCorvel(&janela);
        layout->addWidget(grid);
        modelo = Modelo(linhas);
        grid->setModel(modelo.get());
        for (int c = 0; c < 3; ++c)
            grid->setColumnWidth(c, 50);
        janela.resize(320, 240);
        if (mostra) {
            janela.show();
            QApplication::setActiveWindow(&janela);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
            grid->setFocus();
            EXPECT_TRUE(Esperar([&] { return grid->hasFocus(); }));
        }
    }

    QImage Imagem() { return grid->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What the window really shows (its backing store), after pending paints.
    QImage NaTela()
    {
        QCoreApplication::processEvents();
        QTest::qWait(20);
        const QPoint g = grid->mapTo(&janela, QPoint(0, 0));
        return janela.screen()
            ->grabWindow(janela.winId(), g.x(), g.y(), grid->width(), grid->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Centre of a cell in grid coordinates.
    QPoint Centro(int linha, int coluna)
    {
        return grid->viewport()->mapTo(grid, grid->visualRect(grid->model()->index(linha, coluna)).center());
    }
    QPoint CentroNoViewport(int linha, int coluna)
    {
        return grid->visualRect(grid->model()->index(linha, coluna)).center();
    }
    bool Valor(int linha) { return modelo->data(modelo->index(linha, 1)).toBool(); }
};

}  // namespace

TEST(DBGridCorvel, Grid3DAndBoolAsCheckPropertyRules)
{
    TDBGridCorvel g;
    EXPECT_TRUE(g.Grid3D());
    EXPECT_TRUE(g.BoolAsCheck());
    EXPECT_FALSE(g.TemFundo());
    EXPECT_EQ(g.Color(), QApplication::palette().color(QPalette::Button));

    struct Passo {
        const char* acao;
        bool valor;
        bool grid3D;
        bool boolAsCheck;
    };
    const Passo passos[] = {
        {"BoolAsCheck", false, true, false}, {"BoolAsCheck", true, true, true},  {"Grid3D", false, false, false},
        {"BoolAsCheck", true, false, false}, {"Grid3D", true, true, true},       {"Grid3D", true, true, true},
        {"BoolAsCheck", false, true, false}, {"Grid3D", false, false, false},     {"Grid3D", true, true, true},
    };
    int i = 0;
    for (const Passo& p : passos) {
        if (QByteArray(p.acao) == "Grid3D")
            g.SetGrid3D(p.valor);
        else
            g.SetBoolAsCheck(p.valor);
        EXPECT_EQ(g.Grid3D(), p.grid3D) << "step " << i;
        EXPECT_EQ(g.BoolAsCheck(), p.boolAsCheck) << "step " << i;
        ++i;
    }
}

TEST(DBGridCorvel, BooleanCellsShowACrossOrAnEmptyBoxAndNeverAnEditor)
{
    Janela j(4);
    const QColor janelaCor = QApplication::palette().color(QPalette::Base);
    QImage img = j.Imagem();
    EXPECT_EQ(img.pixelColor(j.Centro(0, 1)), QColor(Qt::black));   // true: a cross
    EXPECT_EQ(img.pixelColor(j.Centro(1, 1)), janelaCor);            // false: an empty box
    EXPECT_EQ(img.pixelColor(j.Centro(1, 1) + QPoint(2, 2)), janelaCor);

    // Three-dimensional edges: highlight top-left, shadow bottom-right.
    const QRect celula = j.grid->visualRect(j.modelo->index(2, 2)).translated(j.grid->viewport()->pos());
    EXPECT_EQ(img.pixel(celula.topLeft() + QPoint(5, 0)), j.grid->palette().color(QPalette::Light).rgb());
    EXPECT_EQ(img.pixel(celula.bottomRight() - QPoint(5, 0)), j.grid->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(img.pixel(celula.center()), j.grid->Color().rgb());

    // No in-place editor over a check box; the text column still edits.
    j.grid->setCurrentIndex(j.modelo->index(1, 1));
    EXPECT_TRUE(j.grid->CurrentCellIsCheck());
    EXPECT_FALSE(j.grid->CanEditShow());
    QTest::keyClick(j.grid, Qt::Key_F2);
    EXPECT_EQ(j.grid->findChild<QLineEdit*>(), nullptr);
    j.grid->setCurrentIndex(j.modelo->index(1, 0));
    EXPECT_FALSE(j.grid->CurrentCellIsCheck());
    EXPECT_TRUE(j.grid->CanEditShow());
    QTest::keyClick(j.grid, Qt::Key_F2);
    EXPECT_NE(j.grid->findChild<QLineEdit*>(), nullptr);

    // Without the three-dimensional look the Boolean shows as text, with no edges.
    Janela k(4);
    k.grid->SetGrid3D(false);
    img = k.Imagem();
    EXPECT_NE(img.pixelColor(k.Centro(0, 1)), QColor(Qt::black));
    EXPECT_EQ(img.pixel(celula.topLeft() + QPoint(5, 0)), k.grid->Color().rgb());
    k.grid->setCurrentIndex(k.modelo->index(1, 1));
    EXPECT_FALSE(k.grid->CurrentCellIsCheck());
}

TEST(DBGridCorvel, SecondClickAndEnterToggleTheCheckBoxAndTheModelValue)
{
    Janela j(4);
    j.grid->setCurrentIndex(j.modelo->index(0, 0));
    ASSERT_FALSE(j.Valor(1));

    // The first click only selects the cell.
    QTest::mouseClick(j.grid->viewport(), Qt::LeftButton, {}, j.CentroNoViewport(1, 1));
    EXPECT_EQ(j.grid->currentIndex(), j.modelo->index(1, 1));
    EXPECT_FALSE(j.Valor(1));
    // The second click toggles, and the box shows it at once.
    QTest::mouseClick(j.grid->viewport(), Qt::LeftButton, {}, j.CentroNoViewport(1, 1));
    EXPECT_TRUE(j.Valor(1));
    EXPECT_EQ(j.NaTela().pixelColor(j.Centro(1, 1)), QColor(Qt::black));
    // Enter toggles back.
    QTest::keyClick(j.grid, Qt::Key_Return);
    EXPECT_FALSE(j.Valor(1));
    EXPECT_EQ(j.grid->currentIndex(), j.modelo->index(1, 1));
    EXPECT_NE(j.NaTela().pixelColor(j.Centro(1, 1)), QColor(Qt::black));
    // A double click is a first press and a second press: one toggle, no editor.
    QTest::mouseDClick(j.grid->viewport(), Qt::LeftButton, {}, j.CentroNoViewport(1, 1));
    EXPECT_TRUE(j.Valor(1));
    EXPECT_EQ(j.grid->findChild<QLineEdit*>(), nullptr);

    // A click on another row's check box selects it without touching either value.
    QTest::mouseClick(j.grid->viewport(), Qt::LeftButton, {}, j.CentroNoViewport(2, 1));
    EXPECT_TRUE(j.Valor(1));
    EXPECT_TRUE(j.Valor(2));
    // Enter over a text cell changes nothing.
    j.grid->setCurrentIndex(j.modelo->index(3, 0));
    QTest::keyClick(j.grid, Qt::Key_Return);
    EXPECT_FALSE(j.Valor(3));
    // With BoolAsCheck off a second click does not toggle.
    j.grid->SetBoolAsCheck(false);
    QTest::mouseClick(j.grid->viewport(), Qt::LeftButton, {}, j.CentroNoViewport(2, 1));
    QTest::mouseClick(j.grid->viewport(), Qt::LeftButton, {}, j.CentroNoViewport(2, 1));
    EXPECT_TRUE(j.Valor(2));
}

TEST(DBGridCorvel, FieldTypeRoleMarksBooleanAndUnboundColumns)
{
    // A model that declares column 1 Boolean even for rows whose value is still null, and
    // column 0 as unbound.
    class Modelo : public QStandardItemModel {
    public:
        using QStandardItemModel::QStandardItemModel;
        QVariant headerData(int section, Qt::Orientation o, int role) const override
        {
            if (role == TDBGridCorvel::TipoCampoRole && o == Qt::Horizontal)
                return int(section == 1 ? QMetaType::Bool : section == 0 ? QMetaType::Void : QMetaType::QString);
            return QStandardItemModel::headerData(section, o, role);
        }
    };
    Modelo m(2, 3);
    m.setData(m.index(0, 0), QStringLiteral("não aparece"));
    TDBGridCorvel g;
    g.setModel(&m);
    g.resize(300, 200);
    EXPECT_FALSE(g.ColunaTemCampo(0));
    EXPECT_TRUE(g.ColunaEhBooleana(1));
    EXPECT_FALSE(g.ColunaEhBooleana(2));
    g.setCurrentIndex(m.index(0, 1));
    EXPECT_TRUE(g.CurrentCellIsCheck());
    // A null value toggles to true.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&g, &enter);
    EXPECT_EQ(m.data(m.index(0, 1)), QVariant(true));

    // The unbound column draws no text: the cell is plain colour apart from its edges.
    const QImage img = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect c = g.visualRect(m.index(0, 0)).translated(g.viewport()->pos()).adjusted(1, 1, -1, -1);
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            ASSERT_EQ(img.pixel(x, y), g.Color().rgb()) << x << "," << y;
}

TEST(DBGridCorvel, BackgroundTileStaysFixedToTheWindowWhileRowsScroll)
{
    Janela j(40);
    j.grid->SetBGImage(Ladrilho());
    ASSERT_TRUE(j.grid->TemFundo());
    const QRect vp = j.grid->viewport()->geometry();
    const int direitaDasColunas = vp.left() + 150;
    // Points in the empty area right of the last column, and in an unselected empty cell
    // away from its edges.
    QList<QPoint> pontos;
    for (int y = vp.top() + 3; y < vp.bottom() - 3; y += 17)
        for (int x = direitaDasColunas + 2; x < vp.right(); x += 23)
            pontos.append({x, y});
    const QPoint celulaVazia = j.Centro(3, 2);

    auto confere = [&](const QImage& img, const char* quando) {
        for (QPoint p : pontos)
            ASSERT_EQ(img.pixelColor(p), LadrilhoEm(*j.grid, p)) << quando << " at " << p.x() << "," << p.y();
        ASSERT_EQ(img.pixelColor(celulaVazia), LadrilhoEm(*j.grid, celulaVazia)) << quando;
    };
    confere(j.NaTela(), "before scrolling");
    confere(j.Imagem(), "rendered");

    j.grid->verticalScrollBar()->setValue(5);
    ASSERT_EQ(j.grid->rowAt(1), 5);
    confere(j.NaTela(), "after scrolling");

    // The current (selected, focused) cell is drawn without the background.
    j.grid->setCurrentIndex(j.modelo->index(8, 2));
    const QImage img = j.NaTela();
    EXPECT_EQ(img.pixel(j.Centro(8, 2)), j.grid->palette().color(QPalette::Highlight).rgb());
}

TEST(DBGridCorvel, WalkingTheCurrentRowDownShowsTheScrollBarAndIndicatorAsAFreshPaint)
{
    // A cursor walking a long list a row at a time (the block editor's rescan): the scroll bar
    // and the indicator column are drawn again only where they changed, and must still show
    // exactly what a whole new painting shows, at the ends of the list too.
    Janela j(300);
    const QRect barra = j.grid->verticalScrollBar()->geometry();
    const QRect indicador = j.grid->verticalHeader()->geometry();
    const QRect titulos = j.grid->horizontalHeader()->geometry();
    ASSERT_TRUE(j.grid->verticalScrollBar()->isVisible());
    ASSERT_TRUE(j.grid->verticalHeader()->isVisible());
    auto confere = [&](int linha) {
        const QImage tela = j.NaTela();
        const QImage nova = j.Imagem();
        ASSERT_EQ(tela.copy(barra), nova.copy(barra)) << "scroll bar at row " << linha;
        ASSERT_EQ(tela.copy(indicador), nova.copy(indicador)) << "indicator at row " << linha;
        ASSERT_EQ(tela.copy(titulos), nova.copy(titulos)) << "titles at row " << linha;
    };
    for (int linha = 0; linha < 300; ++linha) {
        j.grid->setCurrentIndex(j.modelo->index(linha, 0));
        QCoreApplication::processEvents();
        if (linha % 37 == 0 || linha >= 297)
            confere(linha);
    }
    // And back up to the first row.
    for (int linha = 298; linha >= 0; linha -= 3) {
        j.grid->setCurrentIndex(j.modelo->index(linha, 0));
        QCoreApplication::processEvents();
    }
    confere(0);
}

TEST(DBGridCorvel, BackgroundFillsBelowTheLastRowAndAnEmptyImageDrawsLikeNone)
{
    Janela j(3);
    const QImage semFundo = j.Imagem();
    j.grid->SetBGImage(Ladrilho());
    const QImage comFundo = j.Imagem();
    const QRect vp = j.grid->viewport()->geometry();
    const int abaixo = j.grid->viewport()->mapTo(j.grid, QPoint(0, j.grid->verticalHeader()->length())).y();
    for (int y = abaixo + 1; y < vp.bottom(); y += 7)
        for (int x = vp.left() + 1; x < vp.right(); x += 11)
            ASSERT_EQ(comFundo.pixelColor(x, y), LadrilhoEm(*j.grid, {x, y})) << x << "," << y;

    j.grid->SetBGImage(QImage());
    EXPECT_FALSE(j.grid->TemFundo());
    EXPECT_EQ(j.Imagem(), semFundo);
    j.grid->SetBGImage(QImage(0, 10, QImage::Format_RGB32));
    EXPECT_EQ(j.Imagem(), semFundo);
}

TEST(DBGridCorvel, OwnerDrawHookRunsAfterTheBackground)
{
    Janela j(3);
    j.grid->SetBGImage(Ladrilho());
    j.grid->setCurrentIndex(j.modelo->index(0, 0));
    int chamadas = 0;
    TDBGridCorvel::TGridDrawState estadoDaAtual;
    j.grid->OnDrawColumnCell = [&](TDBGridCorvel& grid, QPainter& canvas, const QRect& rect, const QModelIndex& index,
                                   TDBGridCorvel::TGridDrawState state) {
        EXPECT_EQ(&grid, j.grid);
        ++chamadas;
        if (index == j.modelo->index(0, 0))
            estadoDaAtual = state;
        if (!state.testFlag(TDBGridCorvel::gdSelected)) {
            EXPECT_EQ(canvas.brush().style(), Qt::NoBrush);  // the image is under this cell
        }
        canvas.fillRect(QRect(rect.topLeft() + QPoint(4, 4), QSize(3, 3)), Qt::magenta);
    };
    const QImage img = j.Imagem();
    EXPECT_EQ(chamadas, 9);
    EXPECT_TRUE(estadoDaAtual.testFlag(TDBGridCorvel::gdSelected));
    EXPECT_TRUE(estadoDaAtual.testFlag(TDBGridCorvel::gdFocused));
    const QRect celula = j.grid->visualRect(j.modelo->index(2, 2)).translated(j.grid->viewport()->pos());
    EXPECT_EQ(img.pixelColor(celula.topLeft() + QPoint(5, 5)), QColor(Qt::magenta));
    const QPoint aoLado = celula.topLeft() + QPoint(10, 5);
    EXPECT_EQ(img.pixelColor(aoLado), LadrilhoEm(*j.grid, aoLado));
}

namespace {

// A grid whose background drawing fails, as a broken image or device would.
class GridQueFalha : public TDBGridCorvel {
public:
    using TDBGridCorvel::TDBGridCorvel;

protected:
    void DesenhaFundo(QPainter&, const QRect&) override { throw std::runtime_error("falha de teste"); }
};

}  // namespace

TEST(DBGridCorvel, BackgroundFailureIsLoggedOncePerPaintAndThatPaintGoesWithoutIt)
{
    QStringList log;
    TDBGridCorvel::DefineLogErro([&](const QString& tipo, const QString& descricao) { log << tipo + ": " + descricao; });
    auto modelo = Modelo(3);
    GridQueFalha g;
    g.setModel(modelo.get());
    g.resize(320, 240);
    g.SetBGImage(Ladrilho());
    const QImage img = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
    TDBGridCorvel::DefineLogErro(nullptr);

    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first(), QStringLiteral("std::runtime_error: falha de teste"));
    // Cells and the empty area are drawn in the grid colour; the check boxes are still there.
    const QRect celula = g.visualRect(modelo->index(1, 2)).translated(g.viewport()->pos());
    EXPECT_EQ(img.pixel(celula.center()), g.Color().rgb());
    const QPoint vazio = g.viewport()->geometry().bottomRight() - QPoint(3, 3);
    EXPECT_EQ(img.pixel(vazio), g.Color().rgb());
    EXPECT_EQ(img.pixelColor(g.viewport()->mapTo(&g, g.visualRect(modelo->index(0, 1)).center())), QColor(Qt::black));
}

TEST(DBGridCorvel, CellTextLandsWhereDrawTextPutsItInEveryAlignment)
{
    // The grid keeps its cells' texts laid out between paints; what it draws must be what
    // drawText draws in the cell (2 pixels in, 2 down, in the column's alignment), accents,
    // repeated texts and a text with a line break included.
    const QStringList textos{QStringLiteral("Sandra D'Ávila"), QStringLiteral("00:30"), QStringLiteral("Ação"),
                             QStringLiteral("00:30"), QStringLiteral("dois\nlinhas"), QStringLiteral("W")};
    const Qt::Alignment alinhamentos[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    auto monta = [&](Janela& j) {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c) {
                j.modelo->setData(j.modelo->index(r, c), textos[(r + c) % textos.size()]);
                j.modelo->setData(j.modelo->index(r, c), int(alinhamentos[c] | Qt::AlignVCenter), Qt::TextAlignmentRole);
            }
        for (int c = 0; c < 3; ++c)
            j.grid->setColumnWidth(c, 83 + c);
        j.grid->SetGrid3D(false);
        j.grid->clearFocus();
    };
    Janela guardado(6, false), desenhado(6, false);
    monta(guardado);
    monta(desenhado);
    desenhado.grid->SetDefaultDrawing(false);
    desenhado.grid->OnDrawColumnCell = [](TDBGridCorvel&, QPainter& p, const QRect& rect, const QModelIndex& index,
                                          TDBGridCorvel::TGridDrawState) {
        p.save();
        p.setClipRect(rect, Qt::IntersectClip);
        p.fillRect(rect, p.brush());
        const Qt::Alignment a = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QRect alvo = a & Qt::AlignRight     ? rect.adjusted(0, 2, -3, 0)
                           : a & Qt::AlignHCenter ? rect.adjusted(0, 2, 0, 0)
                                                  : rect.adjusted(2, 2, 0, 0);
        p.drawText(alvo, int(Qt::AlignTop | Qt::TextSingleLine | (a & Qt::AlignHorizontal_Mask)),
                   index.data().toString());
        p.restore();
    };
    for (int vez = 0; vez < 2; ++vez)  // the second paint draws from what the first laid out
        ASSERT_EQ(guardado.Imagem(), desenhado.Imagem()) << "paint " << vez;
    // A new font is laid out anew.
    QFont maior = guardado.grid->font();
    maior.setPointSize(maior.pointSize() + 3);
    guardado.grid->setFont(maior);
    desenhado.grid->setFont(maior);
    EXPECT_EQ(guardado.Imagem(), desenhado.Imagem());
}

TEST(DBGridCorvel, ColumnsTakeSpareWidthForTheirTextsAndRowsFitTheFont)
{
    Janela j(3, false);
    j.janela.resize(400, 240);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    QHeaderView* h = j.grid->horizontalHeader();
    const QFontMetrics fm(j.grid->font());
    const auto cabe = [&] { return h->length() <= j.grid->viewport()->width(); };

    // A row added with a longer name: its column grows to show it, the others stay.
    const QString nome = QStringLiteral("Farmácia São João");
    j.modelo->insertRow(1, {new QStandardItem(nome), new QStandardItem(), new QStandardItem()});
    EXPECT_GE(h->sectionSize(0), fm.horizontalAdvance(nome) + 5);
    EXPECT_EQ(h->sectionSize(1), 50);
    EXPECT_TRUE(cabe());
    // One longer than the grid: it takes what is spare, never more.
    j.modelo->insertRow(0, {new QStandardItem(nome.repeated(6)), new QStandardItem(), new QStandardItem()});
    EXPECT_EQ(h->length(), j.grid->viewport()->width());
    // On a narrower grid the long text gives way: the row still fits, every title whole.
    const int largura = h->sectionSize(0);
    j.janela.resize(200, 240);
    QCoreApplication::processEvents();
    EXPECT_LT(h->sectionSize(0), largura);
    EXPECT_TRUE(cabe());
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(h->sectionSize(c), j.grid->LarguraDoTitulo(c)) << c;

    // Rows are a line of the grid's font tall, with room for the 3D lines, and follow the font;
    // a height the owner sets stays.
    QHeaderView* linhas = j.grid->verticalHeader();
    EXPECT_EQ(linhas->defaultSectionSize(), fm.height() + 4);
    QFont maior = j.grid->font();
    maior.setPointSize(maior.pointSize() + 6);
    j.grid->setFont(maior);
    EXPECT_EQ(linhas->defaultSectionSize(), QFontMetrics(maior).height() + 4);
    linhas->setDefaultSectionSize(18);
    j.grid->setFont(QApplication::font());
    EXPECT_EQ(linhas->defaultSectionSize(), 18);
}

TEST(DBGridCorvel, AWideColumnGivesWayToTheOthersTextsOnANarrowGridAndTakesItsWidthBack)
{
    Janela j(3, false);
    j.modelo->setData(j.modelo->index(0, 2), QStringLiteral("MERCADO01"));
    j.grid->SetLarguraCedente(0, 300);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    QHeaderView* h = j.grid->horizontalHeader();
    const int textoObs = QFontMetrics(j.grid->font()).horizontalAdvance(QStringLiteral("MERCADO01")) + 5;
    // Window width; the wide column's width expected (0: what the others leave it).
    const struct {
        int janela, coluna;
    } casos[] = {{700, 300}, {260, 0}, {80, j.grid->LarguraDoTitulo(0)}, {700, 300}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        j.janela.resize(c.janela, 240);
        QCoreApplication::processEvents();
        if (c.coluna > 0) {
            EXPECT_EQ(h->sectionSize(0), c.coluna);
            continue;
        }
        EXPECT_LT(h->sectionSize(0), 300);
        EXPECT_GE(h->sectionSize(2), textoObs);
        EXPECT_LE(h->length(), j.grid->viewport()->width());
    }
}

namespace {

// `texto` lengthened by `mais` until it is at least `largura` pixels wide in `fm`.
QString Alongado(const QFontMetrics& fm, QString texto, const QString& mais, int largura)
{
    while (fm.horizontalAdvance(texto) < largura)
        texto += mais;
    return texto;
}

// The window of `j` shown `largura` wide, its columns fitted.
void MostraCom(Janela& j, int largura)
{
    j.janela.resize(largura, 240);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    QCoreApplication::processEvents();
}

}  // namespace

// A column keeps the width its window gives it while other columns' texts can give way: the
// song titles' 300 stay while the performer beside them is cut, where the row lacks room for both
// texts whole (before, the widest text gave first, and the titles fell far below their width).
TEST(DBGridCorvel, AGivenWidthComesBeforeAnotherColumnsTexts)
{
    Janela j(3, false);
    const QFontMetrics fm(j.grid->font());
    const QString interprete = Alongado(fm, QStringLiteral("Orquestra Sinfônica"), QStringLiteral(" e Coro"), 250);
    j.modelo->setData(j.modelo->index(0, 0),
                      Alongado(fm, QStringLiteral("Aquarela do Brasil (ao vivo) - versão estendida"), QStringLiteral(" bis"), 400));
    j.modelo->setData(j.modelo->index(0, 2), interprete);
    j.grid->setColumnWidth(0, 300);
    MostraCom(j, 520);
    QHeaderView* h = j.grid->horizontalHeader();
    ASSERT_GT(300 + 50 + fm.horizontalAdvance(interprete), j.grid->viewport()->width()) << "the row lacks room";
    EXPECT_GE(h->sectionSize(0), 300);
    EXPECT_LT(h->sectionSize(2), fm.horizontalAdvance(interprete));
    EXPECT_LE(h->length(), j.grid->viewport()->width());
}

// Where the row has the room for every column at the width its window gives it, no column goes
// below that width, even beyond its own texts: another column's long text is what gets cut (before,
// the names' 200 gave way down to their short texts for the remarks beside them).
TEST(DBGridCorvel, AGivenWidthStaysWhileTheRowHasRoomForEveryGivenWidth)
{
    Janela j(3, false);
    const QFontMetrics fm(j.grid->font());
    const QString obs = Alongado(fm, QStringLiteral("Observação"), QStringLiteral(" longa"), 300);
    j.modelo->setData(j.modelo->index(0, 2), obs);
    j.grid->setColumnWidth(0, 200);
    MostraCom(j, 420);
    QHeaderView* h = j.grid->horizontalHeader();
    ASSERT_LE(200 + 50 + 50, j.grid->viewport()->width()) << "the row has room for the given widths";
    ASSERT_GT(200 + 50 + fm.horizontalAdvance(obs), j.grid->viewport()->width()) << "not for the long text too";
    EXPECT_GE(h->sectionSize(0), 200);
    EXPECT_GE(h->sectionSize(1), 50);
    EXPECT_EQ(h->length(), j.grid->viewport()->width()) << "the long text takes the rest of the row";
    EXPECT_EQ(j.grid->property("LargurasDadas").value<QList<int>>(), (QList<int>{200, 50, 50}));
}

// A column with neither a title nor texts (the player's colour box beside the song titles) given
// less room than the header's smallest section: the header keeps it at that smallest size, and
// the row must still fit (the song list of the player at 1024x768 scrolled sideways by the 4
// pixels the header added, and cut the title "Duração" of the last column).
TEST(DBGridCorvel, AColumnWithoutTitleOrTextsIsNeverGivenLessThanTheHeadersSmallestSection)
{
    Janela j(3, false);
    const QFontMetrics fm(j.grid->font());
    j.modelo->setHorizontalHeaderItem(2, new QStandardItem(QString()));
    j.modelo->setData(j.modelo->index(0, 0), Alongado(fm, QStringLiteral("Estrada Velha (Versão Acústica)"), QStringLiteral(" bis"), 400));
    j.grid->setColumnWidth(2, 18);
    j.grid->SetLarguraCedente(0, 367);
    MostraCom(j, 300);
    QHeaderView* h = j.grid->horizontalHeader();
    ASSERT_LT(j.grid->LarguraDoTitulo(2), h->minimumSectionSize()) << "the empty title asks less than the header keeps";
    EXPECT_LE(h->length(), j.grid->viewport()->width());
    EXPECT_EQ(j.grid->horizontalScrollBar()->maximum(), 0);
}

TEST(DBGridCorvel, ARaisedTitleWidenedForItIsDrawnWholeLeftOfItsShadow)
{
    Janela j(3, false);
    j.modelo->setHeaderData(2, Qt::Horizontal, QStringLiteral("Duração"));
    QHeaderView* h = j.grid->horizontalHeader();
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(8);
    j.grid->setFont(f);
    j.janela.resize(500, 200);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    j.grid->setColumnWidth(2, 10);
    const int largura = h->sectionSize(2);
    ASSERT_EQ(largura, j.grid->LarguraDoTitulo(2)) << "the spare width went to the cut title";
    // Drawn in a much wider column, the title's ink stays left of where this width's shadow
    // begins (3 pixels from the right edge).
    j.grid->setColumnWidth(2, 200);
    const QImage titulos = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int x0 = h->sectionViewportPosition(2);
    const QRgb fundo = titulos.pixel(x0 + largura + 20, h->height() / 2);
    for (int x = x0 + largura - 3; x < x0 + largura + 10; ++x)
        for (int y = 4; y < h->height() - 4; ++y)
            ASSERT_EQ(titulos.pixel(x, y), fundo) << "ink at x " << x - x0 << " of a title " << largura << " wide";
}

TEST(DBGridCorvel, RowColoursReadInTheLettersDrawnOnTheRowsBackground)
{
    // The colours the player gives its rows, on the backgrounds it puts under them: the letters
    // as drawn (their smoothed strokes included) read at 4.5:1, not only the colour asked for.
    // Each row shows a name, a time and a kind's letter.
    const struct {
        const char* linha;
        QColor texto, fundo;
    } casos[] = {
        {"no ar", QColor(128, 0, 128), QColor(255, 0, 0)},
        {"spot diário não renovado", QColor(0, 0, 0), QColor(255, 0, 0)},
        {"pausa", QColor(255, 0, 0), QColor(Qt::white)},
        {"hora certa", QColor(255, 128, 0), QColor(Qt::white)},
        {"rabicho", QColor(234, 117, 0), QColor(Qt::white)},
        {"sem arquivo", QColor(255, 0, 255), QColor(Qt::white)},
        {"importada", QColor(0, 128, 0), QColor(Qt::white)},
    };
    const int n = int(std::size(casos));
    const QStringList textos{QStringLiteral("Manhã de Sol - Banda Aurora"), QStringLiteral("03:45"), QStringLiteral("V")};
    Janela j(n, false);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 3; ++c)
            j.modelo->setData(j.modelo->index(r, c), textos[c], Qt::DisplayRole);
    j.grid->OnDrawColumnCell = [&](TDBGridCorvel& g, QPainter& p, const QRect& rect, const QModelIndex& i,
                                   TDBGridCorvel::TGridDrawState) {
        p.setPen(casos[i.row()].texto);
        p.setBrush(casos[i.row()].fundo);
        g.DefaultDrawColumnCell(p, rect, i, {});
    };
    j.grid->setColumnWidth(0, 260);
    j.janela.resize(420, 300);
    j.janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    const QImage img = j.Imagem();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRect celula = j.grid->visualRect(j.modelo->index(r, c))
                                     .translated(j.grid->viewport()->pos())
                                     .adjusted(1, 1, -2, -2);
            const tavro::test::LeituraTexto l = tavro::test::leTexto(img, celula);
            SCOPED_TRACE(QStringLiteral("%1, \"%2\"").arg(QString::fromUtf8(casos[r].linha), textos[c]).toStdString());
            ASSERT_TRUE(l.temTexto);
            EXPECT_EQ(QColor(l.fundo), casos[r].fundo);
            EXPECT_GE(l.razao, 4.5) << QColor(l.texto).name().toStdString() << " sobre "
                                    << QColor(l.fundo).name().toStdString();
        }
}
