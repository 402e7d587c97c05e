/*
 * Builds the borderless player window and drives playback of a play list through a shared output,
 * deck, tap and analyser. A file or list enters through the open dialog, a drop or the start
 * argument. It is mapped to a local path, loaded into the deck by SelecionaFaixaPlayer and started
 * by saidaInicia. A 30 ms timer feeds the meters and, every fifth tick, the time display and
 * position bar. Every stop funnels into aoParar, which advances to the next playable entry only
 * while AvancoAutomatico is set. Handlers that stop on purpose clear that flag first so their own
 * stop does not advance the list.
 */
#include "standalone-player/UReprodutor.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/fs/AtomicFile.h"
#include "standalone-player/Imagens.h"
#include "standalone-player/Medidores.h"
#include "standalone-player/UPlaylistEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>

namespace tavro::avulso {

namespace {

// List name used whenever the list is a single loose file rather than a loaded M3U.
const QString kSemNome = QStringLiteral("noname.m3u");
// Pairs of description and patterns separated by '|', passed to the platform open dialog.
const QString kFiltroAudio = QStringLiteral(
    "All Audio Files (*.wav;*.mp?;*.l?;*.atx)|*.wav;*.mp2;*.mp3;*.l2;*.l3;*.atx|Wave Files (*.wav)|*.wav|"
    "MPEG Audio Files (*.mp?;*.l?)|*.mp2;*.mp3;*.l2;*.l3|Antex MPEG Files (*.atx)|*.atx|Playlist Files (*.m3u)|*.m3u");
const QString kNaoEhAudio = QStringLiteral(" não é um arquivo de áudio válido");
constexpr int kLargura = 225;
constexpr int kAltura = 166;
// Skip distance of the left and right skip buttons, in milliseconds.
constexpr qint64 kSalto = 5000;

// Makes a bold monospace label at a fixed place on the display, sized in pixels; the panel's style
// sheet gives it the green display colour.
QLabel* rotulo(QWidget* pai, const QString& nome, int x, int y, int w, int h, int px)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setGeometry(x, y, w, h);
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(px);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Builds a user-scope INI QSettings only to ask where it would live; nothing is read or written
// here.
QString ArquivoPreferenciasPadrao()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("SwiftSoft"), QStringLiteral("Vindorel"))
        .fileName();
}

// Example: 4 buffers of 19200 bytes at 48000 Hz give 76800 / 192000 = 0.4 s; a rate of zero or
// less gives 0.
double LatenciaDosBuffers(const PreferenciasSaida& p, int taxa)
{
    // The buffers hold 16-bit stereo: 4 bytes a frame.
    return taxa > 0 ? double(qint64(p.buffers) * p.bufferSize) / (4.0 * taxa) : 0.0;
}

// Fills each hook the caller left empty with a default, then builds the window. Preferences must
// be read before abreSaida because the output is opened from them. amb_.relogio must be set, since
// the timer comes from it.
TfrmReprodutor::TfrmReprodutor(AmbienteReprodutor ambiente, const QString& argumento, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), amb_(std::move(ambiente)), mapa_(amb_.pastaPrograma),
      argumento_(argumento)
{
    setWindowTitle(QStringLiteral("Corvel - Player"));
    setFixedSize(kLargura, kAltura);
    setAcceptDrops(true);
    if (!amb_.nomesDispositivos)
        amb_.nomesDispositivos = [] { return audio::Output::deviceNames(); };
    if (!amb_.abreSaida)
        amb_.abreSaida = [](const PreferenciasSaida& p) {
            // The latency handed to the device is always reckoned at 48000 Hz, whatever the file's
            // rate.
            return audio::Output::openIndex(p.deviceId, LatenciaDosBuffers(p, 48000));
        };
    if (amb_.arquivoPreferencias.isEmpty())
        amb_.arquivoPreferencias = ArquivoPreferenciasPadrao();
    montaJanela();
    NomeListaPlayer = kSemNome;
    FaixaAtual = 0;
    LerPreferenciasPlayer();
    move(Left, Top);
    abreSaida();
    HiTimer = amb_.relogio->createTimer(this);
    HiTimer->setInterval(30);
    connect(HiTimer, &clock::Timer::timeout, this, &TfrmReprodutor::HiTimerTimer);
    AtualizaDisplayPlayer();
}

// Clears the mixer's pointer to tap_, which is destroyed after saida_ in member order.
TfrmReprodutor::~TfrmReprodutor()
{
    if (saida_)
        saida_->mixer().setTap(nullptr);
}

// ---------------------------------------------------------------- the window

QToolButton* TfrmReprodutor::botao(const QString& nome, const QString& dica, int x, int y)
{
    // Icons come from the resource named "BTN_" plus the object name, e.g. "BTN_btnPlay".
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setGeometry(x, y, 25, 24);
    b->setIcon(QIcon(CarregaImagemRecurso(QStringLiteral("BTN_") + nome)));
    b->setAutoRaise(false);
    return b;
}

