/*
 * Builds the side windows the main window opens over the on-air screen: the function-key list, the
 * about box, the last songs played, the performer picker, the external-file inserter and the audio
 * file information. TJanelaLateral gives all of them the same life cycle. Each is a non-modal
 * dialog kept on top, deleted once closed, closed by Escape or by losing the focus, and sends
 * fechada once. Each subclass builds its widgets in its constructor and adds keys of its own. The
 * picker and the inserter hand what is chosen to the callback given at construction, and the
 * information window moves through a dataset it is given.
 */
#include "player/ui/JanelasLaterais.h"

#include "platform/db/Like.h"
#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/fs/PathMap.h"
#include "shared/DBGridCorvel.h"
#include "shared/InfAudio.h"
#include "shared/NavegadorArquivos.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// ------------------------------------------------------------------------- the side window

TJanelaLateral::TJanelaLateral(QWidget* parent, const QString& titulo, bool semBorda) : QDialog(parent)
{
    setWindowTitle(titulo);
    // The window is deleted after it closes; fechada, sent from done, comes before that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A dialog window, not a tool window: the main window's keys (Enter crosses the spot on air,
    // the space bar) must not act while the announcer types here.
    Qt::WindowFlags f = Qt::Dialog | Qt::WindowStaysOnTopHint;
    // semBorda removes the title bar; such a window still closes by Escape and by losing the
    // focus.
    if (semBorda)
        f |= Qt::FramelessWindowHint;
    setWindowFlags(f);
}

void TJanelaLateral::Mostra()
{
    // A window that chose its size keeps it, grown to what its controls need.
    tavro::app::fitToScreen(*this);
    // Raising and activating the window gives it the focus at once. A window that never became
    // active would never get the deactivation that closes it.
    show();
    raise();
    activateWindow();
}

bool TJanelaLateral::event(QEvent* e)
{
    // Losing the focus closes it, as the station's announcers expect of these windows.
    if (e->type() == QEvent::WindowDeactivate && isVisible() && !fechando_)
        QTimer::singleShot(0, this, [this] { close(); });
    return QDialog::event(e);
}

void TJanelaLateral::done(int r)
{
    // done can run more than once, for example a close after a reject. fechando_ is set before the
    // emit, so fechada goes out only the first time, even when a receiver closes the window again.
    if (!fechando_) {
        fechando_ = true;
        emit fechada();
    }
    QDialog::done(r);
}

void TJanelaLateral::keyPressEvent(QKeyEvent* e)
{
    // Escape goes through close(), the same path as the other ways out, so fechada is still sent.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ------------------------------------------------------------------------- function keys

namespace {

// Keeps a label's link in the label's own text colour (still underlined), whatever palette a
// skin's style sheet gives it: the style's link blue cannot be read on a dark skin.
class LinkNaCorDoTexto : public QObject {
public:
    // The helper belongs to the label and is deleted with it. The label's text is written at once,
    // before any event arrives.
    LinkNaCorDoTexto(QLabel* rotulo, QString endereco) : QObject(rotulo), endereco_(std::move(endereco)) { escreve(rotulo); }
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // A palette or style change, or a show, can change the text colour, so the link is rebuilt
        // with the colour of that moment.
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Show)
            escreve(static_cast<QLabel*>(alvo));
        return false;
    }

private:
    void escreve(QLabel* rotulo) const
    {
        const QString texto = QStringLiteral("<a href=\"%1\" style=\"color: %2\">%1</a>")
                                  .arg(endereco_, rotulo->palette().color(QPalette::WindowText).name());
        // The label is written only when the rebuilt text differs, so a repeated event leaves it
        // untouched.
        if (rotulo->text() != texto)
            rotulo->setText(texto);
    }
    QString endereco_;
};

} // namespace

