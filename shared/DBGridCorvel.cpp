#include "shared/DBGridCorvel.h"

#include "platform/app/Messages.h"
#include "platform/app/Legibility.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QResizeEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace {

void LogPadrao(const QString& tipoErro, const QString& descricao)
{
    std::fprintf(stderr, "TDBGridCorvel: %s: %s\n", tipoErro.toLocal8Bit().constData(),
                 descricao.toLocal8Bit().constData());
}

TDBGridCorvel::TLogErro& LogAtual()
{
    static TDBGridCorvel::TLogErro log = LogPadrao;
    return log;
}

// Readable class name of an exception, for the error log's error type.
QString NomeDoTipo(const std::exception& e)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString texto = QString::fromLatin1(status == 0 && nome ? nome : typeid(e).name());
    std::free(nome);
    return texto;
}

// Floor division, for tiles that start left of or above the client origin.
int DivPiso(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// Hands every data cell to the grid's own drawing.
class TDBGridCorvelDelegate : public QStyledItemDelegate {
public:
    explicit TDBGridCorvelDelegate(TDBGridCorvel* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        FGrid->DrawCell(*painter, option, index);
    }

private:
    TDBGridCorvel* FGrid;
};

// Fixed cells: the titles row and the record indicator column, raised in three dimensions.
class TDBGridCorvelTitulos : public QHeaderView {
public:
    TDBGridCorvelTitulos(Qt::Orientation orientacao, TDBGridCorvel* grid) : QHeaderView(orientacao, grid), FGrid(grid)
    {
    }

    QSize sizeHint() const override
    {
        QSize tamanho = QHeaderView::sizeHint();
        if (orientation() == Qt::Vertical)
            tamanho.setWidth(LarguraIndicador);
        return tamanho;
    }

protected:
    // Titles never show the selection (sections are not highlighted): a new selection asks for
    // no repaint of the title row.
    void selectionChanged(const QItemSelection& selecionados, const QItemSelection& desfeitos) override
    {
        if (highlightSections())
            QHeaderView::selectionChanged(selecionados, desfeitos);
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const bool tresD = FGrid->Linhas3D();
        if (orientation() == Qt::Horizontal && !tresD) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QPainter& p = *painter;
        p.save();
        p.fillRect(rect, palette().color(QPalette::Button));
        if (orientation() == Qt::Horizontal) {
            const QString titulo = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
            p.setClipRect(rect, Qt::IntersectClip);
            // A skin may colour the titles' background and leave their text as it was: the text
            // keeps to what reads on the background actually painted.
            p.setPen(tavro::app::legibleOn(palette().color(QPalette::ButtonText), {palette().color(QPalette::Button)},
                                           tavro::app::smoothedTextContrast));
            p.setFont(font());
            p.drawText(rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, titulo);
        } else if (FGrid->currentIndex().isValid() && FGrid->currentIndex().row() == logicalIndex) {
            // Record indicator: a small arrow pointing at the current row.
            const QPoint c = rect.center();
            const QPolygon seta({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)});
            p.setPen(Qt::NoPen);
            p.setBrush(palette().color(QPalette::ButtonText));
            p.drawPolygon(seta);
        }
        if (tresD) {
            const int l = 3;
            const QColor realce = palette().color(QPalette::Light);
            const QColor sombra = palette().color(QPalette::Dark);
            p.fillRect(QRect(rect.left(), rect.bottom() - l + 1, rect.width(), l), sombra);
            p.fillRect(QRect(rect.right() - l + 1, rect.top(), l, rect.height()), sombra);
            p.fillRect(QRect(rect.left(), rect.top(), rect.width(), l), realce);
            p.fillRect(QRect(rect.left(), rect.top(), l, rect.height()), realce);
        }
        p.restore();
    }

private:
    static constexpr int LarguraIndicador = 12;
    TDBGridCorvel* FGrid;
};

// The vertical scroll bar. A cursor walking the rows (a rescan, one row a step) moves it by one
// row each time, often by no pixel at all: only the slider's old and new places are drawn again,
// and nothing when it did not move. At either end the whole bar is drawn (the arrows' look).
class TDBGridCorvelBarra : public QScrollBar {
public:
    explicit TDBGridCorvelBarra(QWidget* pai) : QScrollBar(Qt::Vertical, pai)
    {
        // Filled by the bar itself: a moved cursor repaints the bar, not every panel under it.
        setAutoFillBackground(true);
    }

protected:
    void sliderChange(SliderChange mudanca) override
    {
        if (mudanca != SliderValueChange) {
            FDesenhado = {};
            QScrollBar::sliderChange(mudanca);
            return;
        }
        QStyleOptionSlider opcao;
        initStyleOption(&opcao);
        const QRect cursor = style()->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSlider, this);
        const Desenhado agora{cursor, value() == minimum(), value() == maximum(), true};
        const Desenhado antes = FDesenhado;
        FDesenhado = agora;
        if (!antes.valido || antes.noInicio != agora.noInicio || antes.noFim != agora.noFim || agora.noInicio
            || agora.noFim) {
            QScrollBar::sliderChange(mudanca);
            return;
        }
        if (antes.cursor != agora.cursor)
            update(antes.cursor.united(agora.cursor));
    }
    void resizeEvent(QResizeEvent* e) override
    {
        FDesenhado = {};
        QScrollBar::resizeEvent(e);
    }

