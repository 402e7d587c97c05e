/*
 * Plays listener requests: the day's requests are read into Q_Ouvintes, polled every 10 s, and a
 * 500 ms blink runs while any row is there. One deck plays a request's dedication and then its
 * song, or the song alone, keeping a copy of the request it loaded. Each follower tick updates the
 * counter, logs the song once and marks the request played. A fade reaching silence stops the deck
 * and, when "Mixar" asked for it, starts the request under the cursor. State is published in
 * `estado`, and each change emits EstadoMudou.
 */
#include "player/engine/U_Ouvintes.h"

#include "shared/U_Funcoes.h"

#include <QFile>
#include <cmath>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;

namespace {
// The fade of this deck: -100 every 100 ms, so 50 steps down to -5000.
constexpr int kTempoFadeOuvinte = 5000;
// The request's key: it restores the list cursor after a reload and names the row that MarcaTocado
// updates.
const QString kCodigo = QStringLiteral("PED_CODIGO");
} // namespace

TOuvintes::TOuvintes(TDM1& dm, TEstadoNoAr& noAr, TRegistro& registro, tavro::clock::Clock& relogio,
                     tavro::audio::Output* saida, MediaPaths caminhos, QObject* parent)
    : QObject(parent), Deck(QStringLiteral("AM_Ouvintes"), saida, relogio), Fade(relogio),
      TimerBuscaPedido(relogio.createTimer(this)), TimerAcionaOuvintes(relogio.createTimer(this)), dm_(dm),
      noAr_(noAr), registro_(registro), caminhos_(std::move(caminhos))
{
    // The poll reads the day's requests every 10 s; the blink flips its phase every 500 ms.
    TimerBuscaPedido->setInterval(10000);
    TimerAcionaOuvintes->setInterval(500);
    connect(TimerBuscaPedido, &tavro::clock::Timer::timeout, this, &TOuvintes::TimerBuscaPedidoTimer);
    connect(TimerAcionaOuvintes, &tavro::clock::Timer::timeout, this, &TOuvintes::TimerAcionaOuvintesTimer);
    Deck.AoAbrir = [this] { AM_OuvintesOpenComplete(); };
    Deck.AoSeguir = [this] { TimerOuvintesTimer(); };
    // The fade acts on the deck only while it holds a file. Its end goes to fimDoFade, which stops
    // whichever side is playing.
    Fade.Alvo = [this]() -> tavro::audio::Deck* { return Deck.deck.hasFile() ? &Deck.deck : nullptr; };
    Fade.TempoFade = []() -> std::optional<int> { return kTempoFadeOuvinte; };
    Fade.AoChegarAoFim = [this](tavro::audio::Deck&) { fimDoFade(); };
}

void TOuvintes::mudou() { emit EstadoMudou(); }

// ---------------------------------------------------------------- the list and the blink

void TOuvintes::Ativa()
{
    ativo_ = true;
    TimerBuscaPedido->start();
    // Polls at once, so the list and the blink do not wait the first 10 s.
    TimerBuscaPedidoTimer();
}

void TOuvintes::Abre()
{
    // While the list is open, the poll and the blink stop and the list is read once. Fecha
    // restarts the poll only after Ativa has run.
    TimerBuscaPedido->stop();
    TimerAcionaOuvintes->stop();
    estado.Piscando = false;
    estado.Fase = 0;
    AtualizaPedidos();
    mudou();
}

void TOuvintes::Fecha()
{
    if (ativo_)
        TimerBuscaPedido->start();
    mudou();
}

void TOuvintes::AtualizaPedidos(bool manterCursor)
{
    Dataset& q = dm_.Q_Ouvintes;
    // With `manterCursor`, the current request's code is kept (0 on an empty or closed list) and
    // found again after the reopen. Example: the cursor on request 42 stays there if 42 is still
    // listed, else it moves to the first row.
    const int antes = manterCursor && q.isActive() && !q.isEmpty() ? q.asInteger(kCodigo) : 0;
    const QDate hoje = dm_.now().date();
    q.close();
    // The range covers the whole date of the data module's clock, from 00:00:00 to 23:59:59.
    q.setParam(QStringLiteral("DataInicio"), QDateTime(hoje, QTime(0, 0, 0)));
    q.setParam(QStringLiteral("DataFim"), QDateTime(hoje, QTime(23, 59, 59)));
    try {
        q.open();
    } catch (const std::exception& e) {
        // The polling goes on; the list stays closed until the database answers again.
        GravaErroLog(QStringLiteral("Pedidos do Ouvinte"), QStringLiteral("Locutor"), QString::fromUtf8(e.what()),
                     QStringLiteral("Atualiza pedidos"), QStringLiteral("EDatabaseError"));
        return;
    }
    if (antes != 0 && !q.locate(kCodigo, antes))
        q.first();
}