// Lays out the display panel, meters, position bar, two button rows and the popup menu at fixed
// pixel positions within the 225 by 166 window.
void TfrmReprodutor::montaJanela()
{
    setStyleSheet(QStringLiteral("TfrmReprodutor { background: #2b2b2b; }"
                                 "QFrame#MMPanel1 { background: black; border: 1px solid #505050; }"
                                 "QFrame#MMPanel1 QLabel { color: #00ff00; background: transparent; }"
                                 "QToolButton { background: #3c3c3c; border: 1px solid #606060; }"));
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("MMPanel1"));
    painel->setGeometry(2, 2, 221, 72);
    // The panel and every label on it are filtered too, so a drag that starts on the display also
    // moves the window.
    painel->installEventFilter(this);
    lblArquivo = rotulo(painel, QStringLiteral("lblArquivo"), 4, 3, 213, 13, 10);
    lblMinutos = rotulo(painel, QStringLiteral("lblMinutos"), 4, 18, 30, 26, 22);
    lblPontos = rotulo(painel, QStringLiteral("lblPontos"), 33, 18, 10, 26, 22);
    lblPontos->setText(QStringLiteral(":"));
    lblSegundos = rotulo(painel, QStringLiteral("lblSegundos"), 42, 18, 30, 26, 22);
    lblTaxa = rotulo(painel, QStringLiteral("lblTaxa"), 82, 18, 22, 13, 10);
    lblKhz = rotulo(painel, QStringLiteral("lblKhz"), 104, 18, 26, 13, 10);
    lblKhz->setText(QStringLiteral("kHz"));
    lblBits = rotulo(painel, QStringLiteral("lblBits"), 82, 32, 24, 13, 10);
    lblUnidadeBits = rotulo(painel, QStringLiteral("lblUnidadeBits"), 106, 32, 44, 13, 10);
    lblModo = rotulo(painel, QStringLiteral("lblModo"), 152, 18, 64, 13, 10);
    lblCamada = rotulo(painel, QStringLiteral("lblCamada"), 152, 32, 40, 13, 10);
    imgEstado = new QLabel(painel);
    imgEstado->setGeometry(4, 50, 16, 16);
    imgFim = new QLabel(painel);
    imgFim->setGeometry(22, 50, 16, 16);
    // The end-of-file mark is loaded once and stays hidden until the timer sees the position reach
    // the length.
    imgFim->setPixmap(CarregaImagemRecurso(QStringLiteral("BM_EOF"), CorDisplay()));
    imgEstado->hide();
    imgFim->hide();
    auto* credito = rotulo(painel, QStringLiteral("lblCredito"), 130, 54, 88, 13, 9);
    credito->setText(QStringLiteral("Corvel - Player"));
    for (QLabel* l : painel->findChildren<QLabel*>())
        l->installEventFilter(this);

    MMLevel1 = new TMedidor(TMedidor::Nivel, CarregaImagemRecurso(QStringLiteral("BM_BAR1")), this);
    MMLevel1->move(2, 76);
    MMLevel2 = new TMedidor(TMedidor::Nivel, CarregaImagemRecurso(QStringLiteral("BM_BAR1")), this);
    MMLevel2->move(2, 86);
    MMSpectrum1 = new TMedidor(TMedidor::Espectro, CarregaImagemRecurso(QStringLiteral("BM_BAR2")), this);
    MMSpectrum1->move(115, 76);
    Gauge = new TBarraPosicao(this);
    Gauge->setGeometry(2, 97, 221, 8);
    connect(Gauge, &TBarraPosicao::pressionada, this, &TfrmReprodutor::GaugeMouseDown);

    // Top-row buttons sit 27 px apart starting at x = 4: 4, 31, 58 … 193. The second row skips
    // slots: 4, 31, 85, 139, with close at 193.
    int x = 4;
    btnPlay = botao(QStringLiteral("btnPlay"), QStringLiteral("Play"), x, 109);
    btnPause = botao(QStringLiteral("btnPause"), QStringLiteral("Pause"), x += 27, 109);
    btnStop = botao(QStringLiteral("btnStop"), QStringLiteral("Stop"), x += 27, 109);
    btnPrev = botao(QStringLiteral("btnPrev"), QStringLiteral("Anterior"), x += 27, 109);
    btnSkipL = botao(QStringLiteral("btnSkipL"), QStringLiteral("Voltar"), x += 27, 109);
    btnSkipR = botao(QStringLiteral("btnSkipR"), QStringLiteral("Avançar"), x += 27, 109);
    btnNext = botao(QStringLiteral("btnNext"), QStringLiteral("Próximo"), x += 27, 109);
    btnOpen = botao(QStringLiteral("btnOpen"), QStringLiteral("Abrir Arquivo"), x += 27, 109);
    x = 4;
    btnDecVolume = botao(QStringLiteral("btnDecVolume"), QStringLiteral("Diminuir Volume"), x, 137);
    btnIncVolume = botao(QStringLiteral("btnIncVolume"), QStringLiteral("Aumentar Volume"), x += 27, 137);
    btnPlayList = botao(QStringLiteral("btnPlayList"), QStringLiteral("Editar Lista"), x += 27 * 2, 137);
    btnMenu = botao(QStringLiteral("btnMenu"), QStringLiteral("Menu"), x += 27 * 2, 137);
    btnClose = botao(QStringLiteral("btnClose"), QStringLiteral("Sair"), 4 + 27 * 7, 137);

    connect(btnPlay, &QToolButton::clicked, this, &TfrmReprodutor::btnPlayClick);
    connect(btnPause, &QToolButton::clicked, this, &TfrmReprodutor::btnPauseClick);
    connect(btnStop, &QToolButton::clicked, this, &TfrmReprodutor::btnStopClick);
    connect(btnOpen, &QToolButton::clicked, this, &TfrmReprodutor::btnOpenClick);
    connect(btnPrev, &QToolButton::clicked, this, &TfrmReprodutor::btnPrevClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmReprodutor::btnNextClick);
    connect(btnSkipL, &QToolButton::clicked, this, &TfrmReprodutor::btnSkipLClick);
    connect(btnSkipR, &QToolButton::clicked, this, &TfrmReprodutor::btnSkipRClick);
    connect(btnIncVolume, &QToolButton::clicked, this, &TfrmReprodutor::btnIncVolumeClick);
    connect(btnDecVolume, &QToolButton::clicked, this, &TfrmReprodutor::btnDecVolumeClick);
    connect(btnMenu, &QToolButton::clicked, this, &TfrmReprodutor::btnMenuClick);
    connect(btnPlayList, &QToolButton::clicked, this, &TfrmReprodutor::btnPlayListClick);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);

    PopupMenu = new QMenu(this);
    Preferences1 = PopupMenu->addAction(QStringLiteral("&Preferências..."), this, &TfrmReprodutor::PreferencesClick);
    PopupMenu->addSeparator();
    Play1 = PopupMenu->addAction(QStringLiteral("&Play"), this, &TfrmReprodutor::btnPlayClick);
    Pause1 = PopupMenu->addAction(QStringLiteral("P&ause"), this, &TfrmReprodutor::btnPauseClick);
    Stop1 = PopupMenu->addAction(QStringLiteral("&Stop"), this, &TfrmReprodutor::btnStopClick);
    PopupMenu->addSeparator();
    Anterior1 = PopupMenu->addAction(QStringLiteral("A&nterior"), this, &TfrmReprodutor::btnPrevClick);
    Proxima1 = PopupMenu->addAction(QStringLiteral("Pró&xima"), this, &TfrmReprodutor::btnNextClick);
    PopupMenu->addSeparator();
    Lista1 = PopupMenu->addAction(QStringLiteral("&Lista..."), this, &TfrmReprodutor::btnPlayListClick);
    // Menu texts and enabled states are refreshed just before the menu shows, whatever opened it.
    connect(PopupMenu, &QMenu::aboutToShow, this, &TfrmReprodutor::AtualizaMenu);
    installEventFilter(this);
}