private:
    struct Desenhado {
        QRect cursor;
        bool noInicio = false;
        bool noFim = false;
        bool valido = false;
    };
    Desenhado FDesenhado;
};

void TDBGridCorvel::DefineLogErro(TLogErro log) { LogAtual() = log ? std::move(log) : TLogErro(LogPadrao); }

void TDBGridCorvel::LogaErro(const QString& tipoErro, const QString& descricao) { LogAtual()(tipoErro, descricao); }

TDBGridCorvel::TDBGridCorvel(QWidget* parent)
    : QTableView(parent),
      FColor(QApplication::palette().color(QPalette::Button)),
      FOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
               dgConfirmDelete | dgCancelOnExit)
{
    // The grid keeps its current row and a cursor model in step itself (below): a dataset's
    // model leaves it alone.
    setProperty("keepsCursorInStep", true);
    setHorizontalHeader(new TDBGridCorvelTitulos(Qt::Horizontal, this));
    setVerticalHeader(new TDBGridCorvelTitulos(Qt::Vertical, this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Titles are never shown pressed for the current cell: a move of the cursor repaints the
    // indicator's two rows, not the whole title row.
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setItemDelegate(new TDBGridCorvelDelegate(this));
    setVerticalScrollBar(new TDBGridCorvelBarra(this));
    horizontalHeader()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    viewport()->installEventFilter(this);

    setSelectionMode(QAbstractItemView::SingleSelection);
    SetColor(FColor);
    AplicaOptions();
    AjustaAlturaDasLinhas();
}

void TDBGridCorvel::AjustaAlturaDasLinhas()
{
    // A row is as tall as a line of the grid's font, with room for the 3D lines: the header's
    // own default (a style's 30 pixels) left a list of names three rows high. A height the owner
    // set is kept.
    QHeaderView* linhas = verticalHeader();
    if (FAlturaDasLinhas != 0 && linhas->defaultSectionSize() != FAlturaDasLinhas)
        return;
    const int altura = fontMetrics().height() + 3 + (FOptions.testFlag(dgRowLines) ? 1 : 0);
    linhas->setMinimumSectionSize(std::min(linhas->minimumSectionSize(), altura));
    linhas->setDefaultSectionSize(altura);
    FAlturaDasLinhas = linhas->defaultSectionSize();
}

void TDBGridCorvel::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        AjustaAlturaDasLinhas();
        // A skin's font measures titles and texts anew: now, and again once the header has
        // taken it too.
        AjustaColunas();
        AgendaAjuste();
    }
}

void TDBGridCorvel::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    AjustaColunas();
}

TDBGridCorvel::~TDBGridCorvel() = default;

void TDBGridCorvel::setModel(QAbstractItemModel* modelo)
{
    disconnect(FLigacaoCursor);
    for (const QMetaObject::Connection& c : std::as_const(FLigacoesLargura))
        disconnect(c);
    FLigacoesLargura.clear();
    for (const QMetaObject::Connection& c : std::as_const(FLigacoesMudanca))
        disconnect(c);
    FLigacoesMudanca.clear();
    FMudancaNoModelo = 0;
    disconnect(FLigacaoRecusa);
    FModeloComCursor = false;
    if (modelo) {
        // Made before the view's own links, so that they run first: while the model removes,
        // inserts, moves or resets rows, the view moves its current row by itself (off a row
        // going away, numbered as before the change), which is no row the user chose.
        const auto inicio = [this] { ++FMudancaNoModelo; };
        const auto fim = [this] { FMudancaNoModelo = std::max(0, FMudancaNoModelo - 1); };
        using M = QAbstractItemModel;
        FLigacoesMudanca = {connect(modelo, &M::rowsAboutToBeRemoved, this, inicio),
                            connect(modelo, &M::rowsRemoved, this, fim),
                            connect(modelo, &M::rowsAboutToBeInserted, this, inicio),
                            connect(modelo, &M::rowsInserted, this, fim),
                            connect(modelo, &M::rowsAboutToBeMoved, this, inicio),
                            connect(modelo, &M::rowsMoved, this, fim),
                            connect(modelo, &M::modelAboutToBeReset, this, inicio),
                            connect(modelo, &M::modelReset, this, fim),
                            connect(modelo, &M::layoutAboutToBeChanged, this, inicio),
                            connect(modelo, &M::layoutChanged, this, fim)};
    }
    QTableView::setModel(modelo);
    if (!modelo)
        return;
    // The columns are fitted to titles and texts as the data arrive (the dataset opened,
    // refreshed, its rows read), and anew for the owner's widths.
    const auto ajusta = [this] { AjustaColunas(); };
    FLigacoesLargura = {connect(modelo, &QAbstractItemModel::modelReset, this, ajusta),
                        connect(modelo, &QAbstractItemModel::layoutChanged, this, ajusta),
                        connect(modelo, &QAbstractItemModel::rowsInserted, this, ajusta),
                        connect(modelo, &QAbstractItemModel::rowsRemoved, this, ajusta),
                        connect(modelo, &QAbstractItemModel::dataChanged, this, ajusta),
                        connect(modelo, &QAbstractItemModel::headerDataChanged, this, ajusta),
                        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                                &TDBGridCorvel::ColunaRedimensionada)};
    const QMetaObject* meta = modelo->metaObject();
    if (meta->indexOfSignal("currentRowChanged(int)") >= 0 && meta->indexOfSlot("setCurrentRow(int)") >= 0) {
        FModeloComCursor = true;
        FLigacaoCursor = connect(modelo, SIGNAL(currentRowChanged(int)), this, SLOT(CursorDoModeloMudou(int)));
    }
    if (meta->indexOfSignal("refused(QString)") >= 0)
        FLigacaoRecusa = connect(modelo, SIGNAL(refused(QString)), this, SLOT(MostraRecusa(QString)));
}

