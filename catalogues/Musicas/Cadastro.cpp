/*
 * Main window of the song catalogue, built over the data module's DataSet_Musicas. A search bar
 * (text, category, genre, order) drives dm_.Busca, and a read-only grid shows the result through a
 * DatasetModel. The edit boxes below write straight into the dataset's current row, putting it
 * into Edit on the first change; save, cancel, delete, Esc and row moves settle that pending
 * change. A Deck plays the current song, and a 100 ms timer follows its progress. A 50 ms timer
 * scrolls textoMensagem_, which playback and errors overwrite, across a dot-matrix label. The
 * remaining buttons open modal dialogs and then refresh the boxes.
 */
#include "catalogues/Musicas/Cadastro.h"

#include "catalogues/Musicas/U_FrmAutoCadMusica.h"
#include "catalogues/Musicas/U_Ferramentas.h"
#include "catalogues/Musicas/U_InfAudio.h"
#include "platform/app/Messages.h"
#include "platform/audio/Deck.h"
#include "platform/db/CharsetGuard.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/FieldLink.h"
#include "shared/DBGridCorvel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using tavro::db::DatasetState;

namespace {
// Idle text of the scrolling display, set when the window is shown and after every Stop.
const QString kEsperando = QStringLiteral("Esperando comando...");

// Formats seconds as minutes and seconds, with no cap on minutes: 125 gives "02:05" and 6000 gives
// "100:00". Negative input shows as "00:00".
QString mmss(long long s)
{
    if (s < 0)
        s = 0;
    return QString::number(s / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
           + QString::number(s % 60).rightJustified(2, QLatin1Char('0'));
}
} // namespace

// Builds every widget before making any connection, so no handler runs on a half-built window.
// Searches stay off until FormShow sets mostrando_.
TfrmMusicas::TfrmMusicas(TDM& dm, tavro::audio::Output* saida, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmMusicas"));
    setWindowTitle(QStringLiteral("Músicas"));
    auto* centro = new QWidget(this);
    setCentralWidget(centro);
    auto* raiz = new QVBoxLayout(centro);

    auto* busca = new QHBoxLayout;
    MEBuscarMusicas = new QLineEdit(this);
    MEBuscarMusicas->setObjectName(QStringLiteral("MEBuscarMusicas"));
    tavro::db::guardStorableText(MEBuscarMusicas, QStringLiteral("Busca")); // no song holds what the database cannot
    CBCategoria = new QComboBox(this);
    CBCategoria->setObjectName(QStringLiteral("CBCategoria"));
    CBCategoria->addItems(CategoriasMusica());
    DBLGeneroBusca = new QComboBox(this);
    DBLGeneroBusca->setObjectName(QStringLiteral("DBLGeneroBusca"));
    busca->addWidget(MEBuscarMusicas, 2);
    busca->addWidget(CBCategoria);
    busca->addWidget(DBLGeneroBusca);
    const QStringList ordens{QStringLiteral("Faixa"), QStringLiteral("Música"), QStringLiteral("Intérprete")};
    // The radio index becomes BuscaMusicas::ordem in MEBuscarMusicasChange, so this list's order
    // is the order code sent to the search.
    for (int i = 0; i < 3; ++i) {
        RGOrganizar[i] = new QRadioButton(ordens.at(i), this);
        busca->addWidget(RGOrganizar[i]);
    }
    RGOrganizar[0]->setChecked(true);
    raiz->addLayout(busca);

    DBMusicas = new TDBGridCorvel(this);
    DBMusicas->setObjectName(QStringLiteral("DBMusicas"));
    // The grid is read-only: changes reach the row only through the edit boxes below and
    // editaCampo.
    modelo_ = new tavro::db::DatasetModel(dm.DataSet_Musicas, this);
    modelo_->setColumns({QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("MUS_NOME"), QStringLiteral("MUS_INTERPRETE"),
                         QStringLiteral("MUS_EXTENSAO"), QStringLiteral("MUS_CATEGORIA")});
    modelo_->setDisplayLabel(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("Faixa"));
    modelo_->setDisplayLabel(QStringLiteral("MUS_NOME"), QStringLiteral("Nome"));
    modelo_->setDisplayLabel(QStringLiteral("MUS_INTERPRETE"), QStringLiteral("Intérprete"));
    modelo_->setDisplayLabel(QStringLiteral("MUS_EXTENSAO"), QStringLiteral("Extensão"));
    modelo_->setDisplayLabel(QStringLiteral("MUS_CATEGORIA"), QStringLiteral("Categoria"));
    modelo_->setReadOnly(true);
    DBMusicas->setModel(modelo_);
    DBMusicas->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DBMusicas, 1);