bool TfrmReprodutor::eventFilter(QObject* o, QEvent* e)
{
    // The whole face acts as a title bar: pressing and moving drags the window.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::MouseButtonRelease) {
        // Positions are global, so the anchor holds the press point's offset from the window's
        // corner and each move keeps it fixed.
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint g = m->globalPosition().toPoint();
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            arrastandoJanela_ = true;
            ancora_ = g - pos();
        } else if (e->type() == QEvent::MouseMove && arrastandoJanela_ && (m->buttons() & Qt::LeftButton)) {
            move(g - ancora_);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            arrastandoJanela_ = false;
        }
    }
    // The event is never consumed here; the watched widget still gets it.
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- settings

void TfrmReprodutor::LerPreferenciasPlayer()
{
    // The default position centres the window on the primary screen, e.g. on the 1024x768
    // fallback: Left = 399, Top = 301.
    const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    Left = (tela.width() - kLargura) / 2;
    Top = (tela.height() - kAltura) / 2;
    Preferencias = PreferenciasSaida{};
    // Any value missing or unreadable keeps its default.
    QSettings s(amb_.arquivoPreferencias, QSettings::IniFormat);
    // Reads one integer key and overwrites the target only when it converts.
    auto le = [&](const char* chave, int& alvo) {
        bool ok = false;
        const int v = s.value(QLatin1String(chave)).toInt(&ok);
        if (ok)
            alvo = v;
    };
    le("Left", Left);
    le("Top", Top);
    le("Buffers", Preferencias.buffers);
    le("BufferSize", Preferencias.bufferSize);
    le("DeviceID", Preferencias.deviceId);
    le("CBMode", Preferencias.cbMode);
    // Buffer count is forced into 1..200, and a non-positive buffer size falls back to the default
    // one.
    Preferencias.buffers = std::clamp(Preferencias.buffers, 1, 200);
    if (Preferencias.bufferSize <= 0)
        Preferencias.bufferSize = PreferenciasSaida{}.bufferSize;
}