void TDBGridCorvel::MostraRecusa(const QString& mensagem)
{
    tavro::app::messages().error(mensagem, window());
}

void TDBGridCorvel::CursorDoModeloMudou(int linha)
{
    if (!model() || linha < 0 || linha >= model()->rowCount() || currentIndex().row() == linha)
        return;
    setCurrentIndex(model()->index(linha, std::max(currentIndex().column(), 0)));
}

void TDBGridCorvel::SetGrid3D(bool valor)
{
    if (valor == FGrid3D)
        return;
    FGrid3D = valor;
    SetBoolAsCheck(valor);
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void TDBGridCorvel::SetDefaultDrawing(bool valor)
{
    if (valor == FDefaultDrawing)
        return;
    FDefaultDrawing = valor;
    viewport()->update();
}

void TDBGridCorvel::SetBoolAsCheck(bool valor)
{
    if (FGrid3D) {
        if (valor == FBoolAsCheck)
            return;
        FBoolAsCheck = valor;
    } else {
        if (!FBoolAsCheck)
            return;
        FBoolAsCheck = false;
    }
    viewport()->update();
}

void TDBGridCorvel::SetBGImage(const QImage& imagem)
{
    FBGImage = imagem;
    FFundo = TemFundo() ? QPixmap::fromImage(FBGImage) : QPixmap();
    // Text on the tile must read on its darkest and on its lightest part.
    FTonsDoFundo.clear();
    if (TemFundo()) {
        const QImage amostra = FBGImage.width() * FBGImage.height() > 64 * 64
                                   ? FBGImage.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                   : FBGImage;
        QColor escura, clara;
        for (int y = 0; y < amostra.height(); ++y)
            for (int x = 0; x < amostra.width(); ++x) {
                const QColor c = amostra.pixelColor(x, y);
                if (!escura.isValid() || qGray(c.rgb()) < qGray(escura.rgb()))
                    escura = c;
                if (!clara.isValid() || qGray(c.rgb()) > qGray(clara.rgb()))
                    clara = c;
            }
        FTonsDoFundo = {escura, clara};
    }
    viewport()->update();
}

void TDBGridCorvel::SetColor(const QColor& cor)
{
    FColor = cor;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, cor);
    setPalette(pal);
    viewport()->update();
}

void TDBGridCorvel::SetOptions(TDBGridOptions options)
{
    if (options == FOptions)
        return;
    FOptions = options;
    AplicaOptions();
}

void TDBGridCorvel::AplicaOptions()
{
    horizontalHeader()->setVisible(FOptions.testFlag(dgTitles));
    verticalHeader()->setVisible(FOptions.testFlag(dgIndicator));
    horizontalHeader()->setSectionResizeMode(FOptions.testFlag(dgColumnResize) ? QHeaderView::Interactive
                                                                                : QHeaderView::Fixed);
    setShowGrid(FOptions.testFlag(dgColLines) || FOptions.testFlag(dgRowLines));
    setSelectionBehavior(FOptions.testFlag(dgRowSelect) ? QAbstractItemView::SelectRows
                                                        : QAbstractItemView::SelectItems);
    setTabKeyNavigation(FOptions.testFlag(dgTabs));
    EditTriggers gatilhos = NoEditTriggers;
    if (FOptions.testFlag(dgEditing)) {
        gatilhos = DoubleClicked | EditKeyPressed | AnyKeyPressed;
        if (FOptions.testFlag(dgAlwaysShowEditor))
            gatilhos |= CurrentChanged | SelectedClicked;
    }
    setEditTriggers(gatilhos);
    viewport()->update();
}

