#include "player/engine/U_Botoneira.h"

#include "player/engine/UDM1.h"
#include "shared/U_Tocar.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

using tavro::audio::Deck;

namespace {
constexpr int kUnidade = 16384; // the gain stage at unity
} // namespace

LayoutBotoneira CalculaLayout(int largura, int tamanho)
{
    LayoutBotoneira l;
    const int util = std::max(0, largura - 21);
    l.porLinha = tamanho > 0 ? std::max(1, util / tamanho) : 1;
    l.lado = util / l.porLinha;
    l.larguraLegenda = l.lado / 9;
    return l;
}

QRect RetanguloBotao(int i, int porLinha, int lado)
{
    const int n = std::max(1, porLinha);
    return QRect((i % n) * lado, (i / n) * lado, lado, lado);
}

QRect RetanguloGauge(const QRect& botao)
{
    return QRect(botao.left() + 4, botao.top() + botao.height() - 17, botao.width() - 8, 13);
}

ArquivosHoraCerta BuscaArquivosHoraCerta(const MediaPaths& caminhos, const QString& voz, const QString& hh,
                                         const QString& mm)
{
    const auto primeiro = [&](const QString& base) -> std::optional<MediaPath> {
        for (const char* ext : {".wav", ".mp3"}) {
            const auto p = caminhos.timeCall(voz, base + QLatin1String(ext));
            if (p && QFileInfo(p->path).isFile())
                return p;
        }
        return std::nullopt;
    };
    ArquivosHoraCerta a;
    a.combinado = primeiro(QStringLiteral("H") + hh + QStringLiteral("M") + mm);
    if (!a.combinado) {
        a.hora = primeiro(QStringLiteral("H") + hh);
        a.minuto = primeiro(QStringLiteral("M") + mm);
    }
    return a;
}

// The chain of a playing button. `deck` plays the file (or the hour part, or the combined
// time call); `minuto` waits armed on the hour part's last frame. A time call without files
// holds its deck empty and silent until it is clicked.
struct TBotoneira::Voz {
    std::unique_ptr<Deck> deck;
    std::unique_ptr<Deck> minuto;
    bool horaCerta = false;
};

TBotoneira::TBotoneira(TDM1& dm, tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos,
                       tavro::fs::PathMap mapa, QObject* parent)
    : QObject(parent), dm_(dm), relogio_(relogio), saida_(saida), caminhos_(std::move(caminhos)), mapa_(std::move(mapa)),
      fader_(relogio, 500, 30)
{
    connect(&fader_, &tavro::audio::StageFader::faded, this, [this](Deck* deck) {
        const int i = IndiceDoDeck(deck);
        if (i >= 0)
            Libera(i);
    });
}

TBotoneira::~TBotoneira()
{
    vozes_.clear();
    descartados_.clear();
    reserva_.reset();
}

void TBotoneira::Limpa()
{
    ParaTodos();
    descartados_.clear();
    reserva_.reset();
    botoes_.clear();
    vozes_.clear();
    perfil_ = 0;
    tamanho_ = 0;
    emit EstadoMudou();
}

void TBotoneira::Carrega(int perfil)
{
    Limpa();
    auto& db = dm_.DB_Corvel;
    if (!db.isOpen())
        return;
    QSqlQuery p = db.exec(QStringLiteral("SELECT PBO_TAMANHO FROM TB_PERFILBOTOES WHERE PBO_CODIGO = :P"),
                          {{QStringLiteral("P"), perfil}});
    if (p.next()) {
        perfil_ = perfil;
        tamanho_ = p.value(0).toInt();
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT B.BT_CODIGO, B.BT_DESCRICAO, B.BT_TIPO, B.VIN_CODIGO, B.BT_ARQUIVO, B.BT_LOOP, "
                           "B.BT_ATALHO, B.BT_ARQUIVOICONE, B.BT_INDEXICONE, V.VIN_CODIGO, V.VIN_NOME, "
                           "V.VIN_DISPOSITIVO, V.VIN_EXTENSAO FROM TB_BOTONEIRA B LEFT JOIN TB_VINHETAS V "
                           "ON V.VIN_CODIGO = B.VIN_CODIGO WHERE B.PBO_CODIGO = :P ORDER BY B.BT_CODIGO"),
            {{QStringLiteral("P"), perfil}});
        while (q.next()) {
            BotaoCarrinho b;
            b.codigo = q.value(0).toInt();
            b.descricao = q.value(1).toString();
            b.tipo = q.value(2).toString();
            b.vinheta = q.value(3).toInt();
            b.arquivo = q.value(4).toString();
            b.loop = q.value(5).toString() == QLatin1String("S");
            b.atalho = q.value(6).toString();
            b.arquivoIcone = q.value(7).toString();
            b.indiceIcone = q.value(8).toInt();
            if (b.tipo == QLatin1String("E"))
                b.fonte = b.arquivo;
            else if (!q.value(9).isNull()) {
                if (q.value(10).toString() == kHoraCertaBotao)
                    b.fonte = kHoraCertaBotao;
                else
                    b.fonte = QStringLiteral("C:\\Comercial\\") + q.value(11).toString().trimmed() + u'.'
                              + q.value(12).toString().trimmed();
            }
            botoes_ << b;
        }
    }
    vozes_.resize(botoes_.size());
    PreparaReserva();
    emit EstadoMudou();
}