// Saves the window's current position rather than Left and Top, together with the output
// preferences, under the same keys LerPreferenciasPlayer reads.
void TfrmReprodutor::GravarPreferenciasPlayer()
{
    // Written whole by the suite's writer (never by QSettings, which puts an empty file in place
    // of the old one when the disk is full), in the form QSettings reads back.
    QByteArray ini = "[General]\n";
    for (const auto& [chave, valor] : {std::pair{"Left", pos().x()}, {"Top", pos().y()}, {"Buffers", Preferencias.buffers},
                                       {"BufferSize", Preferencias.bufferSize}, {"DeviceID", Preferencias.deviceId},
                                       {"CBMode", Preferencias.cbMode}})
        ini += QByteArray(chave) + '=' + QByteArray::number(valor) + '\n';
    QString erro;
    // Creates the settings folder first so a first save on a new account does not fail.
    QDir().mkpath(QFileInfo(amb_.arquivoPreferencias).absolutePath());
    // A failed write only reports the error; the window still closes.
    if (!fs::writeFileAtomic(amb_.arquivoPreferencias, ini, &erro))
        app::messages().error(
            QStringLiteral("Não foi possível gravar as preferências do player em %1: %2.").arg(amb_.arquivoPreferencias, erro), this);
}

// ---------------------------------------------------------------- the output

void TfrmReprodutor::abreSaida()
{
    // Detaches deck and tap from the old output before it is destroyed, so neither points at a
    // freed object.
    if (deck_)
        deck_->setOutput(nullptr);
    if (saida_)
        saida_->mixer().setTap(nullptr);
    saida_.reset();
    saida_ = amb_.abreSaida(Preferencias);
    saida_->mixer().setTap(&tap_);
    // Gains are reapplied from volume_, so the volume survives a reopen after the preferences
    // change.
    saida_->mixer().setChannelGains(volume_[0] / 65535.0f, volume_[1] / 65535.0f);
    if (!deck_) {
        // The deck is created once and later only moved to the new output; it never starts on its
        // own after loading.
        deck_ = std::make_unique<audio::Deck>(QStringLiteral("WaveOut"), saida_.get());
        deck_->setAutoStart(false);
        connect(deck_.get(), &audio::Deck::ended, this, [this](quint64 carga) {
            // An end signal from an earlier load, or one arriving when nothing is open, is
            // ignored.
            if (carga == deck_->loadId() && aberta_)
                aoParar();
        });
    } else {
        deck_->setOutput(saida_.get());
    }
    if (!analisador_)
        analisador_ = std::make_unique<audio::Analyser>(tap_, saida_->sampleRate());
}

bool TfrmReprodutor::pausado() const { return aberta_ && deck_->state() == audio::Deck::Paused; }

qint64 TfrmReprodutor::posicaoMs() const
{
    // Frames to milliseconds with truncation, e.g. 96000 frames at 48000 Hz give 2000 ms; 0 when
    // no file is loaded.
    return deck_->hasFile() ? deck_->positionFrames() * 1000 / deck_->sampleRate() : 0;
}

qint64 TfrmReprodutor::duracaoMs() const
{
    return deck_->hasFile() ? deck_->lengthFrames() * 1000 / deck_->sampleRate() : 0;
}

// Does nothing when no file is loaded, so callers can try a track that failed to open. The elapsed
// counters restart from the file's current position.
void TfrmReprodutor::saidaInicia()
{
    if (!deck_->hasFile())
        return;
    deck_->run();
    aberta_ = true;
    ticks_ = 0;
    baseFlush_ = posicaoMs();
    ultimaPosicao_ = 0;
    analisador_->reset();
    HiTimer->start();
    imgEstado->setPixmap(CarregaImagemRecurso(QStringLiteral("BM_PLAY"), CorDisplay()));
    imgEstado->show();
    // The host hook receives the display's file label, e.g. "3:SONG.MP3".
    if (amb_.aoTocar)
        amb_.aoTocar(lblArquivo->text());
}

void TfrmReprodutor::saidaPausa()
{
    deck_->pause();
    imgEstado->setPixmap(CarregaImagemRecurso(QStringLiteral("BM_PAUSE"), CorDisplay()));
}

void TfrmReprodutor::saidaRetoma()
{
    deck_->run();
    imgEstado->setPixmap(CarregaImagemRecurso(QStringLiteral("BM_PLAY"), CorDisplay()));
}

void TfrmReprodutor::saidaPara()
{
    deck_->stop();
    aoParar();
}

// Shared end of every stop, whether from the buttons or from the deck's end signal. It resets
// display, meters and counters, then may advance the list.
void TfrmReprodutor::aoParar()
{
    HiTimer->stop();
    aberta_ = false;
    Posicionando = false;
    TempoDecorrido = 0;
    ultimaPosicao_ = 0;
    MostraTempoPlayer();
    Gauge->setProgresso(0);
    imgFim->hide();
    imgEstado->hide();
    analisador_->reset();
    MMLevel1->setNivel(0);
    MMLevel2->setNivel(0);
    MMSpectrum1->setBandas({}, {});
    if (!AvancoAutomatico)
        return;
    // On to the next entry that opens: a vanished file does not halt the list.
    for (int prox = FaixaAtual + 1; prox < ListaPlayer.size(); ++prox) {
        // Each failed entry is passed over, and FaixaAtual is left on the one that finally plays.
        FaixaAtual = prox;
        SelecionaFaixaPlayer(prox);
        if (deck_->hasFile()) {
            saidaInicia();
            return;
        }
    }
    // The list stops at its end, rewound.
    FaixaAtual = 0;
    SelecionaFaixaPlayer(0);
    if (amb_.aoTocar)
        amb_.aoTocar(QString());
}