bool TDBGridCorvel::Linhas3D() const
{
    return FGrid3D && FOptions.testFlag(dgColLines) && FOptions.testFlag(dgRowLines);
}

QList<int> TDBGridCorvel::LargurasDadas() const
{
    QList<int> larguras(horizontalHeader()->count(), 0);
    for (auto i = FLargurasDoDono.cbegin(); i != FLargurasDoDono.cend(); ++i)
        if (i.key() >= 0 && i.key() < larguras.size())
            larguras[i.key()] = i.value();
    return larguras;
}

bool TDBGridCorvel::ColunaTemCampo(int coluna) const
{
    if (!model() || coluna < 0 || coluna >= model()->columnCount())
        return false;
    const QVariant tipo = model()->headerData(coluna, Qt::Horizontal, TipoCampoRole);
    return !(tipo.isValid() && tipo.toInt() == QMetaType::Void);
}

bool TDBGridCorvel::ColunaEhBooleana(int coluna) const
{
    if (!ColunaTemCampo(coluna))
        return false;
    const int linha = currentIndex().isValid() ? currentIndex().row() : 0;
    return CelulaEhBooleana(model()->index(linha, coluna));
}

bool TDBGridCorvel::CelulaEhBooleana(const QModelIndex& index) const
{
    if (!model() || !ColunaTemCampo(index.column()))
        return false;
    const QVariant tipo = model()->headerData(index.column(), Qt::Horizontal, TipoCampoRole);
    if (tipo.isValid())
        return tipo.toInt() == QMetaType::Bool;
    return index.isValid() && index.data(Qt::EditRole).typeId() == QMetaType::Bool;
}

bool TDBGridCorvel::CurrentCellIsCheck() const
{
    const QModelIndex atual = currentIndex();
    return Linhas3D() && atual.isValid() && CelulaEhBooleana(atual) && FBoolAsCheck;
}

bool TDBGridCorvel::CanEditShow() const { return FOptions.testFlag(dgEditing) && !CurrentCellIsCheck(); }

bool TDBGridCorvel::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // No in-place editor over a check box.
    if (index.isValid() && index == currentIndex() && CurrentCellIsCheck())
        return false;
    return QTableView::edit(index, trigger, event);
}

QPoint TDBGridCorvel::OrigemDoCliente() const { return viewport()->mapFrom(this, contentsRect().topLeft()); }

void TDBGridCorvel::DesenhaFundo(QPainter& p, const QRect& alvo)
{
    if (!p.isActive())
        throw std::runtime_error("desenho do fundo sem pintor ativo");
    if (FFundo.isNull())
        throw std::runtime_error("imagem de fundo não pôde ser preparada");
    if (alvo.isEmpty())
        return;
    const int w = FFundo.width();
    const int h = FFundo.height();
    const QPoint o = OrigemDoCliente();
    const int x0 = o.x() + DivPiso(alvo.left() - o.x(), w) * w;
    const int y0 = o.y() + DivPiso(alvo.top() - o.y(), h) * h;
    for (int y = y0; y <= alvo.bottom(); y += h)
        for (int x = x0; x <= alvo.right(); x += w) {
            const QRect comum = QRect(x, y, w, h) & alvo;
            p.drawPixmap(comum.topLeft(), FFundo, comum.translated(-x, -y));
        }
}

void TDBGridCorvel::paintEvent(QPaintEvent* event)
{
    FFalhaNoFundo = false;
    QTableView::paintEvent(event);
    if (!TemFundo() || FFalhaNoFundo)
        return;
    // The empty area right of the last column and below the last row.
    QPainter p(viewport());
    const QRect cliente = viewport()->rect();
    const int w = horizontalHeader()->length() - horizontalHeader()->offset();
    const int h = verticalHeader()->length() - verticalHeader()->offset();
    try {
        if (w < cliente.width())
            DesenhaFundo(p, QRect(QPoint(std::max(w, 0), 0), QPoint(cliente.right(), std::min(h, cliente.height()) - 1)));
        if (h < cliente.height())
            DesenhaFundo(p, QRect(QPoint(0, std::max(h, 0)), cliente.bottomRight()));
    } catch (const std::exception& e) {
        FalhaNoFundo(NomeDoTipo(e), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        FalhaNoFundo(QStringLiteral("Erro"), QStringLiteral("falha desconhecida ao desenhar o fundo"));
    }
}

void TDBGridCorvel::FalhaNoFundo(const QString& tipoErro, const QString& descricao)
{
    // Once per paint: the rest of this paint goes without background.
    if (FFalhaNoFundo)
        return;
    FFalhaNoFundo = true;
    LogaErro(tipoErro, descricao);
}

void TDBGridCorvel::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    AjustaColunas();
}

