#include "player/engine/U_Decks.h"

#include <QFile>
#include <cmath>
#include <stdexcept>
#include <string>

const QString kLinhaPausa = QStringLiteral("= = = = = = = = PAUSA = = = = = = = =");
const QString kLinhaHoraCerta = QStringLiteral("HORA CERTA");
const QString kEsperandoComando = QString(14, u' ') + QStringLiteral("Esperando Comando...") + QString(13, u' ');

QString NomeVinhetaAtual(const tavro::db::Dataset& v)
{
    return v.isActive() && !v.isEmpty() ? v.asString(QStringLiteral("VIN_NOME")) : QString();
}

std::optional<QString> ArquivoVinhetaAtual(const tavro::db::Dataset& v, const MediaPaths& caminhos)
{
    if (!v.isActive() || v.isEmpty())
        return std::nullopt;
    const std::optional<MediaPath> p =
        caminhos.commercial(v.asString(QStringLiteral("VIN_DISPOSITIVO")), v.asString(QStringLiteral("VIN_EXTENSAO")));
    if (p && QFile::exists(p->path))
        return p->path;
    return std::nullopt;
}


#include <QMetaObject>
#include <cmath>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;

namespace {
int campo(const tavro::db::Dataset& cfg, const char* nome, int padrao)
{
    const QString f = QLatin1String(nome);
    if (!cfg.isActive() || cfg.isEmpty() || !cfg.hasField(f) || cfg.isNull(f))
        return padrao;
    return cfg.asInteger(f);
}
} // namespace

ConfigMixagem ConfigMixagem::Le(const tavro::db::Dataset& cfg)
{
    ConfigMixagem c;
    c.MixComerciais = campo(cfg, "CFG_MIXCOMERCIAIS", c.MixComerciais);
    c.MixMusicas = campo(cfg, "CFG_MIXMUSICAS", c.MixMusicas);
    c.MixVinhetas = campo(cfg, "CFG_MIXVINHETAS", c.MixVinhetas);
    c.FadeComercial = campo(cfg, "CFG_FADECOMERCIAL", c.FadeComercial);
    c.FadeMusica = campo(cfg, "CFG_FADEMUSICA", c.FadeMusica);
    c.FadeVinheta = campo(cfg, "CFG_FADEVINHETA", c.FadeVinheta);
    return c;
}

double TempoMixagemDe(const ConfigMixagem& cfg, QChar lista, const QString& tipo)
{
    int ms = cfg.MixComerciais;
    if (lista == u'C')
        ms = tipo == u"M" ? cfg.MixMusicas : tipo == u"V" ? cfg.MixVinhetas : cfg.MixComerciais;
    else if (lista == u'A')
        ms = tipo == u"V" ? cfg.MixVinhetas : cfg.MixMusicas;
    else
        ms = cfg.MixVinhetas;
    return ms / 1000.0;
}

int PassoFade(int fadeMs, int intervaloMs)
{
    if (fadeMs <= 0 || intervaloMs <= 0)
        return 0;
    const double s = std::nearbyint(5000.0 / (double(fadeMs) / double(intervaloMs)));
    return s < 1.0 ? 1 : int(s);
}

// ---------------------------------------------------------------- deck with follower

TDeckSeguido::TDeckSeguido(const QString& nome, tavro::audio::Output* saida, tavro::clock::Clock& relogio,
                           QObject* parent)
    : QObject(parent), deck(nome, saida), Seguidor(relogio.createTimer(this))
{
    Seguidor->setInterval(kIntervaloSeguidor);
    connect(&deck, &Deck::openComplete, this, &TDeckSeguido::aberto);
    connect(Seguidor, &tavro::clock::Timer::timeout, this, [this] {
        if (AoSeguir)
            AoSeguir();
    });
}

void TDeckSeguido::Carrega(const QString& caminho)
{
    semAbertura_ = 0;
    deck.setFileName(caminho);
}

void TDeckSeguido::CarregaSemAbertura(const QString& caminho)
{
    deck.setFileName(caminho);
    semAbertura_ = deck.loadId();
}

void TDeckSeguido::PostaAbertura()
{
    const quint64 id = deck.loadId();
    semAbertura_ = 0;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            if (id == deck.loadId() && deck.hasFile())
                abre(id);
        },
        Qt::QueuedConnection);
}

void TDeckSeguido::aberto(quint64 id)
{
    // A replaced file's open and an item armed ahead (its handler waits for the hand-over)
    // are not the open of the item on air.
    if (id != deck.loadId() || id == semAbertura_ || !deck.hasFile())
        return;
    abre(id);
}

void TDeckSeguido::abre(quint64 id)
{
    // An item armed ahead and adopted before the deck's own open event was delivered (the tick
    // that armed it handed over at once: the audio ran past the mix point while the file was
    // being opened) has two opens queued, the deck's and the adoption's: its open handler, which
    // logs what aired, runs for the first of them only.
    if (id == aberta_)
        return;
    aberta_ = id;
    if (AoAbrir)
        AoAbrir();
}