TF_F1::TF_F1(QWidget* parent) : TJanelaLateral(parent, QStringLiteral("Teclas de Função"), true)
{
    setObjectName(QStringLiteral("F_F1"));
    // The groups in two columns, four each: stacked in one they stand taller than a 1024 x 768 screen.
    auto* colunas = new QHBoxLayout(this);
    QVBoxLayout* v = nullptr;
    QString grupoAtual = QStringLiteral("\x01");
    QGridLayout* g = nullptr;
    int linha = 0, grupos = 0;
    for (const Linha& l : Linhas()) {
        // A new box opens whenever the group name changes. The lines of one group must therefore
        // sit together in Linhas(), or the group would get a second box.
        if (l.grupo != grupoAtual) {
            grupoAtual = l.grupo;
            // Every fourth group starts a new column. Of the eight groups in Linhas(), groups 0 to
            // 3 fill the first column and groups 4 to 7 the second. The column being left gets a
            // stretch so its boxes stay at the top.
            if (grupos++ % 4 == 0) {
                if (v)
                    v->addStretch(1);
                v = new QVBoxLayout;
                colunas->addLayout(v);
            }
            auto* caixa = new QGroupBox(l.grupo, this);
            g = new QGridLayout(caixa);
            linha = 0;
            v->addWidget(caixa);
        }
        // Each line puts its key in column 0 and its meaning in column 1 of its group's grid.
        g->addWidget(new QLabel(l.tecla, this), linha, 0);
        g->addWidget(new QLabel(l.texto, this), linha, 1);
        ++linha;
    }
    // The last column gets its stretch here, because the loop adds one only when it opens a new
    // column.
    if (v)
        v->addStretch(1);
}

// The rows are in screen order, each with its group title, its key and what the key does. The
// group strings are shared, so consecutive rows of one group compare equal.
QList<TF_F1::Linha> TF_F1::Linhas()
{
    const QString bloco = QStringLiteral(" Bloco Comercial: "), play = QStringLiteral(" Executar: (Play) "),
                  inserir = QStringLiteral(" Programar no Bloco de Comerciais: (Inserir) "),
                  area = QStringLiteral(" Programar na Área de Trabalho: (Inserir) "),
                  parar = QStringLiteral(" Parar: (Stop) "), fade = QStringLiteral(" Parar: (Stop com Fade-out) "),
                  foco = QStringLiteral(" Foco: ");
    return {
        {{}, QStringLiteral("F1 -"), QStringLiteral("Abre / Fecha esta Tela")},
        {{}, QStringLiteral("F6 -"), QStringLiteral("Abre / Fecha tela com as últimas músicas executadas.")},
        {bloco, QStringLiteral("F2 -"), QStringLiteral("Próximo")},
        {bloco, QStringLiteral("F3 -"), QStringLiteral("Anterior")},
        {play, QStringLiteral(" Barra de Espaço - "), QStringLiteral("Comerciais")},
        {play, QStringLiteral("F4 -"), QStringLiteral("Área de Trabalho")},
        {play, QStringLiteral("F5 -"), QStringLiteral("Escuta")},
        {play, QStringLiteral("F9 -"), QStringLiteral("Vinheta selecionada")},
        {play, QStringLiteral("F10 -"), QStringLiteral("Música selecionada")},
        {inserir, QStringLiteral("Home -"), QStringLiteral("Vinheta no início")},
        {inserir, QStringLiteral("F7 -"), QStringLiteral("Vinheta abaixo do selecionado")},
        {inserir, QStringLiteral("F8 -"), QStringLiteral("Música abaixo do selecionado")},
        {area, QStringLiteral("F11 -"), QStringLiteral("Vinheta abaixo do selecionado")},
        {area, QStringLiteral("F12 -"), QStringLiteral("Música abaixo do selecionado")},
        {parar, QStringLiteral("Ctrl+F2 -"), QStringLiteral("Comerciais")},
        {parar, QStringLiteral("Ctrl+F4 -"), QStringLiteral("Área de Trabalho")},
        {parar, QStringLiteral("Ctrl+F5 -"), QStringLiteral("Escuta")},
        {parar, QStringLiteral("Ctrl+F9 -"), QStringLiteral("Vinhetas")},
        {parar, QStringLiteral("Ctrl+F10 -"), QStringLiteral("Músicas")},
        {fade, QStringLiteral("Ctrl+Shift+F4 -"), QStringLiteral("Área de Trabalho")},
        {fade, QStringLiteral("Ctrl+Shift+F10 -"), QStringLiteral("Músicas")},
        {foco, QStringLiteral("Ctrl+C -"), QStringLiteral("Comerciais")},
        {foco, QStringLiteral("Ctrl+V -"), QStringLiteral("Vinhetas")},
        {foco, QStringLiteral("Ctrl+A -"), QStringLiteral("Área de Trabalho")},
        {foco, QStringLiteral("Ctrl+M -"), QStringLiteral("Músicas")},
    };
}