int TDBGridCorvel::LarguraDoTitulo(int coluna) const
{
    QHeaderView* h = horizontalHeader();
    if (!model())
        return 0;
    const int texto = h->fontMetrics().horizontalAdvance(model()->headerData(coluna, Qt::Horizontal).toString());
    // The raised title is drawn 2 pixels in, its right edge 3 pixels of shadow; the style's
    // title otherwise.
    if (Linhas3D())
        return texto + 2 + 3 + 1;
    return texto + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
}

void TDBGridCorvel::AjustaColunas()
{
    QHeaderView* h = horizontalHeader();
    // A grid not on screen has no width of its own yet: it is fitted when it shows.
    if (FAlargando || FArrastando || !model() || h->isHidden() || !isVisible())
        return;
    const int n = h->count();
    // The last column of a header that stretches it, and columns the header sizes by itself, are
    // left to the header.
    int esticada = -1;
    if (h->stretchLastSection())
        for (int v = n - 1; v >= 0 && esticada < 0; --v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                esticada = h->logicalIndex(v);
    QList<int> largura(n, -1), titulo(n, 0), inteira(n, 0), dono(n, 0), dado(n, 0);
    int fixas = 0;
    for (int c = 0; c < n; ++c) {
        if (h->isSectionHidden(c))
            continue;
        dono[c] = FLargurasDoDono.value(c, h->sectionSize(c));
        dado[c] = FLargurasDoDono.value(c, 0);
        if (dono[c] == 0 || c == esticada || h->sectionResizeMode(c) == QHeaderView::Stretch ||
            h->sectionResizeMode(c) == QHeaderView::ResizeToContents) {
            fixas += h->sectionSize(c);
            continue;
        }
        // Never below the header's smallest section: the header would keep that size, and the
        // row would no longer fit.
        titulo[c] = std::max(LarguraDoTitulo(c), h->minimumSectionSize());
        inteira[c] = std::max(titulo[c], LarguraDosTextos(c));
        largura[c] = std::max(dono[c], inteira[c]);
    }
    // The room of the rows: the scroll bar a long list brings kept.
    int sala = viewport()->width() - fixas;
    if (!verticalScrollBar()->isVisibleTo(this) && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        verticalHeader()->length() > viewport()->height())
        sala -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    int excesso = -sala;
    for (int c = 0; c < n; ++c)
        excesso += std::max(largura[c], 0);
    // Where the row does not fit, the widest gives first, down to `piso`.
    const auto cede = [&](const std::function<int(int)>& piso) {
        while (excesso > 0) {
            int melhor = -1, folga = 0;
            for (int c = 0; c < n; ++c)
                if (largura[c] >= 0 && largura[c] - piso(c) > folga) {
                    folga = largura[c] - piso(c);
                    melhor = c;
                }
            if (melhor < 0)
                return;
            const int menos = std::min(folga, excesso);
            largura[melhor] -= menos;
            excesso -= menos;
        }
    };
    // First what a column given no width of its own holds beyond what it shows (the header's
    // default width of a column the window never sized).
    cede([&](int c) { return std::max(dado[c], inteira[c]); });
    // Where the row has the room for every column at the width it was given (a column given none
    // at its title), no column goes below that width: the widest texts beyond their columns'
    // widths give way, down to those widths (a song title column of 352 stays 352 while the
    // performer beside it is cut).
    int dadas = 0;
    for (int c = 0; c < n; ++c)
        if (largura[c] >= 0)
            dadas += std::max(dado[c], titulo[c]);
    if (dadas <= sala)
        cede([&](int c) { return std::max(dado[c], titulo[c]); });
    // Where it has not: the width a column was given beyond what it shows; then what the columns
    // that give way (SetLarguraCedente) show beyond their titles. Where even the titles do not
    // fit, the grid scrolls sideways and every other column keeps its texts whole: a text cut
    // there could be read nowhere, scrolling or not. Otherwise, what columns took beyond their
    // given widths for their texts (a column's given width comes before another column's texts);
    // then the widest texts, down to their titles.
    cede([&](int c) { return inteira[c]; });
    cede([&](int c) { return FCedentes.contains(c) ? titulo[c] : inteira[c]; });
    int titulos = 0;
    for (int c = 0; c < n; ++c)
        if (largura[c] >= 0)
            titulos += titulo[c];
    if (titulos <= sala) {
        cede([&](int c) { return FCedentes.contains(c) ? titulo[c] : std::min(inteira[c], std::max(dado[c], titulo[c])); });
        cede([&](int c) { return titulo[c]; });
    }
    FAlargando = true;
    for (int c = 0; c < n; ++c)
        if (largura[c] >= 0 && largura[c] != h->sectionSize(c))
            h->resizeSection(c, largura[c]);
    FAlargando = false;
}

int TDBGridCorvel::LarguraDosTextos(int coluna) const
{
    if (!model() || !ColunaTemCampo(coluna) || (FBoolAsCheck && ColunaEhBooleana(coluna)))
        return 0;
    // Drawn 2 pixels in, with 3 to spare at the right.
    const QFontMetrics fm(font());
    const int primeira = std::max(0, rowAt(0));
    const int ultima = rowAt(viewport()->height() - 1) >= 0 ? rowAt(viewport()->height() - 1) : model()->rowCount() - 1;
    int pede = 0;
    for (int r = primeira; r <= std::min(ultima, primeira + 60); ++r)
        pede = std::max(pede, fm.horizontalAdvance(model()->index(r, coluna).data(Qt::DisplayRole).toString()) + 5);
    return pede;
}

void TDBGridCorvel::SetLarguraCedente(int coluna, int largura)
{
    FCedentes.insert(coluna);
    FLargurasDoDono.insert(coluna, largura);
    setColumnWidth(coluna, largura);
    AjustaColunas();
}

void TDBGridCorvel::ColunaRedimensionada(int coluna, int, int nova)
{
    // A width the owner or the user gives is the column's own; the grid's fitting starts from it.
    if (FAlargando)
        return;
    FLargurasDoDono.insert(coluna, nova);
    AjustaColunas();
}

void TDBGridCorvel::AgendaAjuste()
{
    if (FAjusteAgendado)
        return;
    FAjusteAgendado = true;
    QMetaObject::invokeMethod(this, [this] {
        FAjusteAgendado = false;
        AjustaColunas();
    }, Qt::QueuedConnection);
}

bool TDBGridCorvel::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == horizontalHeader()->viewport()) {
        // A column the user is dragging is left as the user makes it.
        if (event->type() == QEvent::MouseButtonPress)
            FArrastando = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            FArrastando = false;
    } else if (objeto == horizontalHeader() &&
               (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        AgendaAjuste();
    } else if (objeto == viewport() && event->type() == QEvent::Resize) {
        // A scroll bar came or went: the row has that much less or more room.
        AjustaColunas();
    }
    return QTableView::eventFilter(objeto, event);
}