std::optional<QString> TBotoneira::CaminhoLocal(const BotaoCarrinho& b) const
{
    if (b.fonte.isEmpty() || b.fonte == kHoraCertaBotao)
        return std::nullopt;
    // Only a Windows path under a mapped root: a stored "..", a bare Linux path or an unknown
    // drive never reaches the file system.
    return mapa_.toLinux(b.fonte);
}

std::unique_ptr<Deck> TBotoneira::NovoDeck(int i, const char* papel)
{
    auto d = std::make_unique<Deck>(QStringLiteral("Botao%1%2").arg(i + 1).arg(QLatin1String(papel)), saida_);
    d->setAutoStart(false);
    d->setStageGain(kUnidade);
    Deck* bruto = d.get();
    connect(bruto, &Deck::ended, this, [this, bruto](quint64 carga) {
        if (carga != bruto->loadId())
            return;
        const int j = IndiceDoDeck(bruto);
        if (j >= 0)
            FimBotao(j, bruto);
    });
    // A file opened on the deck's decode thread that turns out unreadable: nothing sounds and
    // the button lets its chain go.
    connect(bruto, &Deck::openFailed, this, [this, bruto](quint64 carga, const QString&) {
        if (carga != bruto->loadId())
            return;
        const int j = IndiceDoDeck(bruto);
        if (j >= 0)
            Libera(j);
    });
    return d;
}

void TBotoneira::ClicaBotao(int i)
{
    if (i < 0 || i >= botoes_.size())
        return;
    if (Tocando(i))
        FadeBotao(i);
    else
        TocaBotao(i);
}

// A chain for button i; nullptr when the output has no room for another.
std::unique_ptr<TBotoneira::Voz> TBotoneira::NovaVoz(int i)
{
    auto v = std::make_unique<Voz>();
    if (reserva_) {
        v->deck = std::move(reserva_);
    } else {
        for (int tentativa = 0; !v->deck; ++tentativa) {
            try {
                v->deck = NovoDeck(i, "");
            } catch (const tavro::audio::DeckOpenError&) {
                // A full output: the chains released and not yet gone make room first.
                if (tentativa > 0 || descartados_.empty())
                    return nullptr;
                descartados_.clear();
            }
        }
    }
    Arruma();
    return v;
}

// After the handler has returned: the released decks go, and a chain stands ready for the next
// start (making a deck starts its decode thread, which a key press should not wait for).
void TBotoneira::Arruma()
{
    if (arrumacaoPendente_)
        return;
    arrumacaoPendente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            arrumacaoPendente_ = false;
            descartados_.clear();
            PreparaReserva();
        },
        Qt::QueuedConnection);
}

void TBotoneira::PreparaReserva()
{
    if (reserva_ || !saida_ || botoes_.isEmpty())
        return;
    try {
        reserva_ = NovoDeck(-1, "Reserva");
    } catch (const tavro::audio::DeckOpenError&) {
        // The output is full: the next start makes its own chain, or is refused.
    }
}

bool TBotoneira::TocaBotao(int i)
{
    if (i < 0 || i >= botoes_.size() || Tocando(i))
        return false;
    const BotaoCarrinho& b = botoes_[i];
    if (b.fonte == kHoraCertaBotao)
        return TocaHoraBotao(i);
    const std::optional<QString> caminho = CaminhoLocal(b);
    if (!caminho || !QFileInfo(*caminho).isFile())
        return false; // a missing file does nothing at all
    auto v = NovaVoz(i);
    if (!v)
        return false;
    // The key press only hands the file over: the deck's decode thread opens it and the button
    // sounds from its first frame when the data is there (an unreadable file releases it).
    v->deck->loadAndPlay(*caminho);
    BotaoAtual = i;
    vozes_[i] = std::move(v);
    emit BotaoMudou(i);
    emit EstadoMudou();
    return true;
}

bool TBotoneira::TocaHoraBotao(int i)
{
    if (i < 0 || i >= botoes_.size() || Tocando(i))
        return false;
    auto v = NovaVoz(i);
    if (!v)
        return false;
    BotaoAtual = i;
    v->horaCerta = true;
    vozes_[i] = std::move(v);
    TocaHora(i, *vozes_[i]);
    emit BotaoMudou(i);
    emit EstadoMudou();
    return true;
}