    auto* edicao = new QFormLayout;
    // Read-only boxes skip the storable-text guard because the user cannot type into them.
    auto caixa = [this](const QString& nome, bool somenteLeitura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setReadOnly(somenteLeitura);
        if (!somenteLeitura)
            tavro::db::guardStorableText(e); // named by its row's label
        return e;
    };
    edicao->addRow(QStringLiteral("Faixa:"), DBEditCodigo = caixa(QStringLiteral("DBEditCodigo"), true));
    edicao->addRow(QStringLiteral("Nome:"), DBEditNome = caixa(QStringLiteral("DBEditNome")));
    edicao->addRow(QStringLiteral("Intérprete:"), DBEditInterprete = caixa(QStringLiteral("DBEditInterprete")));
    edicao->addRow(QStringLiteral("Compositor:"), DBEditCompositor = caixa(QStringLiteral("DBEditCompositor")));
    edicao->addRow(QStringLiteral("Extensão:"), DBEditExtensao = caixa(QStringLiteral("DBEditExtensao"), true));
    DBEditNome->setMaxLength(45);
    DBEditInterprete->setMaxLength(45);
    DBEditCompositor->setMaxLength(45);
    // Lets eventFilter see the interpreter box's focus events so it can select the whole text.
    DBEditInterprete->installEventFilter(this);
    CMBDrive = new QComboBox(this);
    CMBDrive->addItems(DrivesMusica());
    DBCategoria = new QComboBox(this);
    DBCategoria->addItems(CategoriasMusica());
    DBLCGenero = new QComboBox(this);
    edicao->addRow(QStringLiteral("Drive:"), CMBDrive);
    edicao->addRow(QStringLiteral("Categoria:"), DBCategoria);
    auto* linhaGenero = new QHBoxLayout;
    linhaGenero->addWidget(DBLCGenero, 1);
    BGenero = new QPushButton(QStringLiteral("..."), this);
    linhaGenero->addWidget(BGenero);
    edicao->addRow(QStringLiteral("Gênero:"), linhaGenero);
    // Read-only label of the current operation. Cancel and delete reset it after their work.
    MEOperacao = caixa(QStringLiteral("MEOperacao"), true);
    MEOperacao->setText(QStringLiteral(" Edição"));
    edicao->addRow(MEOperacao);
    raiz->addLayout(edicao);

    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](const QString& texto) {
        auto* b = new QPushButton(texto, this);
        botoes->addWidget(b);
        return b;
    };
    BGravar = botao(QStringLiteral("&Gravar"));
    BExcluir = botao(QStringLiteral("&Excluir"));
    BCancelar = botao(QStringLiteral("&Cancelar"));
    BImprimir = botao(QStringLiteral("&Imprimir"));
    BAdicionar = botao(QStringLiteral("&Adicionar Músicas"));
    BLetra = botao(QStringLiteral("&Visualizar Letra"));
    BSemAudio = botao(QStringLiteral("&Músicas sem Áudio"));
    BTag = botao(QStringLiteral("Editar &Tag"));
    BFechar = botao(QStringLiteral("&Fechar"));
    raiz->addLayout(botoes);

    auto* preview = new QHBoxLayout;
    // Labelled after the key that keyPressEvent maps to Play.
    BPlay = new QPushButton(QStringLiteral("F8"), this);
    BPause = new QPushButton(QStringLiteral("||"), this);
    // Checked by Play and cleared by Stop, so its checked state shows whether a preview is loaded.
    BPause->setCheckable(true);
    BStop = new QPushButton(QStringLiteral("Stop"), this);
    // Gauge and Slider show the same 0 to 100 progress, and only one is visible at a time. Their
    // context menus swap them, and only the Slider can seek.
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setContextMenuPolicy(Qt::ActionsContextMenu);
    Slider = new QSlider(Qt::Horizontal, this);
    Slider->setRange(0, 100);
    Slider->hide();
    auto* progressao = new QAction(QStringLiteral("Progressão"), Gauge);
    auto* porcentagem = new QAction(QStringLiteral("Porcentagem"), Slider);
    Gauge->addAction(progressao);
    Slider->setContextMenuPolicy(Qt::ActionsContextMenu);
    Slider->addAction(porcentagem);
    connect(progressao, &QAction::triggered, this, [this] { Gauge->hide(); Slider->show(); });
    connect(porcentagem, &QAction::triggered, this, [this] { Slider->hide(); Gauge->show(); });
    LTempo = new QLabel(QStringLiteral("00:00"), this);
    LTempo->setObjectName(QStringLiteral("LTempo"));
    // Toggles the time readout: "+" shows the time played so far and "-" the time left, as
    // TimerMusicaTimer reads elapsed_.
    auto* sinal = new QPushButton(QStringLiteral("-"), this);
    connect(sinal, &QPushButton::clicked, this, [this, sinal] {
        elapsed_ = !elapsed_;
        sinal->setText(elapsed_ ? QStringLiteral("+") : QStringLiteral("-"));
    });
    // Its state goes to CaminhoMusicaAtual in Play and picks which audio path is previewed.
    CBTransmissao = new QCheckBox(QStringLiteral("Executar Áudio da Transmissão"), this);
    CBTransmissao->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{BPlay, BPause, BStop, Gauge, Slider, sinal, LTempo, CBTransmissao})
        preview->addWidget(w);
    raiz->addLayout(preview);
    Display = new QLabel(this);
    Display->setObjectName(QStringLiteral("Display"));
    Display->setMinimumHeight(24);
    raiz->addWidget(Display);

    // The tag dialog reaches the form only through these callbacks. An empty path means there is
    // no current file. Navega maps 0 to first, 1 to prior, 2 to next, and any other value to last.
    FrmInfAudio = new TFrmInfAudio(this);
    FrmInfAudio->CaminhoMusica = [this] {
        const std::optional<MediaPath> c = dm_.CaminhoMusicaAtual();
        return c ? c->path : QString();
    };
    FrmInfAudio->ParaPreview = [this] { Stop(); };
    FrmInfAudio->Navega = [this](int para) {
        tavro::db::Dataset& d = dm_.DataSet_Musicas;
        switch (para) {
        case 0: d.first(); break;
        case 1: d.prior(); break;
        case 2: d.next(); break;
        default: d.last(); break;
        }
    };

    // Opening is asynchronous: openComplete calls aoAbrir, which starts the progress timer, and
    // openFailed only changes the message, so the timer never starts.
    AM_Musica = new tavro::audio::Deck(QStringLiteral("AM_Musica"), saida, this);
    TimerMusica = new QTimer(this);
    // The progress readout updates every 100 ms and the display scrolls one step every 50 ms.
    TimerMusica->setInterval(100);
    TimerMessage = new QTimer(this);
    TimerMessage->setInterval(50);
    connect(TimerMusica, &QTimer::timeout, this, &TfrmMusicas::TimerMusicaTimer);
    connect(TimerMessage, &QTimer::timeout, this, &TfrmMusicas::TimerMessageTimer);
    connect(AM_Musica, &tavro::audio::Deck::openComplete, this, &TfrmMusicas::aoAbrir);
    connect(AM_Musica, &tavro::audio::Deck::openFailed, this, [this](quint64, const QString&) {
        textoMensagem_ = QStringLiteral("Arquivo de áudio não encontrado...");
    });

    // Forces capitals by rewriting the text. The rewrite emits textChanged again, and that second
    // call passes the check and runs the search, so typing "a" gives one search for "A".
    connect(MEBuscarMusicas, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            MEBuscarMusicas->setText(t.toUpper());
            return;
        }
        MEBuscarMusicasChange();
    });
    // mostrando_ keeps the default choices made while building and in FormShow from firing
    // searches.
    connect(CBCategoria, &QComboBox::currentIndexChanged, this, [this] { if (mostrando_) MEBuscarMusicasChange(); });
    connect(DBLGeneroBusca, &QComboBox::currentIndexChanged, this, [this] { if (mostrando_) MEBuscarMusicasChange(); });
    for (QRadioButton* r : RGOrganizar)
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on && mostrando_) MEBuscarMusicasChange(); });
    // Keeps the boxes in step whenever the model reports a new current row.
    connect(modelo_, &tavro::db::DatasetModel::currentRowChanged, this, [this] { mostraRegistro(); });
    // A user's move in the grid first settles the pending edit. Comparing with recNo skips the
    // case where mostraRegistro itself moved the grid to the dataset's row, which would otherwise
    // ask again.
    connect(DBMusicas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && atual.row() != dm_.DataSet_Musicas.recNo()) {
                    if (!PerguntaSalvar())
                        return;
                    dm_.DataSet_Musicas.moveTo(atual.row());
                    mostraRegistro();
                }
            });
    // Each search reopens the dataset, so the boxes are refilled from the first row of the new
    // result.
    connect(&dm_.DataSet_Musicas, &tavro::db::Dataset::afterOpen, this, [this] { mostraRegistro(); });
    connect(DBMusicas, &QAbstractItemView::doubleClicked, this, &TfrmMusicas::Play);
    // textEdited fires only on typing, not on mostraRegistro's setText, so just showing a row
    // never puts it into Edit.
    connect(DBEditNome, &QLineEdit::textEdited, this, [this](const QString& v) { editaCampo(QStringLiteral("MUS_NOME"), v); });
    connect(DBEditInterprete, &QLineEdit::textEdited, this,
            [this](const QString& v) { editaCampo(QStringLiteral("MUS_INTERPRETE"), v); });
    connect(DBEditCompositor, &QLineEdit::textEdited, this,
            [this](const QString& v) { editaCampo(QStringLiteral("MUS_COMPOSITOR"), v); });
    // activated, like textEdited, ignores the programmatic selection made in mostraRegistro.
    connect(CMBDrive, &QComboBox::activated, this, [this] { editaCampo(QStringLiteral("MUS_DRIVE"), CMBDrive->currentText()); });
    connect(DBCategoria, &QComboBox::activated, this,
            [this] { editaCampo(QStringLiteral("MUS_CATEGORIA"), DBCategoria->currentText()); });
    // Stores the genre's code from the item data rather than its shown name.
    connect(DBLCGenero, &QComboBox::activated, this, [this] {
        if (dm_.DataSet_Musicas.isEmpty())
            return;
        if (dm_.DataSet_Musicas.state() == DatasetState::Browse)
            dm_.DataSet_Musicas.edit();
        dm_.DataSet_Musicas.setValue(QStringLiteral("GEN_CODIGO"), DBLCGenero->currentData());
    });
    // Esc in a box gives up the song's pending change, as "Cancelar" does.
    for (QWidget* caixa : std::initializer_list<QWidget*>{DBEditNome, DBEditInterprete, DBEditCompositor, CMBDrive,
                                                          DBCategoria, DBLCGenero})
        tavro::db::cancelOnEscape(dm_.DataSet_Musicas, caixa, [this] { CancelarClick(); });
    connect(BGravar, &QPushButton::clicked, this, &TfrmMusicas::GravarClick);
    connect(BExcluir, &QPushButton::clicked, this, &TfrmMusicas::ExcluirClick);
    connect(BCancelar, &QPushButton::clicked, this, &TfrmMusicas::CancelarClick);
    connect(BFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(BPlay, &QPushButton::clicked, this, &TfrmMusicas::Play);
    connect(BStop, &QPushButton::clicked, this, &TfrmMusicas::Stop);
    connect(BPause, &QPushButton::clicked, this, &TfrmMusicas::PauseClick);
    connect(BAdicionar, &QPushButton::clicked, this, &TfrmMusicas::AdicionarMusicasClick);
    connect(BSemAudio, &QPushButton::clicked, this, &TfrmMusicas::SemAudioClick);
    connect(BGenero, &QPushButton::clicked, this, &TfrmMusicas::GeneroClick);
    connect(BLetra, &QPushButton::clicked, this, &TfrmMusicas::LetraClick);
    connect(BImprimir, &QPushButton::clicked, this, &TfrmMusicas::ImprimirClick);
    connect(BTag, &QPushButton::clicked, this, &TfrmMusicas::EditarTagClick);
    // Seeks only while a file plays. For example, 50 on the slider with a selectionEnd of 200 s
    // moves to 100 s.
    connect(Slider, &QSlider::sliderReleased, this, [this] {
        if (TimerMusica->isActive())
            AM_Musica->setCurrentPosition(Slider->value() * AM_Musica->selectionEnd() / 100.0);
    });
    resize(900, 640);
}