void TDBGridCorvel::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The pattern is fixed to the window: moved pixels are wrong, repaint everything.
    if (TemFundo())
        viewport()->update();
}

void TDBGridCorvel::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    SincronizaCursor();
    // The indicator moves: only the sections of the rows it leaves and reaches are drawn again
    // (a rescan moves it once a row; the whole column each time is needless work).
    QHeaderView* indicador = verticalHeader();
    if (!indicador->isVisible())
        return;
    for (const QModelIndex& i : {previous, current})
        if (i.isValid())
            indicador->viewport()->update(0, indicador->sectionViewportPosition(i.row()),
                                          indicador->viewport()->width(), indicador->sectionSize(i.row()));
}

void TDBGridCorvel::DrawCell(QPainter& p, const QStyleOptionViewItem& opcao, const QModelIndex& index)
{
    const QRect rect = opcao.rect;
    TGridDrawState estado;
    const bool mostraSelecao = hasFocus() || FOptions.testFlag(dgAlwaysShowSelection);
    if (opcao.state.testFlag(QStyle::State_Selected) && mostraSelecao)
        estado |= gdSelected;
    if (index == currentIndex() && hasFocus())
        estado |= gdFocused;
    // The cell colour as the palette holds it: Color, or the skin's background when a style
    // sheet gives the grid one.
    const QColor corFundo =
        palette().color(estado.testFlag(gdSelected) ? QPalette::Highlight : QPalette::Base);
    const QColor corTexto =
        estado.testFlag(gdSelected) ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect, corFundo);
    p.setBrush(corFundo);
    p.setPen(corTexto);
    p.setFont(font());

    // The background lies under the cell's content and under the owner's drawing.
    if (TemFundo() && !FFalhaNoFundo && !(estado & (gdSelected | gdFocused))) {
        try {
            DesenhaFundo(p, rect);
            p.setBrush(Qt::NoBrush);
        } catch (const std::exception& e) {
            FalhaNoFundo(NomeDoTipo(e), QString::fromLocal8Bit(e.what()));
            p.fillRect(rect, corFundo);
        } catch (...) {
            FalhaNoFundo(QStringLiteral("Erro"), QStringLiteral("falha desconhecida ao desenhar o fundo"));
            p.fillRect(rect, corFundo);
        }
    }

    const int coluna = index.column();
    const bool donoDesenha = OnDrawColumnCell && !FDefaultDrawing;
    if (!donoDesenha && (!FGrid3D || (Linhas3D() && ColunaTemCampo(coluna)))) {
        if (FGrid3D && FBoolAsCheck && CelulaEhBooleana(index))
            DesenhaCheck(p, rect, index.data(Qt::EditRole).toBool());
        else
            DefaultDrawColumnCell(p, rect, index, estado);
    }

    if (OnDrawColumnCell) {
        p.save();
        try {
            OnDrawColumnCell(*this, p, rect, index, estado);
        } catch (const std::exception& e) {
            LogaErro(NomeDoTipo(e), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            LogaErro(QStringLiteral("Erro"), QStringLiteral("falha desconhecida ao desenhar a célula"));
        }
        p.restore();
    }

    if (Linhas3D())
        DesenhaBordas3D(p, rect);
    p.restore();
}