void TBotoneira::TocaHora(int i, Voz& v)
{
    // Hour and minute are taken once, when the call starts: a call begun at 09:59:59 says
    // nine and fifty-nine, however late its hour part ends.
    const QString agora = relogio_.now().toString(QStringLiteral("HH:mm:ss"));
    const ArquivosHoraCerta a = BuscaArquivosHoraCerta(caminhos_, QStringLiteral("Todos"), agora.left(2), agora.mid(3, 2));
    if (a.combinado) {
        tavro::shared::AbreETocaAudio(a.combinado->path, *v.deck);
        return;
    }
    if (!a.hora)
        return; // nothing sounds; the button holds its chain until it is clicked
    if (!tavro::shared::AbreETocaAudio(a.hora->path, *v.deck))
        return;
    if (!a.minuto)
        return;
    try {
        v.minuto = NovoDeck(i, "Minuto");
        v.minuto->setFileName(a.minuto->path);
        v.minuto->armStartAt(*v.deck, v.deck->lengthFrames());
    } catch (const tavro::audio::DeckOpenError&) {
        v.minuto.reset(); // the hour part alone
    }
}

void TBotoneira::FimBotao(int i, Deck* deck)
{
    Voz* v = vozes_[i].get();
    if (!v)
        return;
    const BotaoCarrinho& b = botoes_[i];
    // The hour part ended: its minute part (armed on this frame) goes on.
    if (deck == v->deck.get() && v->minuto && v->minuto->hasFile())
        return;
    if (b.loop && !v->horaCerta && !fader_.isFading(deck)) {
        // Loaded again: the file plays once more from its start, as a new load of the deck.
        const QString arquivo = deck->fileName();
        if (tavro::shared::AbreETocaAudio(arquivo, *deck))
            return;
    }
    Libera(i);
}

void TBotoneira::FadeBotao(int i)
{
    Voz* v = (i >= 0 && i < int(vozes_.size())) ? vozes_[i].get() : nullptr;
    if (!v)
        return;
    BotaoAtual = i;
    fader_.fade(v->deck.get());
    if (v->minuto)
        fader_.fade(v->minuto.get());
    emit EstadoMudou();
}

void TBotoneira::Libera(int i)
{
    if (i < 0 || i >= int(vozes_.size()) || !vozes_[i])
        return;
    std::unique_ptr<Voz> v = std::move(vozes_[i]);
    // The decks are stopped now and destroyed at the next start or build: this may run inside
    // a deck's own notice, where the deck must not go.
    for (auto* d : {&v->deck, &v->minuto})
        if (*d) {
            fader_.cancel(d->get());
            (*d)->stop();
            (*d)->disconnect(this);
            descartados_.push_back(std::move(*d));
        }
    v.reset();
    Arruma();
    emit BotaoMudou(i);
    emit EstadoMudou();
}

void TBotoneira::ParaTodos()
{
    for (int i = 0; i < int(vozes_.size()); ++i)
        if (vozes_[i])
            Libera(i);
}

bool TBotoneira::Tocando(int i) const
{
    return i >= 0 && i < int(vozes_.size()) && vozes_[i] != nullptr;
}

bool TBotoneira::Fading(int i) const
{
    return Tocando(i) && fader_.isFading(vozes_[i]->deck.get());
}

Deck* TBotoneira::DeckDoBotao(int i) const
{
    if (!Tocando(i))
        return nullptr;
    Voz* v = vozes_[i].get();
    if (v->minuto && v->minuto->state() == Deck::Running)
        return v->minuto.get();
    return v->deck.get();
}

int TBotoneira::Progresso(int i) const
{
    const Deck* d = DeckDoBotao(i);
    if (!d || !d->hasFile())
        return 0;
    const qint64 total = d->lengthFrames();
    if (total <= 0)
        return 0;
    return int(std::clamp<qint64>(d->positionFrames() * 100 / total, 0, 100));
}

int TBotoneira::Soando() const
{
    return int(std::count_if(vozes_.begin(), vozes_.end(), [](const auto& v) { return v != nullptr; }));
}

int TBotoneira::IndiceDoDeck(const Deck* deck) const
{
    for (int i = 0; i < int(vozes_.size()); ++i)
        if (vozes_[i] && (vozes_[i]->deck.get() == deck || vozes_[i]->minuto.get() == deck))
            return i;
    return -1;
}

void TBotoneira::ExcluiPerfil(int perfil)
{
    auto& db = dm_.DB_Corvel;
    tavro::db::Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM TB_BOTONEIRA WHERE PBO_CODIGO = :P"), {{QStringLiteral("P"), perfil}});
    db.exec(QStringLiteral("DELETE FROM TB_PERFILBOTOES WHERE PBO_CODIGO = :P"), {{QStringLiteral("P"), perfil}});
    t.commit();
}