// ---------------------------------------------------------------- pair

TParDecks::TParDecks(const QString& nome1, const QString& nome2, tavro::audio::Output* saida,
                     tavro::clock::Clock& relogio, QObject* parent)
    : QObject(parent), d1_(nome1, saida, relogio, this), d2_(nome2, saida, relogio, this)
{
    connect(&d1_.deck, &Deck::started, this, [this](quint64 id) { iniciou(1, id); });
    connect(&d2_.deck, &Deck::started, this, [this](quint64 id) { iniciou(2, id); });
}

// In frames, so that a mix point on the tick grid is met on that tick and not one later.
static qint64 quadroMix(const Deck& d, double mix)
{
    return d.lengthFrames() - qint64(std::llround(mix * d.sampleRate()));
}

bool TParDecks::PassouMix(int i, double mix) const
{
    const Deck& d = (*this)[i].deck;
    return d.positionFrames() >= quadroMix(d, mix);
}

bool TParDecks::UltimoTickAntes(int i, double mix) const
{
    const Deck& d = (*this)[i].deck;
    const qint64 ponto = quadroMix(d, mix);
    const qint64 pos = d.positionFrames();
    return pos < ponto && pos + qint64(d.sampleRate()) * kIntervaloSeguidor / 1000 >= ponto;
}

bool TParDecks::Arma(int i, const QString& caminho, int codigo, const QString& tipo, double mix)
{
    // The other deck of the pair, armed on this one's mix frame.
    return ArmaSobre((*this)[i].deck, mix, Outro(i), caminho, codigo, tipo);
}

TDeckSeguido& TParDecks::invalido(int i)
{
    throw std::out_of_range("TParDecks: deck " + std::to_string(i) + " (only 1 and 2)");
}

bool TParDecks::ArmaSobre(Deck& fonte, double mix, int o, const QString& caminho, int codigo, const QString& tipo)
{
    CancelaArme();
    TDeckSeguido& prox = (*this)[o];
    if (prox.deck.state() == Deck::Running || !fonte.hasFile() || fonte.isProbe() || prox.deck.isProbe())
        return false;
    const qint64 quadro = quadroMix(fonte, mix);
    if (quadro <= fonte.positionFrames())
        return false;
    prox.deck.armStartAt(fonte, quadro);
    try {
        prox.CarregaSemAbertura(caminho);
    } catch (const DeckOpenError&) {
        prox.deck.cancelArm();
        return false;
    }
    prox.Codigo = codigo;
    prox.Tipo = tipo;
    armado_ = o;
    armadoLoad_ = prox.deck.loadId();
    armadoCaminho_ = caminho;
    armadoCodigo_ = codigo;
    return true;
}

void TParDecks::CancelaArme()
{
    if (!armado_)
        return;
    TDeckSeguido& d = (*this)[armado_];
    armado_ = 0;
    if (d.deck.loadId() == armadoLoad_) {
        d.deck.cancelArm();
        d.deck.stop();
        d.deck.clear();
        d.Codigo = 0;
        d.Tipo.clear();
    }
    armadoLoad_ = 0;
}

bool TParDecks::Adota(int o, const QString& caminho, int codigo)
{
    if (armado_ != o)
        return false;
    TDeckSeguido& d = (*this)[o];
    if (d.deck.loadId() != armadoLoad_ || armadoCaminho_ != caminho || armadoCodigo_ != codigo) {
        CancelaArme();
        return false;
    }
    armado_ = 0;
    armadoLoad_ = 0;
    if (d.deck.isArmed())
        d.deck.run(); // called before its frame (the announcer mixed early): it starts now
    d.PostaAbertura();
    return true;
}

void TParDecks::iniciou(int o, quint64 id)
{
    if (armado_ != o || id != armadoLoad_)
        return;
    if (AoIniciarArmado)
        AoIniciarArmado(o);
}

// ---------------------------------------------------------------- fade

TFadeDeck::TFadeDeck(tavro::clock::Clock& relogio, QObject* parent) : QObject(parent), Timer(relogio.createTimer(this))
{
    Timer->setInterval(kIntervaloSeguidor);
    connect(Timer, &tavro::clock::Timer::timeout, this, &TFadeDeck::tick);
}

void TFadeDeck::Inicia()
{
    alvo_ = nullptr;
    primeira_ = true;
    Timer->start();
    // The first ramp is planned once the events of the moment (the open of the next item,
    // which decides the fade time) have run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!Ativo() || !primeira_ || !Alvo)
                return;
            primeira_ = false;
            Deck* d = Alvo();
            if (!d)
                return;
            alvo_ = d;
            volume_ = d->volume();
            const std::optional<int> f = TempoFade ? TempoFade() : std::nullopt;
            if (f)
                rampa(*d, PassoFade(*f));
        },
        Qt::QueuedConnection);
}

void TFadeDeck::Para()
{
    Timer->stop();
    primeira_ = false;
    alvo_ = nullptr;
}