TfrmMusicas::~TfrmMusicas() = default;

void TfrmMusicas::recarregaGeneros()
{
    tavro::db::Dataset& g = dm_.Q_Genero;
    const QSignalBlocker b1(DBLGeneroBusca);
    const QSignalBlocker b2(DBLCGenero);
    const QString atual = DBLGeneroBusca->currentText();
    DBLGeneroBusca->clear();
    DBLCGenero->clear();
    if (!g.isActive())
        return;
    for (int i = 0; i < g.recordCount(); ++i) {
        const QString nome = g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_NOME"))).toString();
        const QVariant codigo = g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_CODIGO")));
        DBLGeneroBusca->addItem(nome, codigo);
        DBLCGenero->addItem(nome, codigo);
    }
    DBLGeneroBusca->setCurrentText(atual.isEmpty() ? QStringLiteral("<TODOS>") : atual);
}

// Category index 3 is set with signals blocked, and no search runs here, so the grid keeps
// whatever the data module loaded. Only after the genres are loaded does mostrando_ let later
// choices search.
void TfrmMusicas::FormShow()
{
    {
        const QSignalBlocker b(CBCategoria);
        CBCategoria->setCurrentIndex(3);
    }
    recarregaGeneros();
    DBLGeneroBusca->setCurrentText(QStringLiteral("<TODOS>"));
    mostrando_ = true;
    mostraRegistro();
    textoMensagem_ = kEsperando;
    TimerMessage->start();
}