// Meters update on every 30 ms tick; time and progress update every fifth tick, i.e. about every
// 150 ms, and not during a seek.
void TfrmReprodutor::HiTimerTimer()
{
    analisador_->update();
    MMLevel1->setNivel(analisador_->level(0));
    MMLevel2->setNivel(analisador_->level(1));
    MMSpectrum1->setBandas(analisador_->bands(0), analisador_->bands(1));
    if (++ticks_ % 5 != 0)
        return;
    if (!tocando() || Posicionando)
        return;
    // The output counts from its last start or flush.
    const qint64 pos = posicaoMs() - baseFlush_;
    // Elapsed time grows by the delta since the last count. E.g. baseFlush_ 10000, position 10450,
    // ultimaPosicao_ 300: pos = 450 and 150 ms are added.
    TempoDecorrido += pos - ultimaPosicao_;
    ultimaPosicao_ = pos;
    MostraTempoPlayer();
    const qint64 len = duracaoMs();
    const qint64 agora = posicaoMs();
    // A file shorter than a rounded millisecond has no progress to show.
    Gauge->setProgresso(len > 0 ? int(agora * 100 / len) : 0);
    if (len > 0 && agora >= len)
        imgFim->show();
}

// Example: 125400 ms gives 125 s, shown as "02" and "05". Each label is rewritten only when its
// value changes; a negative time shows as zero.
void TfrmReprodutor::MostraTempoPlayer()
{
    const qint64 s = std::max<qint64>(0, TempoDecorrido) / 1000;
    const int mm = int(s / 60), ss = int(s % 60);
    if (mm != minutosMostrados_) {
        minutosMostrados_ = mm;
        lblMinutos->setText(QStringLiteral("%1").arg(mm, 2, 10, QLatin1Char('0')));
    }
    if (ss != segundosMostrados_) {
        segundosMostrados_ = ss;
        lblSegundos->setText(QStringLiteral("%1").arg(ss, 2, 10, QLatin1Char('0')));
    }
}

// ---------------------------------------------------------------- list and display

void TfrmReprodutor::limpaArquivo()
{
    // Empties the deck and the shown file info; the display still needs AtualizaDisplayPlayer to
    // reflect it.
    deck_->clear();
    info_ = InfoAudio{};
}

// Returns false with the list untouched when the path doesn't map to an existing file. Otherwise
// it replaces the list: an audio file becomes a one-entry list, and anything else is read as an
// M3U list named after its path. Entries keep their original paths and are mapped again on
// selection.
bool TfrmReprodutor::AbreArquivoPlayer(const QString& f)
{
    const QString local = CaminhoLocal(f, mapa_);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return false;
    FaixaAtual = 0;
    ListaPlayer.clear();
    limpaArquivo();
    if (EhAudio(local)) {
        NomeListaPlayer = kSemNome;
        ListaPlayer << f;
    } else {
        NomeListaPlayer = f;
        CarregarListaM3u(local, ListaPlayer, mapa_, this);
    }
    SelecionaFaixaPlayer(0);
    return !ListaPlayer.isEmpty();
}

// Appends without clearing; for a list file the result is whatever CarregarListaM3u reports.
bool TfrmReprodutor::AcrescentaArquivoPlayer(const QString& f)
{
    const QString local = CaminhoLocal(f, mapa_);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return false;
    if (EhAudio(local)) {
        ListaPlayer << f;
        return true;
    }
    return CarregarListaM3u(local, ListaPlayer, mapa_, this);
}

// An index out of range, an unrecognised file or one the deck refuses leaves no file loaded. In
// every case the counters reset and the display is redrawn.
void TfrmReprodutor::SelecionaFaixaPlayer(int i)
{
    limpaArquivo();
    if (i >= 0 && i < ListaPlayer.size()) {
        const QString local = CaminhoLocal(ListaPlayer[i], mapa_);
        const InfoAudio info = LeInfoAudio(local);
        if (info.tipo != TipoAudio::Nenhum) {
            try {
                deck_->setFileName(local);
                info_ = info;
            } catch (const audio::DeckOpenError&) {
                // A file the decoder refuses is shown as no file.
            }
        }
    }
    TempoDecorrido = 0;
    ultimaPosicao_ = 0;
    baseFlush_ = 0;
    AtualizaDisplayPlayer();
}

