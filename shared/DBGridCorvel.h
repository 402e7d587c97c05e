#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QPixmap>
#include <QStaticText>
#include <QTableView>

#include <functional>

class QStyleOptionViewItem;

// Data grid with three-dimensional cells, Boolean fields drawn and toggled as check boxes
// and an optional background image tiled from the grid's client origin, so the pattern
// stays put while the rows scroll. Works over any item model: a column is Boolean when the
// model's header data for `TipoCampoRole` is QMetaType::Bool or, without that answer, when
// the cell's edit data is a bool. A column whose `TipoCampoRole` is QMetaType::Void has no
// field (an unbound column that only the owner draws).
//
// Data link: when the model has a signal currentRowChanged(int) and a slot setCurrentRow(int)
// (tavro::db::DatasetModel does), the grid's current row and the model's cursor move
// together: the row the grid marks is the current record, whether a click, a key or code moved
// it. The owner's draw hook gets the index of the cell being drawn and reads that row from the
// model; the cursor does not move while painting. Editing over such a model (see DatasetModel.h
// for what the model does with it):
// - Esc, in a cell's editor or on the grid, cancels the pending record (the model's revert(),
//   or its slot bool cancelPending() on the grid, which lets Esc go on to the window when
//   nothing was pending);
// - with dgEditing and without dgRowSelect, over cells the model lets edit: Insert starts a new
//   record at the current row, and Down on the last row appends one (the model's insertRows);
// - a model's signal refused(QString) is shown in the program's error box.
// Ctrl+End reads every row the model has still to fetch and goes to the last.
// While the model removes, inserts, moves or resets rows, the grid's own moves of its current
// row do not reach the cursor: the model keeps its cursor through the change and announces it
// (currentRowChanged) after it.
class TDBGridCorvel : public QTableView {
    Q_OBJECT
    Q_PROPERTY(bool Grid3D READ Grid3D WRITE SetGrid3D)
    Q_PROPERTY(bool BoolAsCheck READ BoolAsCheck WRITE SetBoolAsCheck)
    Q_PROPERTY(QImage BGImage READ BGImage WRITE SetBGImage)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    // Whether the titles and cells are drawn raised, by the grid itself (read by the layout check).
    Q_PROPERTY(bool Linhas3D READ Linhas3D)
    // The width each column was given by the window's code or the user, before any fitting (0 for
    // a column given none), read by the layout check.
    Q_PROPERTY(QList<int> LargurasDadas READ LargurasDadas)

public:
    // Header data role (horizontal) giving a column's field type as a QMetaType id.
    static constexpr int TipoCampoRole = Qt::UserRole + 40;

    bool Linhas3D() const;
    QList<int> LargurasDadas() const;

    enum TDBGridOption {
        dgEditing = 0x1,
        dgAlwaysShowEditor = 0x2,
        dgTitles = 0x4,
        dgIndicator = 0x8,
        dgColumnResize = 0x10,
        dgColLines = 0x20,
        dgRowLines = 0x40,
        dgTabs = 0x80,
        dgRowSelect = 0x100,
        dgAlwaysShowSelection = 0x200,
        dgConfirmDelete = 0x400,
        dgCancelOnExit = 0x800,
    };
    Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)

    enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
    Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)

    // The owner's cell painter, called for every data cell after the grid has drawn its
    // background. The painter's pen holds the text colour and its brush the cell colour, or
    // no brush when the background image lies under the cell.
    using TDrawColumnCellEvent =
        std::function<void(TDBGridCorvel& grid, QPainter& canvas, const QRect& rect, const QModelIndex& index,
                           TGridDrawState state)>;

    // Where painting failures go (the error log). Set by the program; by default a line on
    // standard error. Arguments: error type, description.
    using TLogErro = std::function<void(const QString& tipoErro, const QString& descricao)>;
    static void DefineLogErro(TLogErro log);

    explicit TDBGridCorvel(QWidget* parent = nullptr);
    ~TDBGridCorvel() override;

    void setModel(QAbstractItemModel* model) override;

    bool Grid3D() const { return FGrid3D; }
    void SetGrid3D(bool valor);
    // Can be true only while Grid3D is true.
    bool BoolAsCheck() const { return FBoolAsCheck; }
    void SetBoolAsCheck(bool valor);
    // Background tile; the grid keeps its own copy. Present when it has a width and a height.
    QImage BGImage() const { return FBGImage; }
    void SetBGImage(const QImage& imagem);
    bool TemFundo() const { return FBGImage.width() > 0 && FBGImage.height() > 0; }
    // Cell colour of unselected data cells and of the empty area (the system's button face).
    QColor Color() const { return FColor; }
    void SetColor(const QColor& cor);

    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions options);

    TDrawColumnCellEvent OnDrawColumnCell;
    // False when the owner's painter draws every cell's content itself (it calls
    // DefaultDrawColumnCell in its own colour): the grid then fills the cell only, and the
    // text is not drawn twice. True by default.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool valor);

    // The width column `coluna` needs for its whole title, as the grid draws titles.
    int LarguraDoTitulo(int coluna) const;
    // Every column shows its whole title and, where the row has the room, the texts in view. A
    // width the owner or the user gives a column is where its fitting starts (0: a column kept
    // hidden): while the row has the room for every column at its given width (a column given
    // none at its title), no column goes below it, and the widest texts beyond those widths are
    // cut. Where it has not, the room a column lacks comes from spare width, from widths given
    // beyond what columns show, then from the widest texts (a sideways scroll only when even the
    // titles do not fit). Fitted as the data arrive, as the grid is resized and when a skin
    // changes the fonts.
    // Column `coluna` is `largura` wide where the grid has the room; where it has not, it gives
    // up what the other columns need for their titles and the texts in view (the room of the
    // scroll bar a long list brings kept), down to its own title, so that the rest of the row
    // shows without a sideways scroll.
    void SetLarguraCedente(int coluna, int largura);
    // What column `coluna` needs for the widest text of the rows in view (0 for a check box or
    // an unbound column).
    int LarguraDosTextos(int coluna) const;

    // True when the current cell is a Boolean field shown as a check box.
    virtual bool CurrentCellIsCheck() const;
    // False over a check box (no in-place editor there).
    bool CanEditShow() const;
    bool ColunaEhBooleana(int coluna) const;
    bool ColunaTemCampo(int coluna) const;

    // The grid's own data-cell drawing: fills `rect` with the painter's brush and draws the
    // field's text in the column's alignment (2 pixels in, 2 down), in the painter's pen colour
    // made readable on what lies under it (the brush, else the background tile, else the cell
    // colour): a row colour that falls below 4.5:1 there is drawn darker or lighter in its own
    // hue. For owners that repaint a cell in another colour.
    void DefaultDrawColumnCell(QPainter& canvas, const QRect& rect, const QModelIndex& index,
                               TGridDrawState state) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    // Draws one data cell (the item delegate calls this).
    virtual void DrawCell(QPainter& p, const QStyleOptionViewItem& opcao, const QModelIndex& index);
    // Tiles the background into `alvo` (viewport coordinates), from the client origin.
    // Throws on failure.
    virtual void DesenhaFundo(QPainter& p, const QRect& alvo);