void TF_F1::keyPressEvent(QKeyEvent* e)
{
    // F1 opens this window, and F1 here closes it instead of reaching the base.
    if (e->key() == Qt::Key_F1) {
        close();
        return;
    }
    TJanelaLateral::keyPressEvent(e);
}

// ------------------------------------------------------------------------- about box

TFrm_Sobre::TFrm_Sobre(QWidget* parent, bool exclusivo)
    : TJanelaLateral(parent, QStringLiteral("Sobre o Sistema"), true), exclusivo_(exclusivo)
{
    setObjectName(QStringLiteral("Frm_Sobre"));
    // Opening an address goes through a replaceable function, by default the desktop's URL
    // handler; AbreLink returns its result.
    abreEndereco = [](const QString& e) { return QDesktopServices::openUrl(QUrl(e)); };
    auto* v = new QVBoxLayout(this);
    auto* produto = new QLabel(QStringLiteral("TAVRO PLAY 2009"), this);
    QFont f = produto->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    produto->setFont(f);
    v->addWidget(produto);
    for (const char* l : {"Automação de emissoras de rádio: o programa do locutor no ar.",
                          "Desenvolvido pela equipe Tavro.", "Suporte: fale com o responsável técnico da sua emissora."}) {
        auto* rotulo = new QLabel(QString::fromUtf8(l), this);
        // The fixed lines are plain text and are never read as markup.
        rotulo->setTextFormat(Qt::PlainText);
        v->addWidget(rotulo);
    }
    LinkLabel = new QLabel(this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    // Only the link label takes rich text; its text is the anchor that LinkNaCorDoTexto builds
    // from a fixed address.
    LinkLabel->setTextFormat(Qt::RichText);
    LinkLabel->installEventFilter(new LinkNaCorDoTexto(LinkLabel, Endereco()));
    LinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // A click on the link runs AbreLink, which opens nothing in exclusive mode.
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { AbreLink(); });
    v->addWidget(LinkLabel);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A single shot closes the box 10000 ms (10 s) after it opens.
    Timer1->setSingleShot(true);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1->start();
}

QString TFrm_Sobre::Endereco()
{
    return QStringLiteral("https://www.tavro.com.br");
}

bool TFrm_Sobre::AbreLink()
{
    // In exclusive mode the link opens nothing and reports false.
    if (exclusivo_)
        return false;
    return abreEndereco(Endereco());
}

// ------------------------------------------------------------------------- last songs