// With no file, only the file label stays visible and reads "SEM ARQUIVO". The layer label shows
// for MPEG only.
void TfrmReprodutor::AtualizaDisplayPlayer()
{
    const bool tem = info_.tipo != TipoAudio::Nenhum;
    lblMinutos->setVisible(tem);
    lblPontos->setVisible(tem);
    lblSegundos->setVisible(tem);
    lblTaxa->setVisible(tem);
    lblKhz->setVisible(tem);
    lblModo->setVisible(tem);
    lblBits->setVisible(tem);
    lblUnidadeBits->setVisible(tem);
    lblCamada->setVisible(info_.tipo == TipoAudio::Mpeg);
    if (!tem) {
        lblArquivo->setText(QStringLiteral("SEM ARQUIVO"));
        return;
    }
    MostraTempoPlayer();
    // One-based index, then the upper-cased name without folder, e.g. "1:SONG.MP3".
    lblArquivo->setText(QStringLiteral("%1:%2").arg(FaixaAtual + 1).arg(NomeSemPasta(ListaPlayer.value(FaixaAtual)).toUpper()));
    if (info_.tipo == TipoAudio::Wave) {
        const auto& w = info_.wave;
        // Rate in whole kHz, truncated: 44100 shows "44".
        lblTaxa->setText(QString::number(w.sampleRate / 1000));
        lblModo->setText(w.channels == 1 ? QStringLiteral("MONO") : QStringLiteral("STEREO"));
        lblBits->setText(QString::number(w.bitsPerSample));
        lblUnidadeBits->setText(QStringLiteral("Bit"));
    } else {
        const auto& m = info_.mpeg;
        lblTaxa->setText(QString::number(m.sampleRate / 1000));
        // Any layer other than 1 or 2 shows "III".
        lblCamada->setText(m.layer == 1 ? QStringLiteral("I") : m.layer == 2 ? QStringLiteral("II") : QStringLiteral("III"));
        // Stereo and joint stereo show stereo; dual channel and mono show mono.
        lblModo->setText(m.channelMode <= 1 ? QStringLiteral("STEREO") : QStringLiteral("MONO"));
        lblBits->setText(QString::number(m.bitRate));
        lblUnidadeBits->setText(QStringLiteral("KBit/s"));
    }
}

// ---------------------------------------------------------------- buttons

bool TfrmReprodutor::abreDialogo(QDialog& d)
{
    // The hook lets tests answer the dialog; otherwise it runs modally with exec().
    return (amb_.executaDialogo ? amb_.executaDialogo(d) : d.exec()) == QDialog::Accepted;
}

bool TfrmReprodutor::abreDialogoArquivo(QString& escolhido)
{
    escolhido = app::fileDialogs().openFile(
        {app::FileQuestion::Open, QStringLiteral("Abrir Arquivo"), QString(), QString(), kFiltroAudio, QStringLiteral("mp3")},
        this);
    // An empty path means the dialog was cancelled.
    return !escolhido.isEmpty();
}

// With an empty list it first asks for a file. Then it starts the current track if stopped,
// resumes if paused, or restarts if playing. Auto-advance is held off during the restart and set
// afterwards, so later natural ends move through the list.
void TfrmReprodutor::btnPlayClick()
{
    if (ListaPlayer.isEmpty())
        btnOpenClick();
    AvancoAutomatico = false;
    if (!ListaPlayer.isEmpty()) {
        if (!aberta_) {
            SelecionaFaixaPlayer(FaixaAtual);
            saidaInicia();
        } else if (pausado()) {
            saidaRetoma();
        } else {
            saidaPara();
            saidaInicia();
        }
    }
    AvancoAutomatico = true;
}

// Toggles pause; ignored when nothing is open.
void TfrmReprodutor::btnPauseClick()
{
    if (!aberta_)
        return;
    if (pausado())
        saidaRetoma();
    else
        saidaPausa();
}

// Leaves auto-advance off, so this stop stays stopped, and so does a later natural end until Play,
// Previous or Next turns it back on.
void TfrmReprodutor::btnStopClick()
{
    AvancoAutomatico = false;
    if (aberta_)
        saidaPara();
}

void TfrmReprodutor::btnOpenClick()
{
    QString f;
    if (!abreDialogoArquivo(f))
        return;
    // Playback stops before the list is replaced, without advancing the old list.
    AvancoAutomatico = false;
    if (aberta_)
        saidaPara();
    // Warns when the path is not a file or the loaded list came out empty.
    if (!AbreArquivoPlayer(f))
        app::messages().warning(QStringLiteral("Este não é um arquivo de áudio válido"), this);
    AtualizaDisplayPlayer();
}

// Does nothing on the first track. When playing, it stops, selects the new track and starts it;
// otherwise it only selects.
void TfrmReprodutor::btnPrevClick()
{
    AvancoAutomatico = false;
    if (FaixaAtual > 0) {
        --FaixaAtual;
        if (aberta_) {
            saidaPara();
            SelecionaFaixaPlayer(FaixaAtual);
            saidaInicia();
        } else {
            SelecionaFaixaPlayer(FaixaAtual);
        }
    }
    AvancoAutomatico = true;
}

