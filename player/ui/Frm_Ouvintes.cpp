/*
 * Builds the listener-request window and keeps it in step with the request engine and the data
 * module's request query. The constructor lays out the request grid, the listener and dedication
 * boxes, the deck counter and the buttons. It wires every button and the slider to the engine and
 * registers the window as the data module's hooks. The engine's EstadoMudou drives Mostra, which
 * copies the engine state onto the widgets and then calls mostraPedido to fill the listener fields
 * from the query's current row; a scroll of the query calls mostraPedido alone. Each show opens
 * the engine's session, and BFecharClick hides the window and then closes it.
 */
#include "player/ui/Frm_Ouvintes.h"

#include "platform/db/DatasetModel.h"
#include "player/engine/U_Ouvintes.h"
#include "player/ui/ModeloLista.h"
#include "player/ui/PinturaGrade.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/TavroPlayControles.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The dedication as the window shows it: at most its first 256 characters.
constexpr int kMaxOferecimento = 256;

// Gives a widget its object name and hands the same pointer back, so creating and naming fit in
// one expression.
template <class W>
W* nome(W* w, const char* n)
{
    w->setObjectName(QLatin1String(n));
    return w;
}

// A metal button that never takes the focus, at least 26 pixels tall and as wide as its caption
// plus 16 pixels; the tool tip is set only when one is given.
TBtnMetal_old* botaoMetal(QWidget* pai, const char* n, const QString& texto, const QString& dica = {})
{
    auto* b = nome(new TBtnMetal_old(texto, pai), n);
    b->setMinimumHeight(26);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(texto) + 16);
    b->setFocusPolicy(Qt::NoFocus);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// A value of the listener: never read as markup.
QLabel* valor(QWidget* pai, const char* n)
{
    auto* l = nome(new QLabel(pai), n);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The request grid's columns share its whole width: "Duração" as wide as its title or its
// time, "Música" the rest, so a long title shows whole while the grid has room. Kept at every
// resize of the grid and every reload of the requests (a reset gives default widths back).
class ColunasOuvintes : public QObject {
public:
    explicit ColunasOuvintes(TDBGridCorvel* grade) : QObject(grade), grade_(grade)
    {
        // The grid's own resize and show, and the model's reset and layout change, all lead to
        // ajusta, because each of them can undo the widths.
        grade->installEventFilter(this);
        connect(grade->model(), &QAbstractItemModel::modelReset, this, &ColunasOuvintes::ajusta);
        connect(grade->model(), &QAbstractItemModel::layoutChanged, this, &ColunasOuvintes::ajusta);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
            ajusta();
        // Returning false lets the grid still handle its resize and show as usual.
        return false;
    }

private:
    // Column 1 gets the wider of its title and a "00:00" time, plus 16 pixels. Column 0 gets what
    // is left of the viewport, but never less than its own title plus 16. Example: a 400-pixel
    // viewport and a 60-pixel duration column leave 340 for the song; with a 100-pixel viewport
    // the song column keeps its title width and the grid scrolls sideways.
    void ajusta()
    {
        // A model with fewer than two columns is left alone, since both widths below are set by
        // index.
        if (grade_->model()->columnCount() < 2)
            return;
        const QFontMetrics titulo = grade_->horizontalHeader()->fontMetrics();
        const int duracao = std::max(titulo.horizontalAdvance(QStringLiteral("Duração")),
                                     grade_->fontMetrics().horizontalAdvance(QStringLiteral("00:00")))
                            + 16;
        grade_->setColumnWidth(1, duracao);
        grade_->setColumnWidth(0, std::max(titulo.horizontalAdvance(QStringLiteral("Música")) + 16,
                                           grade_->viewport()->width() - duracao));
    }
    TDBGridCorvel* grade_;
};

} // namespace

// A row is red when the request names its song only as text (a non-blank PED_MUSICA, which the
// window shows as not found) or when the song's file is missing. Example: a PED_MUSICA of only
// spaces trims to empty, so a song whose file exists stays black.
bool TFrm_Ouvintes::LinhaVermelha(const QString& pedMusica, bool arquivoExiste)
{
    return !pedMusica.trimmed().isEmpty() || !arquivoExiste;
}