TFrm10UltimasMus::TFrm10UltimasMus(QWidget* parent, tavro::db::Dataset& tocadas)
    : TJanelaLateral(parent, QStringLiteral("As últimas músicas executadas")), tocadas_(tocadas)
{
    setObjectName(QStringLiteral("Frm10UltimasMus"));
    auto* v = new QVBoxLayout(this);
    DBGrid1 = new TDBGridCorvel(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(new tavro::db::DatasetModel(tocadas_, DBGrid1));
    v->addWidget(DBGrid1, 1);
    SBLimparTocadas = new QPushButton(this);
    SBLimparTocadas->setObjectName(QStringLiteral("SBLimparTocadas"));
    SBLimparTocadas->setToolTip(QStringLiteral("Limpar"));
    v->addWidget(SBLimparTocadas, 0, Qt::AlignRight);
    connect(SBLimparTocadas, &QPushButton::clicked, this, &TFrm10UltimasMus::SBLimparTocadasClick);
    resize(520, 320);
    // The dataset opens the first time and is refreshed on later openings, so the grid shows the
    // list as it stands now. It then stands on the last row.
    if (!tocadas_.isActive())
        tocadas_.open();
    else
        tocadas_.refresh();
    tocadas_.last();
    // The clear button is armed only when there is something to clear.
    arma(!tocadas_.isEmpty());
}

void TFrm10UltimasMus::arma(bool armado)
{
    armado_ = armado;
    // The picture above the centre when armed, below when not.
    SBLimparTocadas->setText(armado ? QStringLiteral("▲") : QStringLiteral("▼"));
    // The arming is also kept as the widget's "armado" property, alongside the arrow text.
    SBLimparTocadas->setProperty("armado", armado);
}

void TFrm10UltimasMus::SBLimparTocadasClick()
{
    // The focus goes back to the grid on every click, whether or not the button is armed.
    DBGrid1->setFocus();
    if (!armado_)
        return;
    // Every row of TB_Tocadas is deleted; the button is then disarmed and the list, now empty, is
    // reloaded.
    tocadas_.database().exec(QStringLiteral("Delete from TB_Tocadas"));
    arma(false);
    tocadas_.refresh();
}

void TFrm10UltimasMus::keyPressEvent(QKeyEvent* e)
{
    // F6 both opens and closes this window.
    if (e->key() == Qt::Key_F6) {
        close();
        return;
    }
    TJanelaLateral::keyPressEvent(e);
}

// ------------------------------------------------------------------------- performer picker

TFrmInterpretes::TFrmInterpretes(QWidget* parent, tavro::db::Database& db, std::function<void(const QString&)> confirma)
    : TJanelaLateral(parent, QStringLiteral("Relação de Intérpretes")), db_(db), confirma_(std::move(confirma))
{
    setObjectName(QStringLiteral("FrmInterpretes"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    MEBuscarInterpretes = new QLineEdit(this);
    MEBuscarInterpretes->setObjectName(QStringLiteral("MEBuscarInterpretes"));
    h->addWidget(MEBuscarInterpretes);
    v->addLayout(h);
    ListaInterpretes = new QListWidget(this);
    ListaInterpretes->setObjectName(QStringLiteral("Q_Interpretes"));
    v->addWidget(ListaInterpretes, 1);
    BConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BConfirmar->setObjectName(QStringLiteral("BConfirmar"));
    BConfirmar->setAutoDefault(false);
    v->addWidget(BConfirmar, 0, Qt::AlignRight);
    resize(360, 420);
    connect(MEBuscarInterpretes, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Upper-case entry, as the catalogue stores its names.
        if (t != t.toUpper()) {
            // The text is written back upper-cased with the cursor kept in place. That write fires
            // textChanged again with the upper-case text, which then runs the search, so the
            // return keeps one search per keystroke.
            const int p = MEBuscarInterpretes->cursorPosition();
            MEBuscarInterpretes->setText(t.toUpper());
            MEBuscarInterpretes->setCursorPosition(p);
            return;
        }
        MEBuscarInterpretesChange(t);
    });
    connect(BConfirmar, &QPushButton::clicked, this, &TFrmInterpretes::BConfirmarClick);
    // Enter on the list or in the search box, and a double click, confirm.
    connect(ListaInterpretes, &QListWidget::activated, this, [this] { BConfirmarClick(); });
    connect(ListaInterpretes, &QListWidget::itemDoubleClicked, this, [this] { BConfirmarClick(); });
    connect(MEBuscarInterpretes, &QLineEdit::returnPressed, this, &TFrmInterpretes::BConfirmarClick);
    MEBuscarInterpretesChange(QString());
}

TFrmInterpretes::~TFrmInterpretes() = default;

void TFrmInterpretes::MEBuscarInterpretesChange(const QString& texto)
{
    QSqlQuery q;
    // An empty box lists every distinct performer. Typed text lists only those whose name contains
    // it, leaving out rows of code 0; both lists are sorted by name.
    if (texto.isEmpty()) {
        q = db_.exec(QStringLiteral("SELECT DISTINCT MUS_INTERPRETE FROM TB_MUSICAS ORDER BY MUS_INTERPRETE"));
    } else {
        // The typed text only in a bound pattern, its wildcards standing for themselves.
        q = db_.exec(QStringLiteral("SELECT DISTINCT MUS_INTERPRETE FROM TB_Musicas WHERE UPPER(Mus_Interprete) LIKE ")
                         + tavro::db::likeParameter(QStringLiteral("P"))
                         + QStringLiteral(" ESCAPE '\\' AND MUS_CODIGO <> 0 ORDER BY Mus_Interprete"),
                     {{QStringLiteral("P"), tavro::db::likeContains(texto)}});
    }
    ListaInterpretes->clear();
    while (q.next())
        ListaInterpretes->addItem(q.value(0).toString());
    // The first performer is selected, so Enter confirms it straight away.
    if (ListaInterpretes->count() > 0)
        ListaInterpretes->setCurrentRow(0);
}

void TFrmInterpretes::BConfirmarClick()
{
    const QListWidgetItem* i = ListaInterpretes->currentItem();
    // With no current item or no callback the click does nothing.
    if (i && confirma_)
        confirma_(i->text());
}

void TFrmInterpretes::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter anywhere else in the window (the list and the box confirm by their own signals).
        if (!ListaInterpretes->hasFocus() && !MEBuscarInterpretes->hasFocus())
            BConfirmarClick();
        // Enter is always taken here and never reaches the dialog's own Enter handling.
        return;
    }
    TJanelaLateral::keyPressEvent(e);
}