// Mirror of btnPrevClick, doing nothing on the last track.
void TfrmReprodutor::btnNextClick()
{
    AvancoAutomatico = false;
    if (FaixaAtual + 1 < ListaPlayer.size()) {
        ++FaixaAtual;
        if (aberta_) {
            saidaPara();
            SelecionaFaixaPlayer(FaixaAtual);
            saidaInicia();
        } else {
            SelecionaFaixaPlayer(FaixaAtual);
        }
    }
    AvancoAutomatico = true;
}

// Pause, seek, count from there, flush and resume.
void TfrmReprodutor::posiciona(qint64 alvoMs)
{
    // The target is clamped to 0..length. The elapsed display jumps to it, and later counts are
    // measured from it through baseFlush_.
    alvoMs = std::clamp<qint64>(alvoMs, 0, duracaoMs());
    deck_->setCurrentPosition(double(alvoMs) / 1000.0);
    TempoDecorrido = alvoMs;
    baseFlush_ = alvoMs;
    deck_->run();
    imgEstado->setPixmap(CarregaImagemRecurso(QStringLiteral("BM_PLAY"), CorDisplay()));
    ultimaPosicao_ = 0;
    Posicionando = false;
}

// Seeks back by kSalto while playing. For MPEG it steps whole frames. E.g. 1152 samples at 44100
// Hz give a 26.12 ms frame, 5000 / 26 = 192 frames, and from 10000 ms: (382 - 192) frames ≈ 4963
// ms.
void TfrmReprodutor::btnSkipLClick()
{
    if (!tocando())
        return;
    Posicionando = true;
    deck_->pause();
    const qint64 pos = posicaoMs();
    qint64 alvo = pos - kSalto;
    if (info_.tipo == TipoAudio::Mpeg && info_.mpeg.sampleRate > 0) {
        const double quadroMs = info_.mpeg.samplesPerFrame * 1000.0 / info_.mpeg.sampleRate;
        const qint64 passos = kSalto / std::max<qint64>(1, qint64(quadroMs));
        alvo = qint64((qint64(pos / quadroMs) - passos) * quadroMs);
    }
    // Within the first seconds the file starts again from its beginning.
    posiciona(std::max<qint64>(0, alvo));
}

// Seeks forward by kSalto, counting whole frames for MPEG as in btnSkipLClick. When less than that
// remains it stops instead, and aoParar then moves on if auto-advance is set.
void TfrmReprodutor::btnSkipRClick()
{
    if (!tocando())
        return;
    const qint64 pos = posicaoMs(), len = duracaoMs();
    qint64 alvo = pos + kSalto;
    bool poucoResta = len - pos < kSalto;
    if (info_.tipo == TipoAudio::Mpeg && info_.mpeg.sampleRate > 0) {
        const double quadroMs = info_.mpeg.samplesPerFrame * 1000.0 / info_.mpeg.sampleRate;
        const qint64 passos = kSalto / std::max<qint64>(1, qint64(quadroMs));
        poucoResta = qint64((len - pos) / quadroMs) < passos;
        alvo = qint64((qint64(pos / quadroMs) + passos) * quadroMs);
    }
    if (poucoResta) {
        saidaPara();
        return;
    }
    Posicionando = true;
    deck_->pause();
    posiciona(alvo);
}

// Maps the click's x inside the bar's borders linearly onto 0..length. A click at or past the end
// stops, which may advance the list. If the bar has no inner width, the target is the length
// itself.
void TfrmReprodutor::GaugeMouseDown(int x)
{
    if (!aberta_)
        return;
    Posicionando = true;
    deck_->pause();
    const qint64 len = duracaoMs();
    const int largura = Gauge->width() - 2 * TBarraPosicao::kBorda - 1;
    const qint64 alvo = largura > 0 ? qint64(x - TBarraPosicao::kBorda) * len / largura : len;
    if (alvo >= len) {
        saidaPara();
        return;
    }
    posiciona(std::max<qint64>(0, alvo));
}

// Volumes run 0..65535 and map linearly to gains 0..1 per channel.
void TfrmReprodutor::setVolumeDispositivo(quint16 esquerdo, quint16 direito)
{
    volume_[0] = esquerdo;
    volume_[1] = direito;
    saida_->mixer().setChannelGains(esquerdo / 65535.0f, direito / 65535.0f);
}

// Steps both channels by the same amount, clamped. E.g. 65535 + 5000 stays 65535, and 3000 - 5000
// becomes 0. Ignored while nothing is open.
void TfrmReprodutor::mudaVolume(int passo)
{
    if (!aberta_)
        return;
    auto novo = [&](quint16 v) { return quint16(std::clamp(int(v) + passo, 0, 65535)); };
    setVolumeDispositivo(novo(volume_[0]), novo(volume_[1]));
}