// The window is a tool window kept above the others. Its widgets are built first, and the call to
// Mostra at the end gives them the engine's current state.
TFrm_Ouvintes::TFrm_Ouvintes(TDM1& dm, TOuvintes& motor, TPintorGrades& pintor, const QImage& textura, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), dm_(dm), motor_(motor), pintor_(pintor)
{
    setObjectName(QStringLiteral("Frm_Ouvintes"));
    setWindowTitle(QStringLiteral("Pedidos do Ouvinte"));
    resize(520, 560);
    auto* v = new QVBoxLayout(this);

    DBGridOuvintes = nome(new TDBGridCorvel(this), "DBGridOuvintes");
    // The order of these two fields fixes the column indices: 0 for the song and 1 for the
    // duration, as ColunasOuvintes expects.
    modelo_ = ModeloLista(dm_.Q_Ouvintes, {{"MUS_NOMECOMPLETO", "Música"}, {"MUS_TEMPO", "Duração"}}, this);
    DBGridOuvintes->setModel(modelo_);
    DBGridOuvintes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOuvintes->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!textura.isNull())
        DBGridOuvintes->SetBGImage(textura);
    DBGridOuvintes->OnDrawColumnCell = [this](TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                              TDBGridCorvel::TGridDrawState) {
        const Dataset& q = dm_.Q_Ouvintes;
        // An inactive query, or a row not yet fetched, paints nothing, so the painter never reads
        // past the loaded rows.
        if (!q.isActive() || i.row() < 0 || i.row() >= q.fetchedCount())
            return;
        auto campo = [&](const char* c) { return q.valueAt(i.row(), q.fieldIndex(QLatin1String(c))).toString().trimmed(); };
        // The file's facts come from the row's device, extension and drive fields, looked up
        // through the main window's painter.
        const ArquivoLinha a{ArquivoLinha::Musica, campo("MUS_DISPOSITIVO"), campo("MUS_EXTENSAO"), campo("MUS_DRIVE"), {}};
        const bool vermelha = LinhaVermelha(campo("PED_MUSICA"), pintor_.Arquivos().Fatos(a).existe);
        PintaCelula(g, p, r, vermelha ? QColor(192, 0, 0) : QColor(0, 0, 0), {}, i);
    };
    v->addWidget(DBGridOuvintes, 1);
    // The helper is the grid's child and is deleted with it; from here on it keeps the column
    // widths.
    new ColunasOuvintes(DBGridOuvintes);
    // A request dragged into the music list or a block carries its own key.
    TfrmPrincipal::FonteArraste(DBGridOuvintes, QStringLiteral("OUVINTES"), dm_.Q_Ouvintes, "PED_CODIGO");

    auto* naoEncontrada = new QHBoxLayout;
    LMusicaNaoEncontrada = nome(new QLabel(QStringLiteral("Música não encontrada:"), this), "LMusicaNaoEncontrada");
    DBMusicaPedida = valor(this, "DBMusicaPedida");
    naoEncontrada->addWidget(LMusicaNaoEncontrada);
    naoEncontrada->addWidget(DBMusicaPedida, 1);
    v->addLayout(naoEncontrada);

    GBOuvinte = nome(new QGroupBox(this), "GBOuvinte");
    auto* go = new QGridLayout(GBOuvinte);
    const QList<std::pair<const char*, QLabel**>> campos = {
        {"Ouvinte:", &DBNome}, {"Estado:", &DBEstado}, {"Cidade:", &DBCidade}, {"Bairro:", &DBBairro}, {"Fone:", &DBFone}};
    const char* nomes[] = {"DBNome", "DBEstado", "DBCidade", "DBBairro", "DBFone"};
    for (int i = 0; i < campos.size(); ++i) {
        go->addWidget(new QLabel(QString::fromUtf8(campos[i].first), GBOuvinte), i, 0);
        *campos[i].second = valor(GBOuvinte, nomes[i]);
        go->addWidget(*campos[i].second, i, 1);
    }
    v->addWidget(GBOuvinte);

    GBOferece = nome(new QGroupBox(QStringLiteral("Oferecimento: "), this), "GBOferece");
    auto* gf = new QVBoxLayout(GBOferece);
    DBOferece = nome(new QPlainTextEdit(GBOferece), "DBOferece");
    DBOferece->setReadOnly(true);
    DBOferece->setMaximumHeight(80);
    gf->addWidget(DBOferece);
    auto* bf = new QHBoxLayout;
    BPlayOferece = botaoMetal(GBOferece, "BPlayOferece", QStringLiteral("Play"), QStringLiteral("Executa o oferecimento gravado..."));
    BStopOferece = botaoMetal(GBOferece, "BStopOferece", QStringLiteral("Stop"));
    BFadeOferece = botaoMetal(GBOferece, "BFadeOferece", QStringLiteral("Fade"));
    for (auto* b : {BPlayOferece, BStopOferece, BFadeOferece})
        bf->addWidget(b);
    bf->addStretch(1);
    gf->addLayout(bf);
    v->addWidget(GBOferece);

    auto* deck = new QHBoxLayout;
    PContadorOuvinte = nome(new QWidget(this), "PContadorOuvinte");
    auto* hc = new QHBoxLayout(PContadorOuvinte);
    hc->setContentsMargins(0, 0, 0, 0);
    MEOuvinte = nome(new QLineEdit(QStringLiteral("00:00"), PContadorOuvinte), "MEOuvinte");
    MEOuvinte->setReadOnly(true);
    MEOuvinte->setAlignment(Qt::AlignCenter);
    MEOuvinte->setFocusPolicy(Qt::NoFocus);
    MEOuvinte->setFixedWidth(80);
    PMaisMenos = nome(new TPainelSinal(PContadorOuvinte), "PMaisMenos");
    // Room for its sign inside the sunken frame: the gauge beside it takes all the rest.
    PMaisMenos->setMinimumWidth(PMaisMenos->fontMetrics().horizontalAdvance(QLatin1Char('+')) + 16);
    hc->addWidget(MEOuvinte);
    hc->addWidget(PMaisMenos);
    PPorcentagemOuvinte = nome(new QWidget(this), "PPorcentagemOuvinte");
    auto* hp = new QVBoxLayout(PPorcentagemOuvinte);
    hp->setContentsMargins(0, 0, 0, 0);
    ProgressOuvinte = nome(new QProgressBar(PPorcentagemOuvinte), "ProgressOuvinte");
    // The gauge and the slider both run from 0 to 100, and the engine's values are set on them as
    // they arrive.
    ProgressOuvinte->setRange(0, 100);
    ProgressOuvinte->setTextVisible(false);
    TBProgressOuvinte = nome(new QSlider(Qt::Horizontal, PPorcentagemOuvinte), "TBProgressOuvinte");
    TBProgressOuvinte->setRange(0, 100);
    hp->addWidget(ProgressOuvinte);
    hp->addWidget(TBProgressOuvinte);
    deck->addWidget(PContadorOuvinte);
    deck->addWidget(PPorcentagemOuvinte, 1);
    v->addLayout(deck);

    auto* botoes = new QHBoxLayout;
    BPlay = botaoMetal(this, "BPlay", QStringLiteral("Play"), QStringLiteral("Executa a música selecionada..."));
    BStop = botaoMetal(this, "BStop", QStringLiteral("Stop"), QStringLiteral("Interrompe a música selecionada..."));
    BFade = botaoMetal(this, "BFade", QStringLiteral("Fade"),
                       QStringLiteral("Interrompe o dispositivo selecionado (Fade Out)..."));
    SBMixaArea = botaoMetal(this, "SBMixaArea", QStringLiteral("Mixar"));
    BExcluir = botaoMetal(this, "BExcluir", QStringLiteral("Excluir"), QStringLiteral("Exclui o pedido selecionado..."));
    BAtualizar = botaoMetal(this, "BAtualizar", QStringLiteral("Atualizar"));
    BFechar = botaoMetal(this, "BFechar", QStringLiteral("Fechar"));
    for (auto* b : {BPlay, BStop, BFade, SBMixaArea, BExcluir, BAtualizar, BFechar})
        botoes->addWidget(b);
    v->addLayout(botoes);

    connect(BPlay, &QPushButton::clicked, &motor_, &TOuvintes::BPlayClick);
    connect(BStop, &QPushButton::clicked, &motor_, &TOuvintes::BStopClick);
    connect(BFade, &QPushButton::clicked, &motor_, &TOuvintes::BFadeClick);
    connect(BPlayOferece, &QPushButton::clicked, &motor_, &TOuvintes::BPlayOfereceClick);
    connect(BStopOferece, &QPushButton::clicked, &motor_, &TOuvintes::BStopOfereceClick);
    connect(BFadeOferece, &QPushButton::clicked, &motor_, &TOuvintes::BFadeOfereceClick);
    connect(SBMixaArea, &QPushButton::clicked, &motor_, &TOuvintes::SBMixaAreaClick);
    connect(BExcluir, &QPushButton::clicked, &motor_, &TOuvintes::BExcluirClick);
    connect(BAtualizar, &QPushButton::clicked, &motor_, &TOuvintes::BAtualizarClick);
    connect(BFechar, &QPushButton::clicked, this, &TFrm_Ouvintes::BFecharClick);
    connect(PMaisMenos, &TPainelSinal::Clique, &motor_, &TOuvintes::PMaisMenosClick);
    // Pressing the slider tells the engine that a drag has begun, and releasing it hands over the
    // final position. Between the two, Mostra does not move the slider.
    connect(TBProgressOuvinte, &QSlider::sliderPressed, &motor_, &TOuvintes::TBProgressOuvinteTrack);
    connect(TBProgressOuvinte, &QSlider::sliderReleased, this,
            [this] { motor_.TBProgressOuvinteTrackEnd(TBProgressOuvinte->value()); });
    connect(&motor_, &TOuvintes::EstadoMudou, this, &TFrm_Ouvintes::Mostra);
    // The engine can ask for the grid's focus. The focus is taken only while the grid is enabled
    // and the window is shown, so a hidden window never takes it.
    connect(&motor_, &TOuvintes::FocaGrade, this, [this] {
        if (DBGridOuvintes->isEnabled() && isVisible())
            DBGridOuvintes->setFocus();
    });
    // Moving through the requests refreshes only the listener fields and not the engine's buttons
    // or counter.
    connect(&dm_.Q_Ouvintes, &Dataset::afterScroll, this, &TFrm_Ouvintes::mostraPedido);
    // The data module reaches MostraContadores and MostraOferecimento through this pointer, and
    // the destructor clears it.
    dm_.ouvintes = this;
    Mostra();
}