void TDBGridCorvel::DefaultDrawColumnCell(QPainter& p, const QRect& rect, const QModelIndex& index,
                                          TGridDrawState) const
{
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    QList<QColor> fundo;
    if (p.brush().style() != Qt::NoBrush) {
        p.fillRect(rect, p.brush());
        fundo << p.brush().color();
    } else if (TemFundo() && !FFalhaNoFundo) {
        fundo = FTonsDoFundo;
    } else {
        fundo << palette().color(QPalette::Base);
    }
    p.setPen(CorLegivel(p.pen().color(), fundo));
    const QString texto = index.data(Qt::DisplayRole).toString();
    const Qt::Alignment alinhamento =
        Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    QRect alvo;
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    if (alinhamento & Qt::AlignRight) {
        alvo = rect.adjusted(0, 2, -3, 0);
        flags |= Qt::AlignRight;
    } else if (alinhamento & Qt::AlignHCenter) {
        alvo = rect.adjusted(0, 2, 0, 0);
        flags |= Qt::AlignHCenter;
    } else {
        alvo = rect.adjusted(2, 2, 0, 0);
        flags |= Qt::AlignLeft;
    }
    DesenhaTexto(p, alvo, flags, texto);
    p.restore();
}

QColor TDBGridCorvel::CorLegivel(const QColor& texto, const QList<QColor>& fundo) const
{
    // Worked out once per pair: a screen of rows repaints with a handful of colours.
    const QPair<quint64, QRgb> chave((quint64(texto.rgba()) << 32) | fundo.value(0).rgba(),
                                    fundo.size() > 1 ? fundo[1].rgba() : QRgb(0));
    auto i = FCoresLegiveis.constFind(chave);
    if (i == FCoresLegiveis.constEnd()) {
        if (FCoresLegiveis.size() > 256)
            FCoresLegiveis.clear();
        i = FCoresLegiveis.insert(chave, tavro::app::legibleOn(texto, fundo, tavro::app::smoothedTextContrast));
    }
    return *i;
}

void TDBGridCorvel::DesenhaTexto(QPainter& p, const QRect& alvo, int flags, const QString& texto) const
{
    // A text of one plain line in the grid's own font is drawn from its laid-out form, at the
    // place drawText would give it; anything else (line breaks, tabs, an owner's font) is laid
    // out by drawText.
    const bool simples = p.font() == font() && std::none_of(texto.begin(), texto.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    if (!simples) {
        p.drawText(alvo, flags, texto);
        return;
    }
    if (FFonteTextos != font() || FTextos.size() > 4096) {
        FTextos.clear();
        FFonteTextos = font();
    }
    auto i = FTextos.find(texto);
    if (i == FTextos.end()) {
        QStaticText st(texto);
        st.setTextFormat(Qt::PlainText);
        st.prepare(QTransform(), FFonteTextos);
        i = FTextos.insert(texto, st);
    }
    const qreal largura = i->size().width();
    qreal x = alvo.x();
    if (flags & Qt::AlignRight)
        x += alvo.width() - largura;
    else if (flags & Qt::AlignHCenter)
        x += (alvo.width() - largura) / 2;
    // As drawText: clipped to its rectangle only when it does not fit there (a clip changes how
    // the glyphs' edges, an accent's top among them, are drawn).
    if (largura > alvo.width() || i->size().height() > alvo.height())
        p.setClipRect(alvo, Qt::IntersectClip);
    p.drawStaticText(QPointF(x, alvo.y()), *i);
}

void TDBGridCorvel::DesenhaCheck(QPainter& p, const QRect& rect, bool valor) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (p.brush().style() != Qt::NoBrush)
        p.fillRect(rect, p.brush().color());
    const int lado = QFontMetrics(font()).height() - 3;
    if (lado >= 5) {
        const QRect caixa(rect.left() + (rect.width() - lado) / 2, rect.top() + (rect.height() - lado) / 2 + 1, lado,
                          lado);
        const QColor sombra = palette().color(QPalette::Dark);
        const QColor realce = palette().color(QPalette::Light);
        // Sunken frame, then a black frame, then the white inside.
        p.fillRect(QRect(caixa.left(), caixa.top(), caixa.width(), 1), sombra);
        p.fillRect(QRect(caixa.left(), caixa.top(), 1, caixa.height()), sombra);
        p.fillRect(QRect(caixa.left(), caixa.bottom(), caixa.width(), 1), realce);
        p.fillRect(QRect(caixa.right(), caixa.top(), 1, caixa.height()), realce);
        const QRect preta = caixa.adjusted(1, 1, -1, -1);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(preta.adjusted(0, 0, -1, -1));
        const QRect dentro = preta.adjusted(1, 1, -1, -1);
        // White whatever the skin makes of the palette's base: the mark is drawn in black.
        p.fillRect(dentro, Qt::white);
        if (valor) {
            // Two diagonals, each three adjacent one-pixel lines.
            p.setClipRect(dentro, Qt::IntersectClip);
            const QRect x = dentro.adjusted(1, 1, -1, -1);
            for (int d = -1; d <= 1; ++d) {
                p.drawLine(QPoint(x.left(), x.top() + d), QPoint(x.right(), x.bottom() + d));
                p.drawLine(QPoint(x.left(), x.bottom() + d), QPoint(x.right(), x.top() + d));
            }
        }
    }
    p.restore();
}