// Previous and Next need at least two entries. Preferences are allowed only while stopped, because
// they reopen the output.
void TfrmReprodutor::AtualizaMenu()
{
    Anterior1->setEnabled(ListaPlayer.size() > 1);
    Proxima1->setEnabled(ListaPlayer.size() > 1);
    Preferences1->setEnabled(!aberta_);
    Play1->setText(aberta_ ? QStringLiteral("&Restart") : QStringLiteral("&Play"));
    Pause1->setEnabled(aberta_);
    Stop1->setEnabled(aberta_);
    Pause1->setText(pausado() ? QStringLiteral("&UnPause") : QStringLiteral("&Pause"));
}

void TfrmReprodutor::btnMenuClick()
{
    AtualizaMenu();
    PopupMenu->popup(btnMenu->mapToGlobal(QPoint(0, btnMenu->height())));
}

// Offers the output settings only while stopped. The byte rate passed in is that of the decoded
// stream: a WAVE's own byte rate, or 16-bit PCM for MPEG, e.g. 44100 × 2 × 2 = 176400.
void TfrmReprodutor::PreferencesClick()
{
    if (aberta_)
        return;
    int bps = 0;
    if (info_.tipo == TipoAudio::Wave)
        bps = info_.wave.byteRate;
    else if (info_.tipo == TipoAudio::Mpeg)
        bps = info_.mpeg.sampleRate * info_.mpeg.channels * 2;
    TPreferencesForm f(Preferencias, amb_.nomesDispositivos(), bps, this);
    if (!abreDialogo(f))
        return;
    const PreferenciasSaida nova = f.resultado();
    // Unchanged settings leave the output alone.
    if (nova == Preferencias)
        return;
    Preferencias = nova;
    // The output takes the new device and buffers at once; the file stays selected.
    const int faixa = FaixaAtual;
    abreSaida();
    SelecionaFaixaPlayer(faixa);
}

// Without an injected shuffle, one generator seeded from the clock's milliseconds is shared
// through a pointer, so every copy of the function draws from the same sequence.
void TfrmReprodutor::btnPlayListClick()
{
    std::function<int(int)> sorteio = amb_.sorteio;
    if (!sorteio) {
        auto gerador = std::make_shared<QRandomGenerator>(quint32(amb_.relogio->now().toMSecsSinceEpoch()));
        sorteio = [gerador](int n) { return n > 0 ? int(gerador->bounded(n)) : 0; };
    }
    TPlaylistEditor editor(ListaPlayer, NomeListaPlayer, mapa_, *amb_.relogio, sorteio, this);
    // A cancelled editor leaves the list and playback as they were.
    if (!abreDialogo(editor))
        return;
    AvancoAutomatico = false;
    const bool tocava = aberta_;
    if (aberta_)
        saidaPara();
    // The edited list replaces the current one from its first entry, and playback restarts there
    // if something was playing.
    ListaPlayer = editor.ListaEditor;
    NomeListaPlayer = editor.NomeLista;
    FaixaAtual = 0;
    SelecionaFaixaPlayer(0);
    if (tocava)
        saidaInicia();
}

// Opens the start argument and plays it; an empty argument does nothing, and one that fails shows
// an error naming it.
void TfrmReprodutor::AbreArgumento(const QString& arg)
{
    if (arg.isEmpty())
        return;
    if (AbreArquivoPlayer(arg))
        btnPlayClick();
    else
        app::messages().error(arg + kNaoEhAudio, this);
}

// Replaces the list with the dropped files in order. Each file that fails reports its own error
// while the rest are still added, and playback starts if anything was added.
void TfrmReprodutor::ArquivosSoltos(const QStringList& arquivos)
{
    if (arquivos.isEmpty())
        return;
    AvancoAutomatico = false;
    if (aberta_)
        saidaPara();
    ListaPlayer.clear();
    for (const QString& f : arquivos)
        if (!AcrescentaArquivoPlayer(f))
            app::messages().error(f + kNaoEhAudio, this);
    FaixaAtual = 0;
    SelecionaFaixaPlayer(0);
    if (!ListaPlayer.isEmpty())
        btnPlayClick();
}

// ---------------------------------------------------------------- window events

void TfrmReprodutor::showEvent(QShowEvent* e)
{
    // The argument is opened on the first show only, so later shows don't reload it.
    QWidget::showEvent(e);
    if (!argumentoUsado_) {
        argumentoUsado_ = true;
        AbreArgumento(argumento_);
    }
}

// Stops without advancing, releases the file and saves the settings before accepting the close.
void TfrmReprodutor::closeEvent(QCloseEvent* e)
{
    AvancoAutomatico = false;
    if (aberta_)
        saidaPara();
    limpaArquivo();
    GravarPreferenciasPlayer();
    e->accept();
}

void TfrmReprodutor::dragEnterEvent(QDragEnterEvent* e)
{
    // Any drag carrying URLs is accepted; non-local ones are filtered out on drop.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TfrmReprodutor::dropEvent(QDropEvent* e)
{
    QStringList arquivos;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile())
            arquivos << u.toLocalFile();
    // The drop is accepted even when no local file remains; ArquivosSoltos then does nothing.
    e->acceptProposedAction();
    ArquivosSoltos(arquivos);
}

} // namespace tavro::avulso