void TOuvintes::TimerBuscaPedidoTimer()
{
    AtualizaPedidos();
    const Dataset& q = dm_.Q_Ouvintes;
    if (!q.isActive() || q.isEmpty()) {
        TimerAcionaOuvintes->stop();
        estado.Piscando = false;
        estado.Fase = 0;
    } else if (!TimerAcionaOuvintes->isActive()) {
        TimerAcionaOuvintes->start();
        estado.Piscando = true;
    }
    mudou();
}

void TOuvintes::TimerAcionaOuvintesTimer()
{
    // The phase alternates 0, 1, 0 on each 500 ms tick.
    estado.Fase = estado.Fase == 0 ? 1 : 0;
    mudou();
}

std::optional<PedidoOuvinte> TOuvintes::PedidoAtual() const
{
    const Dataset& q = dm_.Q_Ouvintes;
    // Returns empty on a closed or empty list. The song and dedication paths are set only when
    // those files exist on disk at this call.
    if (!q.isActive() || q.isEmpty())
        return std::nullopt;
    PedidoOuvinte p;
    p.codigo = q.asInteger(kCodigo);
    p.musCodigo = q.asInteger(QStringLiteral("MUS_CODIGO"));
    p.nome = q.asString(QStringLiteral("MUS_NOME"));
    p.interprete = q.asString(QStringLiteral("MUS_INTERPRETE"));
    p.compositor = q.asString(QStringLiteral("MUS_COMPOSITOR"));
    const auto musica = caminhos_.song(q.asString(QStringLiteral("MUS_DRIVE")).trimmed(),
                                       q.asString(QStringLiteral("MUS_DISPOSITIVO")).trimmed(),
                                       q.asString(QStringLiteral("MUS_EXTENSAO")).trimmed());
    if (musica && QFile::exists(musica->path))
        p.arquivoMusica = musica->path;
    const auto oferece = caminhos_.request(QString::number(p.codigo));
    if (oferece && QFile::exists(oferece->path))
        p.arquivoOferecimento = oferece->path;
    return p;
}

void TOuvintes::MarcaTocado(int pedido)
{
    // Code 0 means no request is on the deck, so nothing is written. A database error is only
    // logged.
    if (pedido == 0)
        return;
    try {
        dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_PEDIDOS SET PED_TOCOU = 'S' WHERE PED_CODIGO = :C"),
                           {{QStringLiteral("C"), pedido}});
    } catch (const std::exception& e) {
        GravaErroLog(QStringLiteral("Pedidos do Ouvinte"), QStringLiteral("Locutor"), QString::fromUtf8(e.what()),
                     QStringLiteral("Marca pedido"), QStringLiteral("EDatabaseError"));
    }
}

void TOuvintes::BExcluirClick()
{
    // Takes the current request out by marking it played, not by deleting its row.
    if (const auto p = PedidoAtual())
        MarcaTocado(p->codigo);
    mudou();
}

void TOuvintes::BAtualizarClick()
{
    AtualizaPedidos();
    mudou();
}

// ---------------------------------------------------------------- the deck

void TOuvintes::tocaMusica(const PedidoOuvinte& p)
{
    estado.GradeHabilitada = true;
    emit FocaGrade();
    // Without a song file, the grid is only enabled and focused. The fade is stopped first so a
    // fade in progress cannot end and stop the new item. An open failure leaves every flag as it
    // was.
    if (!p.arquivoMusica)
        return;
    Fade.Para();
    try {
        Deck.deck.setVolume(0);
        Deck.Carrega(*p.arquivoMusica);
    } catch (const DeckOpenError&) {
        return;
    }
    // A song that takes the deck from a dedication ends it: nothing of the dedication is left to finish.
    estado.TocandoOferecimento = false;
    estado.BPlayOfereceHabilitado = true;
    // The loaded request is copied, so the open handler and the end of a dedication use it even
    // after the list cursor moves.
    noDeck_ = p;
    estado.BPlayHabilitado = false;
    mudou();
}

void TOuvintes::BPlayClick()
{
    if (const auto p = PedidoAtual())
        tocaMusica(*p);
    else {
        estado.GradeHabilitada = true;
        emit FocaGrade();
    }
}