// ------------------------------------------------------------------------- external files

TFrm_AbrirMusica::TFrm_AbrirMusica(QWidget* parent, tavro::fs::PathMap mapa,
                                   std::function<void(const QStringList&)> insere)
    : TJanelaLateral(parent, QStringLiteral("Inserir Arquivo Externo")), mapa_(std::move(mapa)), insere_(std::move(insere))
{
    setObjectName(QStringLiteral("Frm_AbrirMusica"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Examinar:"), this));
    Navegador = new TNavegadorArquivos(mapa_, this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setBuscaTodosOsTipos(true);
    v->addWidget(Navegador, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Arquivos do Tipo:"), this));
    FilterComboBox1 = new QComboBox(this);
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    // Each entry carries its file mask as item data, and the browser's mask follows the selection.
    FilterComboBox1->addItem(QStringLiteral("Arquivos MP3"), QStringLiteral("*.MP3"));
    FilterComboBox1->addItem(QStringLiteral("Arquivos WAV"), QStringLiteral("*.WAV"));
    FilterComboBox1->addItem(QStringLiteral("Arquivos WMA"), QStringLiteral("*.WMA"));
    h->addWidget(FilterComboBox1, 1);
    BInserir = new QPushButton(QStringLiteral("&Inserir"), this);
    BInserir->setObjectName(QStringLiteral("BInserir"));
    BFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BFechar->setObjectName(QStringLiteral("BFechar"));
    for (QPushButton* b : {BInserir, BFechar})
        b->setAutoDefault(false);
    h->addWidget(BInserir);
    h->addWidget(BFechar);
    v->addLayout(h);
    resize(620, 440);
    connect(FilterComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { Navegador->setMascara(FilterComboBox1->currentData().toString()); });
    connect(BInserir, &QPushButton::clicked, this, &TFrm_AbrirMusica::BInserirClick);
    connect(BFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(Navegador->FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { BInserirClick(); });
    // The starting mask matches the first entry, which is the combo's current one, so the two
    // agree before any change.
    Navegador->setMascara(QStringLiteral("*.MP3"));
    // Opens on C:\Musicas when the station has it.
    Navegador->MudaDrive(QLatin1Char('C'));
    const QString raizC = mapa_.driveRoot(QLatin1Char('C'));
    // The folder is entered only when drive C has a mapped root and its "Musicas" entry is an
    // existing folder; otherwise the browser stays where MudaDrive left it.
    if (const auto musicas = tavro::fs::PathMap::lookup(raizC, {QStringLiteral("Musicas")});
        !raizC.isEmpty() && musicas && QFileInfo(*musicas).isDir())
        Navegador->MudaPasta(*musicas);
}

void TFrm_AbrirMusica::BInserirClick()
{
    // Whatever is selected, even nothing, goes to the callback as one list.
    const QStringList escolhidos = Navegador->selecionados();
    if (insere_)
        insere_(escolhidos);
}

void TFrm_AbrirMusica::keyPressEvent(QKeyEvent* e)
{
    // Enter inserts the selection, whatever has the focus; F5 switches the browser's folder view.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        BInserirClick();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        Navegador->AlternaPastas();
        return;
    }
    TJanelaLateral::keyPressEvent(e);
}

// ------------------------------------------------------------------------- file information

namespace {

// A scroll area that asks for its whole content when there is room for it (QScrollArea's own
// hint stops at a few dozen lines of text, and would scroll boxes that fit the screen).
class AreaDoPainel : public QScrollArea {
public:
    explicit AreaDoPainel(QWidget* parent) : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
    }
    QSize sizeHint() const override
    {
        // The hint is the content's own hint plus the frame on each side; with no widget set, the
        // base hint is used.
        const int f = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
    }
};

} // namespace

TFrmInfAudio::TFrmInfAudio(QWidget* parent, tavro::db::Dataset* lista, std::function<QString()> caminho)
    : TJanelaLateral(parent, QStringLiteral("Informações do Tag ID3")), lista_(lista), caminho_(std::move(caminho))
{
    setObjectName(QStringLiteral("FrmInfAudio"));
    auto* v = new QVBoxLayout(this);
    // The panel has no parent until setWidget hands it to the scroll area below.
    Painel = new PainelInfAudio(PainelInfAudio::Tamanhos::Kbytes, true);
    Painel->MostraAdicionais(true);
    // On a screen smaller than the boxes the window is cut to the screen (Mostra) and the boxes
    // scroll; the buttons below stay in sight.
    auto* rolagem = new AreaDoPainel(this);
    rolagem->setWidget(Painel);
    v->addWidget(rolagem, 1);
    auto* h = new QHBoxLayout;
    auto botao = [this, h](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        h->addWidget(b);
        return b;
    };
    BPrimeiro = botao(QStringLiteral("|<"), "BPrimeiro");
    BAnterior = botao(QStringLiteral("<"), "BAnterior");
    BProximo = botao(QStringLiteral(">"), "BProximo");
    BUltimo = botao(QStringLiteral(">|"), "BUltimo");
    h->addStretch(1);
    BFechar = botao(QStringLiteral("&Fechar"), "BFechar");
    v->addLayout(h);
    // Without a list the four moving buttons stay disabled; Navega checks for the list as well.
    for (QPushButton* b : {BPrimeiro, BAnterior, BProximo, BUltimo})
        b->setEnabled(lista_ != nullptr);
    connect(BPrimeiro, &QPushButton::clicked, this, [this] { Navega(0); });
    connect(BAnterior, &QPushButton::clicked, this, [this] { Navega(-1); });
    connect(BProximo, &QPushButton::clicked, this, [this] { Navega(1); });
    connect(BUltimo, &QPushButton::clicked, this, [this] { Navega(2); });
    connect(BFechar, &QPushButton::clicked, this, &QWidget::close);
    MostraItem();
}

void TFrmInfAudio::MostraItem()
{
    // The path is asked of caminho_ on each call; with no callback the panel gets an empty path.
    Painel->MostraInformacoes(caminho_ ? caminho_() : QString());
}

void TFrmInfAudio::Navega(int para)
{
    // A move on an absent, closed or empty list is ignored, and the panel is not refilled.
    if (!lista_ || !lista_->isActive() || lista_->isEmpty())
        return;
    // 0 goes to the first row, -1 back one row and 1 forward one row. Any other value, such as the
    // 2 that ">|" sends, goes to the last row.
    switch (para) {
    case 0: lista_->first(); break;
    case -1: lista_->prior(); break;
    case 1: lista_->next(); break;
    default: lista_->last(); break;
    }
    // After the move the panel is refilled for whatever path caminho_ gives now.
    MostraItem();
}