void TFadeDeck::rampa(Deck& d, int passo)
{
    // Towards the next corner point, reached on the next tick.
    if (passo > 0 && d.state() == Deck::Running)
        d.rampVolume(volume_ - passo, kIntervaloSeguidor);
}

void TFadeDeck::tick()
{
    primeira_ = false;
    Deck* d = Alvo ? Alvo() : nullptr;
    if (!d)
        return;
    if (d != alvo_) {
        alvo_ = d;
        volume_ = d->volume();
    }
    auto fim = [&] {
        if (AoChegarAoFim) {
            AoChegarAoFim(*d);
        } else {
            d->setVolume(0);
            d->stop();
        }
    };
    if (volume_ <= -5000) {
        volume_ = 0;
        Timer->stop();
        alvo_ = nullptr;
        fim();
        return;
    }
    const std::optional<int> f = TempoFade ? TempoFade() : std::nullopt;
    if (!f) {
        // An item that is not faded: silenced at once, on every tick.
        volume_ = 0;
        d->setVolume(0);
        d->stop();
        return;
    }
    const int passo = PassoFade(*f);
    if (passo == 0) {
        volume_ = 0;
        Timer->stop();
        alvo_ = nullptr;
        fim();
        return;
    }
    volume_ -= passo;
    if (d->state() == Deck::Running)
        rampa(*d, passo);
    else
        d->setVolume(volume_);
}

// ---------------------------------------------------------------- loop

TLoopDecks::TLoopDecks(const QString& nome1, const QString& nome2, tavro::audio::Output* saida,
                       tavro::clock::Clock& relogio, std::function<ConfigMixagem()> config, QObject* parent)
    : QObject(parent), Par(nome1, nome2, saida, relogio, this), config_(std::move(config))
{
    for (int i : {1, 2}) {
        Par[i].AoAbrir = [this, i] {
            ++inicios_;
            Par[i].Seguidor->start();
        };
        Par[i].AoSeguir = [this, i] { segue(i); };
    }
    Par.AoIniciarArmado = [this](int o) { passa(TParDecks::Outro(o)); };
}

bool TLoopDecks::Tocando() const
{
    return Par[1].deck.state() == Deck::Running || Par[2].deck.state() == Deck::Running;
}

void TLoopDecks::Toca(const QString& caminho, bool loop)
{
    Para();
    Loop = loop;
    arquivo_ = caminho;
    inicios_ = 0;
    Par[1].deck.setVolume(0);
    Par[1].Carrega(caminho);
}

void TLoopDecks::Para()
{
    Par.CancelaArme();
    Loop = false;
    for (int i : {1, 2}) {
        Par[i].Seguidor->stop();
        if (Par[i].deck.hasFile())
            Par[i].deck.stop();
    }
}

void TLoopDecks::segue(int i)
{
    const double mix = TempoMixagemDe(config_ ? config_() : ConfigMixagem{}, u'V', QString());
    if (Loop && !Par.DeckArmado() && Par.UltimoTickAntes(i, mix))
        Par.Arma(i, arquivo_, 0, QString(), mix);
    if (Par.PassouMix(i, mix))
        passa(i);
}

// The file on deck i reached its mix point (or the armed repeat started).
void TLoopDecks::passa(int i)
{
    if (!Par[i].Seguidor->isActive())
        return;
    Par[i].Seguidor->stop();
    if (!Loop) {
        Par.CancelaArme();
        if (AoTerminar)
            AoTerminar();
        return;
    }
    const int o = TParDecks::Outro(i);
    if (Par.Adota(o, arquivo_, 0))
        return;
    try {
        Par[o].Carrega(arquivo_);
    } catch (const DeckOpenError&) {
        Loop = false; // the file went away: the loop ends with this pass
    }
}

namespace {

// Whole seconds, halves to even (as the counters have always rounded).
qint64 arredonda(double segundos)
{
    return static_cast<qint64>(std::nearbyint(segundos));
}

QString mmss(qint64 segundos)
{
    return QString::number(segundos / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
           + QString::number(segundos % 60).rightJustified(2, QLatin1Char('0'));
}

} // namespace

Contador CalculaContador(double selectionEnd, double currentPosition, bool decorrido)
{
    // No file, an empty one or a length not known yet: nothing to count (and no division by 0).
    if (!std::isfinite(selectionEnd) || selectionEnd <= 0)
        return {QStringLiteral("00:00"), 0};
    const qint64 total = arredonda(selectionEnd);
    if (total <= 0)
        return {QStringLiteral("00:00"), 0};
    const qint64 posicao = std::isfinite(currentPosition) && currentPosition > 0 ? arredonda(currentPosition) : 0;
    const qint64 restante = std::max<qint64>(0, total - posicao);
    const double p = 100.0 - static_cast<double>(restante) * 100.0 / static_cast<double>(total);
    Contador c;
    c.progresso = std::clamp(static_cast<int>(p), 0, 100);
    c.texto = mmss(decorrido ? posicao : restante);
    return c;
}