// Settles an edit in progress before the row or the result changes. It returns false only when the
// post throws, and callers must then stop. A declined save cancels the edit. Rows not in Edit pass
// straight through.
bool TfrmMusicas::PerguntaSalvar()
{
    tavro::db::Dataset& d = dm_.DataSet_Musicas;
    if (d.state() != DatasetState::Edit)
        return true;
    if (tavro::app::messages().confirm(QStringLiteral("Deseja salvar as alterações?"), this)) {
        try {
            d.post();
        } catch (const std::exception&) {
            return false;
        }
    } else {
        d.cancel();
    }
    return true;
}

void TfrmMusicas::MEBuscarMusicasChange()
{
    if (!dm_.db().isOpen() || !PerguntaSalvar())
        return;
    BuscaMusicas b;
    b.texto = MEBuscarMusicas->text();
    b.categoria = CBCategoria->currentText();
    b.genero = DBLGeneroBusca->currentText() == QLatin1String("<TODOS>") || DBLGeneroBusca->currentIndex() < 0
                   ? -1
                   : DBLGeneroBusca->currentData().toInt();
    for (int i = 0; i < 3; ++i)
        if (RGOrganizar[i]->isChecked())
            b.ordem = i;
    try {
        dm_.Busca(b);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
    mostraRegistro();
}

// Copies the current row into the boxes. An empty or closed dataset clears them and leaves no
// genre selected.
void TfrmMusicas::mostraRegistro()
{
    const tavro::db::Dataset& d = dm_.DataSet_Musicas;
    const bool tem = d.isActive() && !d.isEmpty();
    auto texto = [&](const char* campo) { return tem ? d.asString(QString::fromLatin1(campo)) : QString(); };
    DBEditCodigo->setText(texto("MUS_DISPOSITIVO"));
    DBEditNome->setText(texto("MUS_NOME"));
    DBEditInterprete->setText(texto("MUS_INTERPRETE"));
    DBEditCompositor->setText(texto("MUS_COMPOSITOR"));
    DBEditExtensao->setText(texto("MUS_EXTENSAO"));
    CMBDrive->setCurrentText(texto("MUS_DRIVE"));
    DBCategoria->setCurrentText(texto("MUS_CATEGORIA"));
    const int g = tem ? DBLCGenero->findData(d.value(QStringLiteral("GEN_CODIGO"))) : -1;
    DBLCGenero->setCurrentIndex(g);
    // Moves the grid only when it differs, which keeps the grid's selection handler from looping
    // back here.
    if (tem && DBMusicas->currentIndex().row() != d.recNo())
        DBMusicas->setCurrentIndex(modelo_->index(d.recNo(), 0));
}

// The first change on a browsed row opens it for edit. Later changes add to the same pending edit,
// and nothing happens on an empty result.
void TfrmMusicas::editaCampo(const QString& campo, const QString& valor)
{
    tavro::db::Dataset& d = dm_.DataSet_Musicas;
    if (!d.isActive() || d.isEmpty())
        return;
    if (d.state() == DatasetState::Browse)
        d.edit();
    d.setValue(campo, valor);
}

// Saving goes through the data module. On success, the song's current title, interpreter, composer
// and genre name are written into the audio file's tag, when the song has a file path.
void TfrmMusicas::GravarClick()
{
    tavro::db::Dataset& d = dm_.DataSet_Musicas;
    if (!d.isActive() || d.isEmpty())
        return;
    try {
        dm_.GravaMusicaAtual();
    } catch (const CodigoMusicaRecusado&) {
        // The refusal was shown; the code box takes the focus, emptied, and the row stays in edit.
        DBEditCodigo->clear();
        DBEditCodigo->setFocus();
        return;
    } catch (const std::exception&) {
        return;   // the refusal was shown; the row stays in edit
    }
    mostraRegistro();
    const std::optional<MediaPath> arquivo = dm_.CaminhoMusicaAtual();
    if (!arquivo)
        return;
    FrmInfAudio->MostraInformacoes(arquivo->path);
    FrmInfAudio->GravaTagArquivo(arquivo->path, d.asString(QStringLiteral("MUS_NOME")),
                                 d.asString(QStringLiteral("MUS_INTERPRETE")), d.asString(QStringLiteral("MUS_COMPOSITOR")),
                                 dm_.NomeGenero(d.asInteger(QStringLiteral("GEN_CODIGO"))));
}

// Stops and clears the preview before deleting. A false result from ExcluiMusicaAtual leads to the
// audio-file message, and an exception shows its own text.
void TfrmMusicas::ExcluirClick()
{
    Stop();
    if (dm_.DataSet_Musicas.isEmpty())
        return;
    if (!tavro::app::messages().ask(
            {.title = QStringLiteral("Advertência!"), .icon = tavro::app::MessageIcon::Stop, .defaultNo = true},
            QStringLiteral("Deseja realmente excluir..."), this))
        return;
    AM_Musica->clear();
    try {
        if (!dm_.ExcluiMusicaAtual())
            tavro::app::messages().error(QStringLiteral("Não foi possível excluir o arquivo de áudio desta música."), this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
    MEOperacao->setText(QStringLiteral("  Edição"));
    mostraRegistro();
}

// Drops a pending change, if any, and shows the stored values again.
void TfrmMusicas::CancelarClick()
{
    if (dm_.DataSet_Musicas.state() != DatasetState::Browse && dm_.DataSet_Musicas.isActive())
        dm_.DataSet_Musicas.cancel();
    MEOperacao->setText(QStringLiteral("  Edição"));
    mostraRegistro();
}

// Missing files only change the message. With auto-start on, the deck plays as soon as opening
// completes.
void TfrmMusicas::Play()
{
    const std::optional<MediaPath> c = dm_.CaminhoMusicaAtual(CBTransmissao->isChecked());
    if (!c || !QFileInfo::exists(c->path)) {
        textoMensagem_ = QStringLiteral("Arquivo de áudio não encontrado...");
        return;
    }
    AM_Musica->setAutoStart(true);
    try {
        AM_Musica->setFileName(c->path);
    } catch (const std::exception&) {
        textoMensagem_ = QStringLiteral("Arquivo de áudio não encontrado...");
        return;
    }
    BPause->setChecked(true);
}

// Remembers the load id from the deck, starts progress tracking and names the current row's song
// on the display.
void TfrmMusicas::aoAbrir(quint64 carga)
{
    carga_ = carga;
    TimerMusica->start();
    const tavro::db::Dataset& d = dm_.DataSet_Musicas;
    textoMensagem_ = QStringLiteral("Executando \"") + d.asString(QStringLiteral("MUS_NOME")) + QStringLiteral(" - ")
                     + d.asString(QStringLiteral("MUS_INTERPRETE"));
}

// Example: with an end of 200 s and a position of 50 s, progress is 100 - 150*100/200 = 25, and
// the "-" readout shows "02:30". Playback stops once the position reaches the rounded duration.
void TfrmMusicas::TimerMusicaTimer()
{
    const long long fim = std::llround(AM_Musica->selectionEnd());
    const long long pos = std::llround(AM_Musica->currentPosition());
    // A file shorter than half a second rounds to 0: no progress rather than a division by it.
    const int progresso = fim > 0 ? static_cast<int>(100 - (fim - pos) * 100 / fim) : 0;
    Gauge->setValue(std::clamp(progresso, 0, 100));
    if (!Slider->isSliderDown())
        Slider->setValue(std::clamp(progresso, 0, 100));
    LTempo->setText(mmss(elapsed_ ? pos : fim - pos));
    if (pos >= std::llround(AM_Musica->duration()))
        Stop();
}

// Safe to call when nothing plays: every reset runs, and the deck is stopped only when it holds a
// file.
void TfrmMusicas::Stop()
{
    if (AM_Musica->hasFile())
        AM_Musica->stop();
    AM_Musica->clear();
    TimerMusica->stop();
    LTempo->setText(QStringLiteral("00:00"));
    Gauge->setValue(0);
    Slider->setValue(0);
    BPause->setChecked(false);
    textoMensagem_ = kEsperando;
}

// With no preview loaded (timer idle), this starts one. Otherwise it toggles the deck between
// running and paused.
void TfrmMusicas::PauseClick()
{
    if (!TimerMusica->isActive()) {
        Play();
        return;
    }
    if (AM_Musica->state() == tavro::audio::Deck::State::Running)
        AM_Musica->pause();
    else
        AM_Musica->run();
}

void TfrmMusicas::TimerMessageTimer()
{
    // A dot-matrix display: the text drawn at half size, doubled, crossed by black lines.
    const QString texto = textoMensagem_.trimmed();
    // Half-size canvas, at least 1 pixel each way so the image is never empty.
    const int w = std::max(1, Display->width() / 2);
    const int h = std::max(1, Display->height() / 2);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0, 80, 0));
    QPainter p(&img);
    p.setPen(QColor(0, 255, 255));
    QFont f = p.font();
    f.setPixelSize(std::max(6, h - 2));
    p.setFont(f);
    p.drawText(-deslocamento_, h - 2, texto);
    const int largura = p.fontMetrics().horizontalAdvance(texto);
    p.end();
    // After doubling, the black lines every second pixel split each source pixel into a dot.
    QImage dobro = img.scaled(w * 2, h * 2);
    QPainter q(&dobro);
    q.setPen(Qt::black);
    for (int y = 0; y < dobro.height(); y += 2)
        q.drawLine(0, y, dobro.width(), y);
    for (int x = 0; x < dobro.width(); x += 2)
        q.drawLine(x, 0, x, dobro.height());
    q.end();
    Display->setPixmap(QPixmap::fromImage(dobro).scaled(Display->size()));
    // Scrolls one pixel per tick. Example with a 250-pixel text: at offset 250 the step turns to
    // -320, the next tick gives -70, the step returns to 1, and the text restarts at x = 70.
    deslocamento_ += passo_;
    if (deslocamento_ >= largura)
        passo_ = -320;
    if (deslocamento_ <= 0)
        passo_ = 1;
}

// Opens the batch import with the tag dialog and refreshes the boxes afterwards.
void TfrmMusicas::AdicionarMusicasClick()
{
    Stop();
    TFrm_AutoCadMusica janela(dm_, FrmInfAudio, this);
    janela.exec();
    mostraRegistro();
}

// Reruns the last search after the dialog, since it may have changed which songs exist.
void TfrmMusicas::SemAudioClick()
{
    TFrm_SemAudio janela(dm_, this);
    janela.exec();
    dm_.Busca(dm_.buscaAtual());
    mostraRegistro();
}

// The genre dialog can change genres, so both genre lists are reloaded before the row is shown.
void TfrmMusicas::GeneroClick()
{
    TFrm_Genero janela(dm_, this);
    janela.exec();
    recarregaGeneros();
    mostraRegistro();
}

// Looks up the lyrics by the current row's interpreter and title.
void TfrmMusicas::LetraClick()
{
    if (dm_.DataSet_Musicas.isEmpty())
        return;
    AbreLetraMusica(dm_, dm_.DataSet_Musicas.asString(QStringLiteral("MUS_INTERPRETE")),
                    dm_.DataSet_Musicas.asString(QStringLiteral("MUS_NOME")));
}

void TfrmMusicas::ImprimirClick()
{
    TF_Impressao janela(dm_, this);
    janela.exec();
}

// Stops the preview before the tag dialog opens, which works on the current song's file.
void TfrmMusicas::EditarTagClick()
{
    Stop();
    FrmInfAudio->exec();
}

bool TfrmMusicas::eventFilter(QObject* alvo, QEvent* evento)
{
    // Entering the interpreter box selects its whole text, however it is entered: a click
    // places the cursor after the focus arrives, so the selection is made once it has.
    if (alvo == DBEditInterprete && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, DBEditInterprete, [e = DBEditInterprete] {
            if (e->hasFocus())
                e->selectAll();
        });
    // The event is passed on, so focus handling itself is unchanged.
    return QMainWindow::eventFilter(alvo, evento);
}

// Enter saves the current row from any box, and F8 plays. All other keys keep their normal
// handling.
void TfrmMusicas::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        GravarClick();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        Play();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Closing stops the preview and discards any pending change without asking.
void TfrmMusicas::closeEvent(QCloseEvent* e)
{
    Stop();
    if (dm_.DataSet_Musicas.isActive() && dm_.DataSet_Musicas.state() != DatasetState::Browse)
        dm_.DataSet_Musicas.cancel();
    QMainWindow::closeEvent(e);
}