private slots:
    void CursorDoModeloMudou(int linha);
    // The model's cursor to the grid's current row (a model with a cursor only).
    void SincronizaCursor();
    void MostraRecusa(const QString& mensagem);
    void ColunaRedimensionada(int coluna, int antiga, int nova);

private:
    friend class TDBGridCorvelDelegate;
    friend class TDBGridCorvelTitulos;

    QPoint OrigemDoCliente() const;
    bool CelulaEhBooleana(const QModelIndex& index) const;
    void FalhaNoFundo(const QString& tipoErro, const QString& descricao);
    void DesenhaCheck(QPainter& p, const QRect& rect, bool valor) const;
    // `texto` made readable on `fundo` (see DefaultDrawColumnCell).
    QColor CorLegivel(const QColor& texto, const QList<QColor>& fundo) const;
    mutable QHash<QPair<quint64, QRgb>, QColor> FCoresLegiveis;
    // drawText(alvo, flags, texto), within the caller's save of the painter.
    void DesenhaTexto(QPainter& p, const QRect& alvo, int flags, const QString& texto) const;
    void DesenhaBordas3D(QPainter& p, const QRect& rect) const;
    void AlternaCheck();
    void TrataCliqueEmCheck(const QModelIndex& anterior, const QPoint& pos);
    void AplicaOptions();
    // The rows' height from the grid's font, unless the owner set its own.
    void AjustaAlturaDasLinhas();
    int FAlturaDasLinhas = 0;
    // Whether the keys may start a new record here (editing options, an editable model).
    bool PodeIncluir() const;
    // Esc, Insert and Down on the last row over a model with a cursor; true when handled.
    bool TeclaDeEdicao(QKeyEvent* event);
    static void LogaErro(const QString& tipoErro, const QString& descricao);

    bool FGrid3D = true;
    bool FDefaultDrawing = true;
    bool FBoolAsCheck = true;
    QImage FBGImage;
    QPixmap FFundo;
    QList<QColor> FTonsDoFundo;  // the darkest and the lightest colour of the tile
    QColor FColor;
    TDBGridOptions FOptions;
    bool FFalhaNoFundo = false;  // the background failed during the current paint
    // Cell texts laid out once in the grid's font: a repaint (one a row while the cursor
    // walks a list) draws them without shaping them again.
    mutable QHash<QString, QStaticText> FTextos;
    mutable QFont FFonteTextos;
    bool FModeloComCursor = false;  // the model keeps a cursor that follows the current row
    QMetaObject::Connection FLigacaoCursor;

    // The columns fitted to their titles and texts (SetLarguraCedente); a column the user is
    // dragging, or one given no width, is left as it is.
    void AjustaColunas();
    // AjustaColunas once the events under way are handled (a skin reaches the titles after the
    // grid).
    void AgendaAjuste();
    QHash<int, int> FLargurasDoDono;  // the widths given by the owner or the user
    QSet<int> FCedentes;
    bool FAlargando = false;
    bool FArrastando = false;
    bool FAjusteAgendado = false;
    QList<QMetaObject::Connection> FLigacoesLargura;
    QList<QMetaObject::Connection> FLigacoesMudanca;
    int FMudancaNoModelo = 0;  // changes of the model's rows under way
    QMetaObject::Connection FLigacaoRecusa;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridCorvel::TDBGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridCorvel::TGridDrawState)