TFrm_Ouvintes::~TFrm_Ouvintes()
{
    // The pointer is cleared only while it still points here, so another window registered later
    // is left in place.
    if (dm_.ouvintes == this)
        dm_.ouvintes = nullptr;
}

void TFrm_Ouvintes::FormShow()
{
    // The engine's session opens on every show, and then the current request is filled in.
    motor_.Abre();
    mostraPedido();
}

void TFrm_Ouvintes::BFecharClick()
{
    // The window is hidden before the engine is told. A deactivation that follows the hide then
    // finds the window hidden and does not run this a second time.
    hide();
    motor_.Fecha();
}

bool TFrm_Ouvintes::event(QEvent* e)
{
    // A show opens the session. A deactivation counts only while the window is visible, since
    // hiding the window can itself deactivate it.
    if (e->type() == QEvent::Show)
        FormShow();
    else if (e->type() == QEvent::WindowDeactivate && isVisible())
        BFecharClick();
    return QWidget::event(e);
}

void TFrm_Ouvintes::keyPressEvent(QKeyEvent* e)
{
    // Escape is taken here and not passed on to the base.
    if (e->key() == Qt::Key_Escape) {
        BFecharClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFrm_Ouvintes::MostraContadores(bool visiveis)
{
    // The counter row and the gauge row are shown or hidden together.
    PContadorOuvinte->setVisible(visiveis);
    PPorcentagemOuvinte->setVisible(visiveis);
}

void TFrm_Ouvintes::MostraOferecimento(bool visivel)
{
    DBOferece->setVisible(visivel);
}

void TFrm_Ouvintes::mostraPedido()
{
    const Dataset& q = dm_.Q_Ouvintes;
    // ha is false for a closed or empty query; every field then reads as empty.
    const bool ha = q.isActive() && !q.isEmpty();
    auto campo = [&](const char* c) { return ha ? q.asString(QLatin1String(c)).trimmed() : QString(); };
    DBNome->setText(campo("OUV_NOME"));
    DBEstado->setText(campo("OUV_ESTADO"));
    DBCidade->setText(campo("OUV_CIDADE"));
    DBBairro->setText(campo("OUV_BAIRRO"));
    DBFone->setText(campo("OUV_FONE"));
    const QString pedida = campo("PED_MUSICA");
    DBMusicaPedida->setText(pedida);
    // The not-found label and the requested text show only when the request carries a free-text
    // song.
    LMusicaNaoEncontrada->setVisible(!pedida.isEmpty());
    DBMusicaPedida->setVisible(!pedida.isEmpty());
    const QString oferece = ha ? q.asString(QStringLiteral("PED_OFERECE")) : QString();
    // At most 256 characters are shown. The text is set only when it differs, so a refresh does
    // not throw away the box's scroll position or selection.
    if (DBOferece->toPlainText() != oferece.left(kMaxOferecimento))
        DBOferece->setPlainText(oferece.left(kMaxOferecimento));
    // With no request the counters come back into view, whatever the engine hid before.
    if (!ha)
        MostraContadores(true);
    // The grid is repainted so that each row's red or black follows the file facts as they are
    // now.
    DBGridOuvintes->viewport()->update();
}

void TFrm_Ouvintes::Mostra()
{
    const EstadoOuvintes& e = motor_.estado;
    BPlay->setEnabled(e.BPlayHabilitado);
    BPlayOferece->setEnabled(e.BPlayOfereceHabilitado);
    DBGridOuvintes->setEnabled(e.GradeHabilitada);
    ProgressOuvinte->setValue(e.ProgressOuvinte);
    // While the announcer holds the slider, its position is not overwritten under the drag.
    if (!TBProgressOuvinte->isSliderDown())
        TBProgressOuvinte->setValue(e.TBProgressOuvinte);
    TBProgressOuvinte->setToolTip(e.DicaProgresso);
    // The counter text is written only when it changes.
    if (MEOuvinte->text() != e.MEOuvinte)
        MEOuvinte->setText(e.MEOuvinte);
    PMaisMenos->SetElevado(e.ContadorDecorrido);
    mostraPedido();
}