void TOuvintes::BPlayOfereceClick()
{
    emit FocaGrade();
    const auto p = PedidoAtual();
    if (!p || !p->arquivoOferecimento)
        return;
    Fade.Para();
    try {
        Deck.deck.setVolume(0);
        Deck.Carrega(*p->arquivoOferecimento);
    } catch (const DeckOpenError&) {
        return;
    }
    noDeck_ = *p;
    estado.BPlayOfereceHabilitado = false;
    estado.TocandoOferecimento = true;
    estado.GradeHabilitada = false;
    mudou();
}

void TOuvintes::AM_OuvintesOpenComplete()
{
    // A new airing: not logged yet, gauge at 0. The request's code is kept for marking it played.
    estado.MusicaRegistrada = false;
    estado.MusicaNome = noDeck_.nome;
    estado.MusicaInterprete = noDeck_.interprete;
    estado.MusicaCompositor = noDeck_.compositor;
    estado.MusicaCodigo = noDeck_.musCodigo;
    estado.ProgressOuvinte = 0;
    Deck.Seguidor->start();
    noAr_.MensagemStatus = QStringLiteral("\"Executando ") + noDeck_.nome + QStringLiteral(" - ") + noDeck_.interprete + u'"';
    estado.PedidoTocando = noDeck_.codigo;
    mudou();
}

// Logged once per airing, at 70 % or more of the song (a seek past it or a short file too).
void TOuvintes::registraSeDevido(bool fimDoArquivo)
{
    // Dedications are never logged, nor a song already logged or not playing.
    if (estado.TocandoOferecimento || estado.MusicaRegistrada || !tocando())
        return;
    if (estado.ProgressOuvinte < kPorcentagemRegistro && !fimDoArquivo)
        return;
    registro_.RegistraTocada(estado.MusicaCodigo, estado.MusicaNome, estado.MusicaInterprete, estado.MusicaCompositor);
    estado.MusicaRegistrada = true;
    MarcaTocado(estado.PedidoTocando);
}

void TOuvintes::TimerOuvintesTimer()
{
    Deck::State s = Deck.deck.state();
    noAr_.AnimaNoAr();
    const Contador c = CalculaContador(Deck.deck.selectionEnd(), Deck.deck.currentPosition(), estado.ContadorDecorrido);
    estado.ProgressOuvinte = c.progresso;
    estado.MEOuvinte = c.texto;
    // While the slider is dragged, the tick leaves its position and hint alone.
    if (!estado.ArrastandoProgresso) {
        estado.TBProgressOuvinte = c.progresso;
        estado.DicaProgresso = QString::number(c.progresso) + u'%';
    }
    // The end is reached when position and duration round to the same second, or the deck has
    // stopped. Example: 183.4 s against 183.2 s both round to 183.
    const bool fim = std::llround(Deck.deck.currentPosition()) == std::llround(Deck.deck.duration())
                     || s == Deck::Stopped;
    // The check runs before the end is settled, so a song that ends below the threshold is still
    // logged then.
    registraSeDevido(fim);
    if (!fim) {
        mudou();
        return;
    }
    Deck.Seguidor->stop();
    estado.ProgressOuvinte = 0;
    estado.TBProgressOuvinte = 0;
    estado.MEOuvinte = QStringLiteral("00:00");
    noAr_.AvisoVisivel = false;
    noAr_.MensagemStatus = kEsperandoComando;
    noAr_.ParaAnimacaoNoAr();
    // The dedication's file is deleted and the same request's song follows. The song's path is
    // tested again, since it may have gone since the request was read.
    if (estado.TocandoOferecimento) {
        // The dedication of the request it was started for goes, and that request's song follows.
        estado.TocandoOferecimento = false;
        estado.BPlayOfereceHabilitado = true;
        const PedidoOuvinte p = noDeck_;
        if (p.arquivoOferecimento)
            QFile::remove(*p.arquivoOferecimento);
        PedidoOuvinte seguinte = p;
        seguinte.arquivoOferecimento.reset();
        if (seguinte.arquivoMusica && !QFile::exists(*seguinte.arquivoMusica))
            seguinte.arquivoMusica.reset();
        tocaMusica(seguinte);
    } else {
        // After a song, the list is read again and the play button is enabled.
        AtualizaPedidos();
        estado.BPlayHabilitado = true;
    }
    mudou();
}