void TDBGridCorvel::DesenhaBordas3D(QPainter& p, const QRect& rect) const
{
    const QColor realce = palette().color(QPalette::Light);
    const QColor sombra = palette().color(QPalette::Dark);
    p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), sombra);
    p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), sombra);
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), realce);
    p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), realce);
}

void TDBGridCorvel::AlternaCheck()
{
    const QModelIndex atual = currentIndex();
    if (!model() || !atual.isValid())
        return;
    const bool valor = atual.data(Qt::EditRole).toBool();
    model()->setData(atual, !valor, Qt::EditRole);
    viewport()->update(visualRect(atual));
}

void TDBGridCorvel::TrataCliqueEmCheck(const QModelIndex& anterior, const QPoint& pos)
{
    // A first click only selects the cell; a click on the cell that was already current toggles.
    const QModelIndex clicada = indexAt(pos);
    if (clicada.isValid() && anterior.isValid() && clicada == anterior && currentIndex() == clicada &&
        CurrentCellIsCheck())
        AlternaCheck();
}

void TDBGridCorvel::SincronizaCursor()
{
    // The model does nothing when its cursor already stands there. While its rows change, the
    // model keeps its cursor and announces it once the change is over.
    if (FModeloComCursor && FMudancaNoModelo == 0 && currentIndex().isValid())
        QMetaObject::invokeMethod(model(), "setCurrentRow", Q_ARG(int, currentIndex().row()));
}

void TDBGridCorvel::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex anterior = currentIndex();
    QTableView::mousePressEvent(event);
    // A click on the row the grid already marks makes it the current record too: code may have
    // moved the cursor elsewhere meanwhile.
    SincronizaCursor();
    if (event->button() == Qt::LeftButton)
        TrataCliqueEmCheck(anterior, event->position().toPoint());
}

void TDBGridCorvel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click counts as a press.
    if (event->button() == Qt::LeftButton)
        TrataCliqueEmCheck(currentIndex(), event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
}

bool TDBGridCorvel::PodeIncluir() const
{
    if (!model() || !FOptions.testFlag(dgEditing) || FOptions.testFlag(dgRowSelect))
        return false;
    const QModelIndex atual = currentIndex();
    return model()->flags(atual.isValid() ? atual : model()->index(0, 0)).testFlag(Qt::ItemIsEditable);
}

bool TDBGridCorvel::TeclaDeEdicao(QKeyEvent* event)
{
    if (!FModeloComCursor || event->modifiers() != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape: {
        bool havia = false;
        if (model()->metaObject()->indexOfSlot("cancelPending()") >= 0)
            QMetaObject::invokeMethod(model(), "cancelPending", Q_RETURN_ARG(bool, havia));
        return havia;
    }
    case Qt::Key_Insert:
        if (!PodeIncluir())
            return false;
        model()->insertRow(std::max(currentIndex().row(), 0));
        return true;
    case Qt::Key_Down: {
        const int linhas = model()->rowCount();
        if (!PodeIncluir() || (linhas > 0 && currentIndex().row() < linhas - 1))
            return false;
        if (model()->canFetchMore({})) {
            model()->fetchMore({}); // the last row read is not the last row: Down goes on to the next
            return false;
        }
        model()->insertRow(linhas);
        return true;
    }
    default:
        return false;
    }
}

void TDBGridCorvel::keyPressEvent(QKeyEvent* event)
{
    if (TeclaDeEdicao(event)) {
        event->accept();
        return;
    }
    // Ctrl+End goes to the last row there is, not the last one read so far.
    if (model() && event->key() == Qt::Key_End && event->modifiers() == Qt::ControlModifier)
        while (model()->canFetchMore({}))
            model()->fetchMore({});
    if (!FOptions.testFlag(dgAlwaysShowEditor) && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        CurrentCellIsCheck())
        AlternaCheck();
    QTableView::keyPressEvent(event);
}