void TOuvintes::paraDeck(bool oferecimento)
{
    emit FocaGrade();
    // A disabled play button on that side means that side was started and is still running.
    const bool rodando = oferecimento ? !estado.BPlayOfereceHabilitado : !estado.BPlayHabilitado;
    if (rodando) {
        if (Deck.deck.hasFile())
            Deck.deck.stop();
        (oferecimento ? estado.BPlayOfereceHabilitado : estado.BPlayHabilitado) = true;
        Deck.Seguidor->stop();
        noAr_.ParaAnimacaoNoAr();
        estado.MEOuvinte = QStringLiteral("00:00");
        // The gauge too: a stopped song's percentage would read as a song still on air.
        estado.ProgressOuvinte = 0;
        estado.TBProgressOuvinte = 0;
        noAr_.MostraAviso(QStringLiteral("\"Stop\""), true, true);
        noAr_.MensagemStatus = kEsperandoComando;
    }
    if (oferecimento) {
        estado.TocandoOferecimento = false;
        estado.GradeHabilitada = true;
    }
    // Whether or not anything ran, the deck is silenced and the fade dropped.
    if (Deck.deck.hasFile())
        Deck.deck.setVolume(0);
    Fade.Para();
    if (!oferecimento)
        AtualizaPedidos();
    mudou();
}

// The announcer's stop also drops a song that a running "Mixar" was to start.
void TOuvintes::BStopClick()
{
    estado.TocarPedidoAposFade = false;
    paraDeck(false);
}

void TOuvintes::BStopOfereceClick()
{
    estado.TocarPedidoAposFade = false;
    paraDeck(true);
}

void TOuvintes::BFadeClick()
{
    emit FocaGrade();
    if (!estado.BPlayHabilitado)
        Fade.Inicia();
    mudou();
}

void TOuvintes::BFadeOfereceClick()
{
    emit FocaGrade();
    if (!estado.BPlayOfereceHabilitado)
        Fade.Inicia();
    mudou();
}

void TOuvintes::fimDoFade()
{
    // Stops whichever side is on air, by the dedication flag.
    paraDeck(estado.TocandoOferecimento);
    if (Deck.deck.hasFile())
        Deck.deck.setVolume(0);
    Fade.Para();
    // The request "Mixar" asked for is taken from the list cursor now.
    if (estado.TocarPedidoAposFade) {
        estado.TocarPedidoAposFade = false;
        BPlayClick();
    }
    mudou();
}

void TOuvintes::SBMixaAreaClick()
{
    const bool musica = !estado.BPlayHabilitado && tocando() && !estado.TocandoOferecimento;
    const bool oferecimento = estado.TocandoOferecimento && tocando();
    // Nothing plays on this deck: the current request starts at once, with no fade.
    if (!musica && !oferecimento) {
        // Nothing on this deck: the next request is the current one, at once.
        BPlayClick();
        return;
    }
    // Only a song that plays and is not logged yet is logged here: never twice, never a dedication.
    if (musica && !estado.MusicaRegistrada) {
        registro_.RegistraTocada(estado.MusicaCodigo, estado.MusicaNome, estado.MusicaInterprete,
                                 estado.MusicaCompositor);
        estado.MusicaRegistrada = true;
    }
    // The list is read again without keeping the cursor, so it stands on its first row. That row
    // is the request the fade's end will play.
    MarcaTocado(estado.PedidoTocando);
    AtualizaPedidos(false);
    estado.TocarPedidoAposFade = true;
    // A fade already running is not restarted, and its end still plays the request.
    if (!Fade.Ativo())
        Fade.Inicia();
    mudou();
}

// ---------------------------------------------------------------- counter and slider

void TOuvintes::PMaisMenosClick()
{
    // Switches the counter between elapsed time and time left.
    estado.ContadorDecorrido = !estado.ContadorDecorrido;
    mudou();
}

void TOuvintes::TBProgressOuvinteTrack()
{
    estado.ArrastandoProgresso = true;
}

void TOuvintes::TBProgressOuvinteTrackEnd(int posicao)
{
    // The slider is in percent of the selection end. Example: 50 on a 200 s selection seeks to 100
    // s. Without a deck playing, only the slider and its hint move.
    if (tocando())
        Deck.deck.setCurrentPosition(posicao * Deck.deck.selectionEnd() / 100.0);
    estado.TBProgressOuvinte = posicao;
    estado.DicaProgresso = QString::number(posicao) + u'%';
    estado.ArrastandoProgresso = false;
    emit FocaGrade();
    mudou();
}
