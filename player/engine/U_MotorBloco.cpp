#include "player/engine/U_MotorBloco.h"

#include "platform/text/Cp1252.h"
#include "shared/U_Funcoes.h"

#include <QFile>

#include <utility>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;
using tavro::text::Duration;

namespace {
const QString kTela = QStringLiteral("Tavro Play (Locução)");
const QString kUsuario = QStringLiteral("Locutor");
const QString kFimDoBloco = QString(14, u' ') + QStringLiteral("\"Fim do Bloco\"") + QString(14, u' ');
const QString kEsperando = QString(14, u' ') + QStringLiteral("Esperando Comando...") + QString(13, u' ');
const QString kPlay = QStringLiteral("\"Play\"");
const QString kPausa = QStringLiteral("\"Pausa\"");
const QString kComplemento = QStringLiteral("\"Pausa! Ler Complemento de Texto...\"");
constexpr qint64 kDia = 24 * 60 * 60;

std::optional<QString> existente(const std::optional<MediaPath>& p)
{
    if (p && QFile::exists(p->path))
        return p->path;
    return std::nullopt;
}

bool ehAudio(const QString& tipo)
{
    return tipo == u"C" || tipo == u"V";
}
} // namespace

TMotorBloco::TMotorBloco(TDM1& dm, TEstadoNoAr& noAr, QString pastaPrograma, TRegistro& registro,
                         tavro::clock::Clock& relogio, tavro::audio::Output* saida, MediaPaths caminhos, QObject* parent)
    : QObject(parent), Comercial(QStringLiteral("AM_Comercial1"), QStringLiteral("AM_Comercial2"), saida, relogio),
      MixaComercial(relogio), LoopComercial(QStringLiteral("AM_LoopComercial"), saida, relogio), TimerRabicho1(relogio.createTimer(this)), TimerRabicho2(relogio.createTimer(this)), dm_(dm),
      noAr_(noAr), pasta_(std::move(pastaPrograma)),
      bloco_(dm.DB_Corvel, QStringLiteral("Q_BlocoNoAr")), registro_(registro), relogio_(relogio), caminhos_(std::move(caminhos))
{
    for (int k : {1, 2}) {
        Comercial[k].AoAbrir = [this, k] { AM_ComercialOpenComplete(k); };
        Comercial[k].AoSeguir = [this, k] { TimerComercialTimer(k); };
    }
    // The next item armed on its frame started: the hand-over is due now. The first item armed
    // over the music list's mix point: the list hands over.
    Comercial.AoIniciarArmado = [this](int o) {
        if (o == 1 && noAr_.BlocoArmadoSobreArea) {
            emit BlocoArmadoIniciou();
            return;
        }
        const int d = TParDecks::Outro(o);
        if (Comercial[d].Seguidor->isActive())
            ProximoComercial(d);
    };
    MixaComercial.Alvo = [this]() -> Deck* {
        const int k = estado.DeckComercialFade;
        return k == 1 || k == 2 ? &Comercial[k].deck : nullptr;
    };
    MixaComercial.TempoFade = [this]() -> std::optional<int> {
        const ConfigMixagem c = Mixagem();
        const QString& t = estado.TipoItemBloco;
        if (t == u"M")
            return c.FadeMusica;
        if (t == u"C")
            return c.FadeComercial;
        if (t == u"V")
            return c.FadeVinheta;
        return std::nullopt;
    };
    // The block on air, in a list of the engine's own: the announcer's list keeps its cursor.
    bloco_.setUpdateTable(QStringLiteral("TB_COMERCIAL"), {QStringLiteral("COM_CODIGO")});
    bloco_.setCachedUpdates(true);
    bloco_.setGeneratorField(QStringLiteral("COM_CODIGO"), QStringLiteral("GEN_COMERCIAL"));
    LoopComercial.AoAbrir = [this] { AM_LoopComercialOpenComplete(); };
    LoopComercial.AoSeguir = [this] { TimerLoopComercialTimer(); };
    TimerRabicho1->setInterval(10);
    TimerRabicho2->setInterval(10);
    connect(TimerRabicho1, &tavro::clock::Timer::timeout, this, &TMotorBloco::timerRabicho1);
    connect(TimerRabicho2, &tavro::clock::Timer::timeout, this, &TMotorBloco::timerRabicho2);
}

TMotorBloco::~TMotorBloco() = default;

// ---------------------------------------------------------------- small helpers

QString TMotorBloco::cfg(const char* campo) const
{
    const Dataset& c = dm_.TB_Configuracao;
    const QString f = QLatin1String(campo);
    return c.isActive() && !c.isEmpty() && c.hasField(f) ? c.asString(f) : QString();
}

int TMotorBloco::cfgInt(const char* campo, int padrao) const
{
    const Dataset& c = dm_.TB_Configuracao;
    const QString f = QLatin1String(campo);
    return c.isActive() && !c.isEmpty() && c.hasField(f) && !c.isNull(f) ? c.asInteger(f) : padrao;
}

ConfigMixagem TMotorBloco::Mixagem() const { return ConfigMixagem::Le(dm_.TB_Configuracao); }

void TMotorBloco::CalculaMixagem(const QString& lista)
{
    const QChar l = lista.isEmpty() ? QChar(u'C') : lista.at(0);
    estado.TempoMixagem = TempoMixagemDe(Mixagem(), l, l == u'A' ? estado.TipoItemArea : estado.TipoItemComercial);
}

void TMotorBloco::mudou() { emit EstadoMudou(); }

void TMotorBloco::mostraMensagem(const QString& texto, bool temporaria) { noAr_.MostraAviso(texto, temporaria); }

void TMotorBloco::nadaASerExecutado()
{
    mostraMensagem(QStringLiteral("Nada a ser executado..."), true);
    emit RepintaGrade();
}

void TMotorBloco::animaNoAr() { noAr_.AnimaNoAr(); }

void TMotorBloco::paraAnimacaoNoAr() { noAr_.ParaAnimacaoNoAr(); }

void TMotorBloco::zeraContador()
{
    estado.ProgressComercial = 0;
    if (estado.MEComercial != u"00:00") {
        estado.MEComercial = QStringLiteral("00:00");
        MEComercialChange();
    }
}

void TMotorBloco::mostraTotal()
{
    qint64 s = noAr_.TempoTotalBloco.seconds() % kDia;
    if (s < 0)
        s += kDia;
    noAr_.EdTempoTotal = Duration::fromSeconds(s).toHhMmSs();
}

void TMotorBloco::MEComercialChange()
{
    const QString& ed = noAr_.EdTempoTotal;
    if (noAr_.BlocoOcioso || ed.isEmpty() || ed == u"00:00:00")
        return;
    noAr_.TempoTotalBloco -= Duration::fromSeconds(1);
    mostraTotal();
}

bool TMotorBloco::carregaDaLista()
{
    const Dataset& lista = dm_.Q_Comercial;
    bloco_.close();
    if (!lista.isActive() || lista.sql().isEmpty())
        return false;
    try {
        bloco_.setSql(lista.sql());
        bloco_.clearParams();
        const QVariantMap p = lista.params();
        for (auto i = p.cbegin(); i != p.cend(); ++i)
            bloco_.setParam(i.key(), i.value());
        bloco_.open();
        bloco_.first();
    } catch (const std::exception& e) {
        GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("IniciaBloco"),
                     QStringLiteral("Banco de dados"));
        bloco_.close();
        return false;
    }
    return true;
}

bool TMotorBloco::listaVazia() const { return !dm_.Q_Comercial.isActive() || dm_.Q_Comercial.isEmpty(); }

bool TMotorBloco::temLinhas() const { return bloco_.isActive() && !bloco_.isEmpty(); }

QString TMotorBloco::campoLinha(const char* campo) const
{
    return temLinhas() ? bloco_.asString(QLatin1String(campo)) : QString();
}

int TMotorBloco::codigoLinha() const
{
    return temLinhas() ? bloco_.asInteger(QStringLiteral("COM_CODIGO")) : 0;
}

void TMotorBloco::excluiLinha(int codigo)
{
    registro_.ExcluiItemTocado(codigo);
    releBloco(QStringLiteral("ExcluiItemTocado"));
    for (int& c : codigoNoAr_)
        if (c == codigo)
            c = 0;
}

void TMotorBloco::excluiPrimeira()
{
    if (!temLinhas())
        return;
    bloco_.first();
    excluiLinha(codigoLinha());
}

void TMotorBloco::descartaLinha()
{
    if (!temLinhas())
        return;
    const QString tipo = campoLinha("COM_TIPO");
    const QString codigo = campoLinha("COM_DISPOSITIVO");
    const QString extensao = campoLinha("COM_EXTENSAO");
    std::optional<MediaPath> p;
    if (tipo == u"T")
        p = caminhos_.text(codigo);
    else if (tipo == u"M")
        p = caminhos_.song(campoLinha("COM_DRIVE"), codigo, extensao);
    else
        p = caminhos_.commercial(codigo, extensao);
    const QString arquivo = p ? p->path : codigo + u'.' + extensao;
    // A paid spot that did not air must be traceable afterwards.
    GravaErroLog(kTela, kUsuario,
                 QStringLiteral("Item não executado no bloco %1: código %2, arquivo %3")
                     .arg(campoLinha("COM_BREAK"), codigo, arquivo),
                 QStringLiteral("Bloco ") + campoLinha("COM_BREAK"), QStringLiteral("Arquivo ausente ou ilegível"));
    excluiLinha(codigoLinha());
}

void TMotorBloco::descartaPrimeira()
{
    if (!temLinhas())
        return;
    bloco_.first();
    descartaLinha();
}

bool TMotorBloco::primeiraEh(QStringView tipo)
{
    if (!temLinhas())
        return false;
    bloco_.first();
    return campoLinha("COM_TIPO") == tipo;
}

bool TMotorBloco::areaAutomatica() const
{
    // The window of automatic operation asks for the music list, and the list has rows.
    const Dataset& j = dm_.Q_ProgAuto;
    const Dataset& a = dm_.Q_Area;
    return j.isActive() && !j.isEmpty() && j.asString(QStringLiteral("PRA_PLAYAREA")) == QLatin1String("S")
           && a.isActive() && !a.isEmpty();
}

bool TMotorBloco::horaCerta() const { return campoLinha("COM_CLIENTE") == u"HORA CERTA"; }

std::optional<QString> TMotorBloco::arquivoAudio() const
{
    if (!temLinhas())
        return std::nullopt;
    const QString disp = campoLinha("COM_DISPOSITIVO");
    const QString ext = campoLinha("COM_EXTENSAO");
    if (campoLinha("COM_TIPO") == u"M")
        return existente(caminhos_.song(campoLinha("COM_DRIVE"), disp, ext));
    return existente(caminhos_.commercial(disp, ext));
}

std::optional<QString> TMotorBloco::arquivoTexto(const QString& codigo) const
{
    return existente(caminhos_.text(codigo));
}

void TMotorBloco::registraMusica()
{
    if (estado.TipoItemBloco == u"M" && gaugeDoItem_ && estado.ProgressComercial >= 70 && !estado.MusicaRegistrada) {
        registro_.RegistraTocada(estado.BlocoMusicaCodigo, estado.BlocoMusicaNome, estado.BlocoMusicaInterprete,
                                 estado.BlocoMusicaCompositor);
        estado.MusicaRegistrada = true; // once per airing, whichever path logs it
    }
}

void TMotorBloco::paraVinhetas() { emit SBStopVinhetasClick(); }

void TMotorBloco::MudaEstadoBloco(ModoBloco estadoBloco)
{
    // The block's own time call or jingle plays between two items: another cross asked for now
    // comes when it ends (the same one asked again is the one playing).
    if (emCruzamento_ && (estadoBloco == ModoBloco::HoraCerta || estadoBloco == ModoBloco::Vinheta)) {
        if (estadoBloco != noAr_.EstadoBloco)
            cruzaDepoisDoCruzamento_ = estadoBloco;
        return;
    }
    if (noAr_.EstadoBloco == ModoBloco::Texto || complementoNaTela()) {
        // The announcer reads: the key that ends the reading carries the cross (under a live
        // text no item plays, so there is no advance to carry it; a complement holds the block
        // after its spot).
        if (estadoBloco == ModoBloco::HoraCerta || estadoBloco == ModoBloco::Vinheta) {
            cruzaDepoisDaLeitura_ = estadoBloco;
            return;
        }
        cruzaDepoisDaLeitura_ = ModoBloco::Corrente;
    }
    if (estadoBloco != noAr_.EstadoBloco)
        Comercial.CancelaArme();
    noAr_.EstadoBloco = estadoBloco;
}

void TMotorBloco::ModoOperacaoMudou()
{
    if (noAr_.BlocoOcioso || !SemOperador(dm_, noAr_) || !omiteTextos())
        return;
    if (noAr_.EstadoBloco == ModoBloco::Texto)
        encerraTexto(false);
    else if (complementoAberto())
        teclaPausa();
    mudou();
}

bool TMotorBloco::textosOmitidos() const { return SemOperador(dm_, noAr_); }

bool TMotorBloco::omiteTextos()
{
    const QString nome = nomeBlocoNoAr_.isEmpty() ? campoLinha("COM_BREAK") : nomeBlocoNoAr_;
    if (nome.isEmpty() || !bloco_.isActive())
        return false;
    const QVariant data = bloco_.param(QStringLiteral("data"));
    try {
        TBlocos::PreparaItensBloco(bloco_, nome, data, FiltroTextos::SemTextos);
        bloco_.open();
        bloco_.first();
        Dataset& lista = dm_.Q_Comercial;
        if (lista.isActive() && noAr_.BlocoCarregado == nome) {
            TBlocos::PreparaItensBloco(lista, nome, data, FiltroTextos::SemTextos);
            lista.open();
            lista.first();
        }
    } catch (const std::exception& e) {
        GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("OmiteTextos"),
                     QStringLiteral("Banco de dados"));
        return false;
    }
    emit RepintaGrade();
    return true;
}

void TMotorBloco::LinhasAlteradas()
{
    Comercial.CancelaArme();
    // The block on air read again: its first row stays the item on air or the next one due.
    releBloco(QStringLiteral("LinhasAlteradas"));
}

void TMotorBloco::releBloco(const QString& rotina)
{
    try {
        if (bloco_.isActive()) {
            bloco_.refresh();
            bloco_.first();
        }
    } catch (const std::exception& e) {
        GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), rotina, QStringLiteral("Banco de dados"));
    }
}

void TMotorBloco::AlternaPainelBloco()
{
    estado.PFundoComercialVisivel = !estado.PFundoComercialVisivel;
    mudou();
}

void TMotorBloco::MostraDecorrido(bool decorrido)
{
    estado.ContadorDecorrido = decorrido;
    mudou();
}

// ---------------------------------------------------------------- decks

// Puts an item on a block deck. A fade on that deck ends first: the new item is never faded.
TMotorBloco::Carga TMotorBloco::carregaDeck(int k, const QString& caminho)
{
    TDeckSeguido& d = Comercial[k];
    const int codigo = codigoLinha();
    const QString tipo = campoLinha("COM_TIPO");
    if (MixaComercial.Ativo() && estado.DeckComercialFade == k) {
        MixaComercial.Para();
        d.deck.setVolume(0);
        if (!Comercial.DeckArmado())
            d.deck.stop();
    }
    if (Comercial.Adota(k, caminho, codigo)) {
        codigoNoAr_[k] = codigo;
        blocosVazios_ = 0;
        return Carga::Ok;
    }
    Comercial.CancelaArme();
    d.deck.setVolume(0);
    try {
        d.Carrega(caminho);
    } catch (const DeckOpenError&) {
        // Nothing of it aired: the caller skips the row as if its file were missing.
        d.Codigo = 0;
        d.Tipo.clear();
        return Carga::Falhou;
    }
    d.Codigo = codigo;
    d.Tipo = tipo;
    codigoNoAr_[k] = codigo;
    blocosVazios_ = 0;
    return Carga::Ok;
}

bool TMotorBloco::entrega(int para, int de, const QString& caminho)
{
    if (carregaDeck(para, caminho) == Carga::Falhou)
        return false;
    Comercial[de].Seguidor->stop();
    paraAnimacaoNoAr();
    return true;
}

void TMotorBloco::AM_ComercialOpenComplete(int k)
{
    gaugeDoItem_ = false; // the gauge still shows the item before until this one's first tick
    TDeckSeguido& d = Comercial[k];
    Dataset& q = bloco_;
    d.deck.setVolume(0);
    const bool linha = temLinhas() && d.Codigo != 0
                       && (codigoLinha() == d.Codigo || q.locate(QStringLiteral("COM_CODIGO"), d.Codigo));
    const QString tipo = linha ? campoLinha("COM_TIPO") : d.Tipo;
    estado.TipoItemBloco = tipo;
    const bool web = cfg("CFG_WEB") == u"S";
    if (tipo != u"M" && tipo != u"V") {
        if (linha && cfg("CFG_GRAVARIRRADIACAO") == u"S")
            registro_.RegistraIrradiacao(bloco_);
        if (web)
            emit AtualizaWeb(QString(), QString(), QString(), QString());
    }
    if (tipo == u"M") {
        estado.MusicaRegistrada = false;
        const QString interprete = campoLinha("COM_INTERPRETE");
        estado.BlocoMusicaNome = QString(campoLinha("COM_CLIENTE")).remove(QStringLiteral(" - ") + interprete);
        estado.BlocoMusicaInterprete = interprete;
        estado.BlocoMusicaCompositor = campoLinha("COM_COMPOSITOR");
        estado.BlocoMusicaCodigo = linha ? q.asInteger(QStringLiteral("MUS_CODIGO")) : 0;
        if (web && linha) {
            // The next song of the block, read without moving the cursor.
            q.fetchAll();
            const int atual = q.recNo();
            const int n = q.fetchedCount();
            if (atual + 1 < n) {
                const int cTipo = q.fieldIndex(QStringLiteral("COM_TIPO"));
                const int cCli = q.fieldIndex(QStringLiteral("COM_CLIENTE"));
                const int cInt = q.fieldIndex(QStringLiteral("COM_INTERPRETE"));
                QString proxInterprete, proxTitulo;
                for (int r = atual + 1; r < n; ++r) {
                    if (q.valueAt(r, cTipo).toString() == u"M") {
                        proxInterprete = q.valueAt(r, cInt).toString();
                        proxTitulo = q.valueAt(r, cCli).toString().remove(QStringLiteral(" - ") + proxInterprete);
                        break;
                    }
                }
                emit AtualizaWeb(estado.BlocoMusicaNome, estado.BlocoMusicaInterprete, proxInterprete, proxTitulo);
            }
        }
    }
    if (linha) {
        const Duration mais = registro_.GravaDuracao(d.deck.selectionEnd(), q, QStringLiteral("COM_TEMPO"),
                                                     noAr_.EdTempoTotal, -1, true);
        if (mais.seconds() != 0) {
            noAr_.TempoTotalBloco += mais;
            mostraTotal();
        }
    }
    d.Seguidor->start();
    estado.TipoItemComercial = estado.TipoItemBloco;
    noAr_.AvisoVisivel = false;
    if (linha && (tipo == u"C" || tipo == u"V" || tipo == u"M" || tipo == u"T"))
        noAr_.MensagemStatus = QStringLiteral("\"Executando ") + campoLinha("COM_CLIENTE") + u'"';
    mudou();
}

void TMotorBloco::TimerComercialTimer(int k)
{
    Deck& d = Comercial[k].deck;
    animaNoAr();
    const Contador c = CalculaContador(d.selectionEnd(), d.currentPosition(), estado.ContadorDecorrido);
    estado.ProgressComercial = c.progresso;
    gaugeDoItem_ = true;
    if (c.texto != estado.MEComercial) {
        estado.MEComercial = c.texto;
        MEComercialChange();
    }
    if (fimPorSatelite_) {
        // The end cue fades the item out: nothing after it starts. The item ended before the
        // fade did: nothing of the block sounds, so the block ends now rather than stand silent.
        if (Comercial[1].deck.state() != Deck::Running && Comercial[2].deck.state() != Deck::Running)
            emit FimSateliteSemSom();
        mudou();
        return;
    }
    estado.ItemBlocoDescartado = false;
    CalculaMixagem(QStringLiteral("C"));
    Dataset& q = bloco_;
    if (temLinhas() && q.recNo() == 0 && campoLinha("COM_TIPO") == u"T" && textosOmitidos())
        omiteTextos(); // the advance that met it goes on with the row after it
    if (temLinhas() && q.recNo() == 0) {
        if (campoLinha("COM_TIPO") == u"T") {
            if (arquivoTexto(campoLinha("COM_DISPOSITIVO")))
                iniciaTextoVivo(k);
            else
                descartaLinha();
            mudou();
            return;
        }
        const QString tipo = campoLinha("COM_TIPO");
        if ((ehAudio(tipo) || tipo == u"R") && !horaCerta() && !arquivoAudio()) {
            descartaLinha();
            estado.ItemBlocoDescartado = true;
        }
        if (temLinhas() && campoLinha("COM_TIPO") == u"M" && !arquivoAudio()) {
            descartaLinha();
            mudou();
            return;
        }
    }
    if (noAr_.EstadoBloco == ModoBloco::Corrente && !estado.SBLoopComercialFoco && !Comercial.DeckArmado()
        && Comercial.UltimoTickAntes(k, estado.TempoMixagem))
        planeja(k);
    // An item stopped before its mix point (Enter faded it out towards a live text that was then
    // left out) never reaches it: the block goes on now rather than stand in silence.
    if (Comercial[k].Seguidor->isActive()
        && (Comercial.PassouMix(k, estado.TempoMixagem) || d.state() == Deck::Stopped))
        ProximoComercial(k);
    mudou();
}

// The last tick before the mix point: the item the advance will start is loaded now on the
// other deck, armed on the exact frame of the mix point. Only the plain case is planned (the
// next row an audio item whose file is there); everything else is left to the advance.
void TMotorBloco::planeja(int k)
{
    const int o = TParDecks::Outro(k);
    if (MixaComercial.Ativo() && estado.DeckComercialFade == o)
        return;
    if (Comercial[o].deck.state() == Deck::Running || !temLinhas())
        return;
    Dataset& q = bloco_;
    q.fetchAll();
    auto valor = [&q](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QLatin1String(campo))).toString(); };
    int r = 0;
    const int n = q.fetchedCount();
    while (r < n && valor(r, "COM_CODIGO").toInt() == codigoNoAr_[k])
        ++r;
    if (r >= n)
        return;
    const QString tipo = valor(r, "COM_TIPO");
    std::optional<QString> caminho;
    if ((ehAudio(tipo) && valor(r, "COM_CLIENTE") != u"HORA CERTA") || tipo == u"R")
        caminho = existente(caminhos_.commercial(valor(r, "COM_DISPOSITIVO"), valor(r, "COM_EXTENSAO")));
    else if (tipo == u"M")
        caminho = existente(caminhos_.song(valor(r, "COM_DRIVE"), valor(r, "COM_DISPOSITIVO"), valor(r, "COM_EXTENSAO")));
    if (!caminho)
        return;
    Comercial[o].deck.setVolume(0);
    Comercial.Arma(k, *caminho, valor(r, "COM_CODIGO").toInt(), tipo, estado.TempoMixagem);
}

// ---------------------------------------------------------------- start, continue, advance

void TMotorBloco::SBPlayComercialClick()
{
    const bool sat = cfg("CFG_SATATIVO") == u"S";
    const bool roda = (!sat || automatico()) ? (cfg("CFG_BLOQUEIOMANUAL") == u"S" && !automatico())
                                             : cfg("CFG_BLOQUEIOSAT") == u"S";
    estado.JanelaBreakFechada = roda ? VerificaJanelaBreak() : false;
    // With a block on air the request starts nothing, so it stops nothing either: the item on
    // air plays on (stopping it would leave the block on air in silence).
    if (!estado.JanelaBreakFechada && noAr_.BlocoOcioso) {
        if (AM_Comercial1().hasFile() && !automatico())
            AM_Comercial1().stop();
        MixaComercial.Para();
        if (automatico())
            IniciaBloco(AM_Comercial1().hasFile() ? 2 : 1);
        else
            IniciaBloco(1);
    }
    mudou();
}

void TMotorBloco::IniciaBloco(int k)
{
    Dataset& q = bloco_;
    emit FocaGrade();
    noAr_.BlocoPausado = false;
    if (!carregaDaLista()) {
        nadaASerExecutado();
        mudou();
        return;
    }
    if (!temLinhas() && automatico()) {
        // An empty block: the next one. One pass over the day's blocks at most, then wait.
        Dataset& b = dm_.Q_Break2;
        const int total = b.isActive() ? b.recordCount() : 0;
        if (++blocosVazios_ > total || !b.isActive()) {
            blocosVazios_ = 0;
            nadaASerExecutado();
            mudou();
            return;
        }
        b.next();
        if (b.eof() && (dm_.now().time() >= QTime(23, 0, 0) || !voltaAoBlocoPorVir())) {
            blocosVazios_ = 0;
            emit EncerraModoAutomatico();
            mudou();
            return;
        }
        emit BAtivaBreak();
        return;
    }
    if (!temLinhas() || campoLinha("COM_BREAK").isEmpty()) {
        nadaASerExecutado();
        emit CarregaListaAutomatica();
        mudou();
        return;
    }
    blocosVazios_ = 0;
    emCruzamento_ = false;
    cruzaDepoisDoCruzamento_ = ModoBloco::Corrente;
    noAr_.TempoTotalBloco += Duration::fromSeconds(kDia);
    tomaBlocoDasLinhas();
    noAr_.BlocoNoAr = true;
    noAr_.BlocoOcioso = false;
    // A jingle fired from idle to start the block has had its block: its end starts nothing
    // (it would start the block on air again from its first row).
    estado.VinhetaDisparaBloco = false;
    q.first();
    estado.LBBreakHabilitado = false;
    Comercial.CancelaArme();
    Comercial[k].deck.clear();
    codigoNoAr_[k] = 0;
    iniciaPrimeira(k, false);
    if (Comercial[k].deck.hasFile())
        emit CarregaListaAutomatica();
    mudou();
}

// The block on air is the one its rows name, wherever the block list's cursor stands: its end
// marks that block played.
void TMotorBloco::tomaBlocoDasLinhas()
{
    nomeBlocoNoAr_ = campoLinha("COM_BREAK");
    blocoNoAr_ = 0;
    Dataset& b = dm_.Q_Break2;
    if (!b.isActive() || b.isEmpty())
        return;
    b.fetchAll();
    const int nome = b.fieldIndex(QStringLiteral("BREAK_BREAK")), codigo = b.fieldIndex(QStringLiteral("BREAK_CODIGO"));
    for (int r = 0; r < b.fetchedCount(); ++r)
        if (b.valueAt(r, nome).toString() == nomeBlocoNoAr_) {
            blocoNoAr_ = b.valueAt(r, codigo).toInt();
            return;
        }
    // A block of another day than the list's (yesterday's, taken up after midnight): by its own
    // day, never the block the list stands on.
    const QVariant dia = bloco_.param(QStringLiteral("data"));
    if (!dia.isNull()) {
        try {
            const QVariant v = dm_.DB_Corvel.scalar(
                QStringLiteral("SELECT BREAK_CODIGO FROM TB_BREAK WHERE BREAK_BREAK = :B AND BREAK_DATA = :D"),
                {{"B", nomeBlocoNoAr_}, {"D", dia}});
            if (!v.isNull()) {
                blocoNoAr_ = v.toInt();
                return;
            }
        } catch (const std::exception& e) {
            GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("Bloco no Ar"),
                         QStringLiteral("Banco de dados"));
        }
    }
    blocoNoAr_ = b.asInteger(QStringLiteral("BREAK_CODIGO"));
}

void TMotorBloco::SBPlayComercial2Click()
{
    // The satellite's end cue holds the block: what ends meanwhile (a time call, a jingle)
    // continues nothing.
    if (fimPorSatelite_)
        return;
    // The block's own cross ended: it is no longer the one due (left standing, the same cross
    // asked again under the block's next time call or jingle would be taken for that one
    // playing, and lost), and a cross asked for while it played comes first.
    if (std::exchange(emCruzamento_, false)
        && (noAr_.EstadoBloco == ModoBloco::HoraCerta || noAr_.EstadoBloco == ModoBloco::Vinheta))
        MudaEstadoBloco(ModoBloco::Corrente);
    if (const ModoBloco cruza = std::exchange(cruzaDepoisDoCruzamento_, ModoBloco::Corrente);
        cruza != ModoBloco::Corrente && noAr_.BlocoNoAr) {
        MudaEstadoBloco(cruza);
        noAr_.VinhetaCruzada = cruza == ModoBloco::Vinheta;
        depoisDoItem(nullptr);
        mudou();
        return;
    }
    // Started from idle (over the music list's mix point, after a stop in a loop): the block is
    // the one the announcer's list holds now, and a jingle fired to start it has had its block.
    if (noAr_.BlocoOcioso)
        estado.VinhetaDisparaBloco = false;
    if (noAr_.BlocoOcioso && !continuaOMesmo_ && carregaDaLista() && temLinhas())
        tomaBlocoDasLinhas();
    estado.PFundoComercialVisivel = true;
    emit CarregaListaAutomatica();
    noAr_.BlocoPausado = false;
    if (!temLinhas()) {
        fimDeBloco2();
        return;
    }
    bloco_.first();
    if (campoLinha("COM_BREAK").isEmpty()) {
        emit RepintaGrade();
        zeraContador();
        TimerComercial1()->stop();
        paraAnimacaoNoAr();
        estado.LBBreakHabilitado = true;
        noAr_.BlocoNoAr = false;
        noAr_.BlocoOcioso = true;
        mudou();
        return;
    }
    noAr_.BlocoNoAr = true;
    noAr_.BlocoOcioso = false;
    estado.LBBreakHabilitado = false;
    // A first item armed on deck 1 over the music list's mix point is kept: it is adopted below.
    const bool armado1 = Comercial.DeckArmado() == 1;
    noAr_.BlocoArmadoSobreArea = false;
    if (!armado1)
        Comercial.CancelaArme();
    for (int k : {1, 2}) {
        if (k != 1 || !armado1)
            Comercial[k].deck.clear();
        codigoNoAr_[k] = 0;
    }
    iniciaPrimeira(1, true);
    if (Comercial.DeckArmado() == 1)
        Comercial.CancelaArme(); // the block did not take it (its first row changed)
    mudou();
}

bool TMotorBloco::itemTocando()
{
    bool tocando = TimerComercial1()->isActive() || TimerComercial2()->isActive();
    for (int k : {1, 2})
        tocando = tocando || (codigoNoAr_[k] != 0 && Comercial[k].deck.state() == Deck::Running);
    return tocando;
}

void TMotorBloco::HoraCertaTerminou()
{
    if (emCruzamento_)
        SBPlayComercial2Click();
}

// The first row on deck k; `continua`: the continue routine (else the block start).
void TMotorBloco::iniciaPrimeira(int k, bool continua)
{
    Dataset& q = bloco_;
    q.first();
    if (temLinhas() && campoLinha("COM_TIPO") == u"T" && textosOmitidos())
        omiteTextos();
    if (temLinhas() && campoLinha("COM_TIPO") == u"T") {
        if (arquivoTexto(campoLinha("COM_DISPOSITIVO"))) {
            iniciaTextoVivo(0);
            mudou();
            return;
        }
        descartaPrimeira();
        SBPlayComercial2Click();
        return;
    }
    while (!Comercial[k].deck.hasFile() || Comercial.DeckArmado() == k) {
        if (!temLinhas()) {
            fimDeBloco2();
            return;
        }
        q.first();
        const QString tipo = campoLinha("COM_TIPO");
        if (ehAudio(tipo) && horaCerta()) {
            noAr_.HoraCertaDaLista = true;
            noAr_.BlocoNoAr = false;
            emCruzamento_ = true; // the row's time call is the block's own cross
            q.first();
            if (continua) {
                excluiPrimeira();
                emit SBPlayHoraClick();
            } else {
                const int codigo = codigoLinha();
                emit SBPlayHoraClick();
                excluiLinha(codigo);
            }
            noAr_.BlocoNoAr = true;
            mudou();
            return;
        }
        if (ehAudio(tipo) || tipo == u"M") {
            const std::optional<QString> a = arquivoAudio();
            if (a && carregaDeck(k, *a) == Carga::Ok) {
                MudaEstadoBloco(ModoBloco::Corrente);
                continue;
            }
            descartaPrimeira();
            if (continua && ehAudio(tipo)) {
                SBPlayComercial2Click();
                return;
            }
            continue;
        }
        if (tipo == u"R") {
            const std::optional<QString> a = arquivoAudio();
            if (a && carregaDeck(k, *a) == Carga::Ok) {
                TimerComercial2()->stop();
                if (arquivoTexto(campoLinha("COM_DISP_RABICHO")) && !automatico()) {
                    mostraComplemento();
                    if (continua)
                        noAr_.BlocoPausado = true;
                }
                continue;
            }
            descartaPrimeira();
            continue;
        }
        if (tipo == u"T") {
            if (textosOmitidos() && omiteTextos())
                continue;
            // A live text reached after skipped rows waits for the announcer like the first one.
            if (arquivoTexto(campoLinha("COM_DISPOSITIVO"))) {
                iniciaTextoVivo(0);
                mudou();
                return;
            }
            descartaPrimeira();
            continue;
        }
        descartaPrimeira(); // a kind no producer writes into a block: never waited on
    }
}

void TMotorBloco::ProximoComercial(int k)
{
    if (fimPorSatelite_)
        return;
    const int o = TParDecks::Outro(k);
    tavro::clock::Timer* t = Comercial[k].Seguidor;
    Dataset& q = bloco_;
    registraMusica();
    // The loop repeats the jingle at the head of the block. Anything else there (the loop was
    // switched on over another block's jingle, or the rows moved since) airs once, logged, as the
    // block goes on: the loop deck writes no log, and with no row left it would stand silent.
    if (estado.SBLoopComercialFoco && temLinhas()) {
        q.first();
        if (campoLinha("COM_TIPO") != u"V")
            estado.SBLoopComercialFoco = false;
    } else {
        estado.SBLoopComercialFoco = false;
    }
    if (estado.SBLoopComercialFoco) {
        t->stop();
        Comercial.CancelaArme();
        const std::optional<MediaPath> p = caminhos_.commercial(campoLinha("COM_DISPOSITIVO"), campoLinha("COM_EXTENSAO"));
        if (p)
            TocaLoopComercial(p->path);
        mudou();
        return;
    }
    // The row that aired on this deck, by its key: never another one.
    if (codigoNoAr_[k] != 0)
        excluiLinha(codigoNoAr_[k]);

    if (noAr_.EstadoBloco == ModoBloco::Corrente) {
        for (;;) {
            if (!temLinhas()) {
                fimDeBloco1(k);
                return;
            }
            q.first();
            const QString tipo = campoLinha("COM_TIPO");
            if (ehAudio(tipo) && horaCerta()) {
                noAr_.HoraCertaDaLista = true;
                MudaEstadoBloco(ModoBloco::HoraCerta);
                excluiPrimeira();
                break;
            }
            if (ehAudio(tipo)) {
                const std::optional<QString> a = arquivoAudio();
                if (a && entrega(o, k, *a))
                    break;
                descartaPrimeira();
                continue;
            }
            if (tipo == u"R" || tipo == u"M") {
                const std::optional<QString> a = arquivoAudio();
                if (!a)
                    break; // the follower's next tick removes it
                if (!entrega(o, k, *a)) {
                    descartaPrimeira(); // it cannot be opened: skipped, the next one goes on
                    continue;
                }
                if (tipo == u"R" && arquivoTexto(campoLinha("COM_DISP_RABICHO")) && !automatico())
                    mostraComplemento();
                break;
            }
            if (tipo == u"T") {
                if (textosOmitidos() && omiteTextos())
                    continue;
                break; // the follower's next tick starts the live text
            }
            descartaPrimeira();
        }
    } else {
        Comercial.CancelaArme();
    }

    depoisDoItem(t);
    mudou();
}

void TMotorBloco::depoisDoItem(tavro::clock::Timer* t)
{
    if (noAr_.EstadoBloco == ModoBloco::Vinheta) {
        zeraContador();
        if (t)
            t->stop();
        paraAnimacaoNoAr();
        estado.LBBreakHabilitado = true;
        noAr_.BlocoNoAr = false;
        emCruzamento_ = true;
        SBPlayVinhetaComercialClick();
        noAr_.BlocoNoAr = true;
    }
    if (noAr_.EstadoBloco == ModoBloco::HoraCerta) {
        const bool area = areaAutomatica();
        if (automatico() && !temLinhas() && area) {
            // The block ends on its time call: it is marked played like any block that ends
            // (left unmarked, its rundown file would be taken up and aired again).
            noAr_.BreakPendente = false;
            marcaBlocoTocado(true);
            noAr_.HoraCertaDaLista = false;
            noAr_.BlocoNoAr = false;
            emit SBPlayHoraClick();
            TimerComercial1()->stop();
            TimerComercial2()->stop();
            paraAnimacaoNoAr();
            zeraContador();
            estado.LBBreakHabilitado = true;
            noAr_.BlocoOcioso = true;
            emit IniciaArea();
        } else {
            noAr_.HoraCertaDaLista = true;
            zeraContador();
            if (t)
                t->stop();
            MixaComercial.Para();
            paraAnimacaoNoAr();
            noAr_.BlocoNoAr = false;
            emCruzamento_ = true;
            emit SBPlayHoraClick();
            noAr_.BlocoNoAr = true;
        }
    }
    if (noAr_.EstadoBloco == ModoBloco::Pausa) {
        zeraContador();
        if (t)
            t->stop();
        paraAnimacaoNoAr();
        noAr_.BlocoPausado = true;
    }
}

// ---------------------------------------------------------------- end of block

void TMotorBloco::marcaBlocoTocado(bool apagaRoteiro)
{
    emit RecarregaBreaks();
    Dataset& b = dm_.Q_Break2;
    int codigo = blocoNoAr_;
    QString nome = nomeBlocoNoAr_;
    if (codigo == 0 && b.isActive() && !b.isEmpty()) {
        codigo = b.asInteger(QStringLiteral("BREAK_CODIGO"));
        nome = b.asString(QStringLiteral("BREAK_BREAK"));
    }
    // The block that ended is the one marked played, wherever the block list stands now.
    try {
        dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_BREAK SET BREAK_DURACAO = :D WHERE BREAK_CODIGO = :C"),
                           {{"D", QStringLiteral("00:00:00")}, {"C", codigo}});
        if (b.isActive())
            b.refresh();
    } catch (const std::exception& e) {
        GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("Fim do Bloco"),
                     QStringLiteral("Banco de dados"));
    }
    noAr_.EdTempoTotal = QStringLiteral("00:00:00");
    noAr_.TempoTotalBloco = Duration();
    if (apagaRoteiro && !nome.isEmpty()) {
        const QString arquivo = TBlocos::ArquivoRoteiroDe(pasta_, nome, dm_.now().date());
        if (!arquivo.isEmpty() && !QFile::remove(arquivo))
            GravaErroLog(kTela, kUsuario, QStringLiteral("Não foi possível excluir %1").arg(arquivo),
                         QStringLiteral("Fim do Bloco"), QStringLiteral("Arquivo"));
    }
    blocoNoAr_ = 0;
    nomeBlocoNoAr_.clear();
}

void TMotorBloco::proximoBlocoAutomatico(bool segunda)
{
    Dataset& b = dm_.Q_Break2;
    if (!b.isActive() || b.isEmpty())
        return;
    b.next();
    if (b.eof()) {
        if (dm_.now().time() >= QTime(23, 0, 0)) {
            emit EncerraModoAutomatico();
            // The lists read again, as after the block's end, take up no block long past.
            if (segunda)
                voltaAoBlocoPorVir();
            return;
        }
        if (!voltaAoBlocoPorVir()) {
            emit EncerraModoAutomatico();
            return;
        }
    }
    emit BAtivaBreak();
}

bool TMotorBloco::voltaAoBlocoPorVir()
{
    const Dataset& b = dm_.Q_Break2;
    emit CarregaBreaksPorVir();
    return b.isActive() && !b.isEmpty() && !b.eof();
}

void TMotorBloco::fimDeBloco1(int k)
{
    fechaComplemento(); // a complement never outlives its block
    noAr_.BreakPendente = false;
    // A jingle crossed into this block plays out, but starts no block at its end.
    estado.VinhetaDisparaBloco = false;
    zeraContador();
    Comercial[k].Seguidor->stop();
    paraAnimacaoNoAr();
    marcaBlocoTocado(true);
    estado.LBBreakHabilitado = true;
    noAr_.BlocoNoAr = false;
    noAr_.BlocoOcioso = true;
    emit RepintaGrade();
    noAr_.MensagemStatus = kFimDoBloco;
    mudou();
    if (automatico()) {
        if (areaAutomatica()) {
            emit IniciaArea();
            return;
        }
        proximoBlocoAutomatico(false);
        return;
    }
    if (cfg("CFG_BLOCOAUTOFIM") == u"S")
        AvancaBreak();
    if (cfg("CFG_ABRIRLINHA") == u"S" && cfg("CFG_SATATIVO") == u"S")
        emit AbreLinhaSatelite();
    mudou();
}

void TMotorBloco::fimDeBloco2()
{
    fechaComplemento();
    estado.VinhetaDisparaBloco = false;
    zeraContador();
    TimerComercial1()->stop();
    TimerComercial2()->stop();
    paraAnimacaoNoAr();
    estado.LBBreakHabilitado = true;
    noAr_.BlocoNoAr = false;
    noAr_.BlocoOcioso = true;
    emit RepintaGrade();
    noAr_.MensagemStatus = kFimDoBloco;
    const int codigo = blocoNoAr_;
    const QString nome = nomeBlocoNoAr_;
    if (cfg("CFG_BLOCOAUTOFIM") == u"S" && !automatico())
        AvancaBreak();
    if (cfg("CFG_ABRIRLINHA") == u"S" && cfg("CFG_SATATIVO") == u"S" && !automatico())
        emit AbreLinhaSatelite();
    blocoNoAr_ = codigo;
    nomeBlocoNoAr_ = nome;
    marcaBlocoTocado(false);
    mudou();
    if (!automatico())
        return;
    noAr_.BreakPendente = false;
    if (areaAutomatica() && !temLinhas()) {
        emit IniciaArea();
        return;
    }
    proximoBlocoAutomatico(true);
}

// ---------------------------------------------------------------- stop and Enter

void TMotorBloco::SBStopComercialClick()
{
    Dataset& q = bloco_;
    noAr_.BlocoPausado = false;
    emCruzamento_ = false;
    cruzaDepoisDoCruzamento_ = ModoBloco::Corrente;
    MudaEstadoBloco(ModoBloco::Corrente);
    Comercial.CancelaArme();
    // The complement belongs to the spot that was on air: it closes with the block.
    fechaComplemento();
    emit FocaGrade();
    const bool noAr = !noAr_.BlocoOcioso;
    const QString ed = noAr_.EdTempoTotal;
    if (noAr && !ed.isEmpty() && ed != u"00:00:00" && !campoLinha("COM_TEMPO").isEmpty()) {
        q.first();
        const std::optional<Duration> item = Duration::fromMmSs(campoLinha("COM_TEMPO"));
        const std::optional<Duration> contador = Duration::fromMmSs(estado.MEComercial);
        if (item && contador) {
            noAr_.TempoTotalBloco += (*item - *contador) + Duration::fromSeconds(2);
            mostraTotal();
            emit RecarregaBreaks();
            Dataset& b = dm_.Q_Break2;
            if (b.isActive() && !b.isEmpty()) {
                try {
                    b.edit();
                    b.setValue(QStringLiteral("BREAK_DURACAO"), noAr_.EdTempoTotal);
                    b.post();
                    b.applyUpdates();
                } catch (const std::exception& e) {
                    b.cancel();
                    GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("SBStopComercialClick"),
                                 QStringLiteral("Banco de dados"));
                }
            }
        }
    }
    noAr_.SetAutomatico(false);
    // The row the loop repeats is the item that aired; a loop switched on over a row that has
    // not aired yet (the block paused) leaves it to play.
    if (temLinhas())
        q.first();
    const int primeira = codigoLinha();
    const bool loopTocou = primeira != 0 && (primeira == codigoNoAr_[1] || primeira == codigoNoAr_[2]);
    if (noAr) {
        registraMusica();
        // A jingle crossed into this block plays on, but no longer starts it at its end.
        estado.VinhetaDisparaBloco = false;
        for (int k : {1, 2})
            if (Comercial[k].deck.hasFile())
                Comercial[k].deck.stop();
        ParaLoopComercial();
        TimerComercial1()->stop();
        TimerComercial2()->stop();
        paraAnimacaoNoAr();
        zeraContador();
        estado.LBBreakHabilitado = true;
        noAr_.BlocoNoAr = false;
        noAr_.BlocoOcioso = true;
        mostraMensagem(QStringLiteral("\"Stop\""), true);
        noAr_.MensagemStatus = kEsperando;
        // Every row aired (the block was waiting after its last item): it ended, and is marked so.
        if (!temLinhas() && blocoNoAr_ != 0)
            marcaBlocoTocado(false);
    }
    for (int k : {1, 2})
        if (Comercial[k].deck.hasFile() && !MixaComercial.Ativo())
            Comercial[k].deck.setVolume(0);
    if (estado.SBLoopComercialFoco) {
        estado.SBLoopComercialFoco = false;
        if (loopTocou) {
            q.first();
            excluiPrimeira();
        }
        // The stop ends the loop of the block that was on air: that block goes on (or, its last
        // row gone, ended), whatever block the announcer's list shows now.
        if (!temLinhas() && blocoNoAr_ != 0) {
            marcaBlocoTocado(false);
        } else {
            continuaOMesmo_ = true;
            SBPlayComercial2Click();
            continuaOMesmo_ = false;
        }
    }
    mudou();
}

void TMotorBloco::EnterBloco()
{
    if (!temLinhas())
        return;
    bloco_.first();
    const bool area = noAr_.AreaNoAr;
    if (!noAr_.BlocoNoAr || area)
        return;
    const QString tipo = campoLinha("COM_TIPO");
    if (tipo == u"T" || tipo == u"R")
        return;
    if (tipo == u"C" && cfg("CFG_PERMISSAOMIXACOMERCIAL") == u"N")
        return;
    if (estado.SBLoopComercialFoco) {
        SBStopComercialClick();
        return;
    }
    const int k = TimerComercial1()->isActive() ? 1 : TimerComercial2()->isActive() ? 2 : 0;
    if (k == 0)
        return;
    bloco_.first();
    estado.DeckComercialFade = k;
    const quint64 carga = Comercial[k].deck.loadId();
    ProximoComercial(k);
    // The advance may have ended the block and started the next one on this same deck (automatic
    // operation): that one is not faded out.
    if (Comercial[k].deck.loadId() == carga)
        MixaComercial.Inicia();
    mudou();
}

// ---------------------------------------------------------------- live text, complement

void TMotorBloco::iniciaTextoVivo(int timerDeck)
{
    const QString trilha = campoLinha("COM_DISP_TRILHA");
    if (!trilha.isEmpty()) {
        for (const char* ext : {"wav", "mp3"}) {
            const std::optional<QString> p = existente(caminhos_.commercial(trilha, QLatin1String(ext)));
            if (!p)
                continue;
            emit TocaTrilhaTexto(*p);
            break;
        }
    }
    emit MostraTexto();
    emit RestauraJanela();
    estado.ME_TituloTexto = campoLinha("COM_CLIENTE");
    const std::optional<QString> texto = arquivoTexto(campoLinha("COM_DISPOSITIVO"));
    estado.Textos = texto ? tavro::text::readCp1252Lines(*texto).value_or(QStringList()) : QStringList();
    ++estado.TextosMostrados;
    if (timerDeck == 1 || timerDeck == 2)
        Comercial[timerDeck].Seguidor->stop();
    // A time call or a jingle cross asked for before the text came up comes after it is read.
    if (noAr_.EstadoBloco == ModoBloco::HoraCerta || noAr_.EstadoBloco == ModoBloco::Vinheta)
        cruzaDepoisDaLeitura_ = noAr_.EstadoBloco;
    MudaEstadoBloco(ModoBloco::Texto);
}

void TMotorBloco::mostraComplemento()
{
    emit RestauraJanela();
    estado.PanelRabichoVisivel = true;
    TimerRabicho2->stop();
    TimerRabicho1->start();
    emit MostraExecucao();
    const std::optional<QString> texto = arquivoTexto(campoLinha("COM_DISP_RABICHO"));
    estado.TextoRabicho = texto ? tavro::text::readCp1252Lines(*texto).value_or(QStringList()) : QStringList();
    noAr_.MensagemStatus = kComplemento;
    MudaEstadoBloco(ModoBloco::Pausa);
}

bool TMotorBloco::complementoAberto() const { return estado.PanelRabichoVisivel && !TimerRabicho2->isActive(); }

bool TMotorBloco::complementoNaTela() const { return complementoAberto() && noAr_.EstadoBloco == ModoBloco::Pausa; }

void TMotorBloco::fechaComplemento()
{
    if (!estado.PanelRabichoVisivel)
        return;
    TimerRabicho1->stop();
    TimerRabicho2->start();
}

void TMotorBloco::timerRabicho1()
{
    int& h = estado.PanelRabichoAltura;
    if ((h < 500 && LarguraBarra == 703) || (h < 615 && LarguraBarra >= 704))
        h += 20;
    else
        TimerRabicho1->stop();
    mudou();
}

void TMotorBloco::timerRabicho2()
{
    int& h = estado.PanelRabichoAltura;
    if (h >= 10) {
        h -= 20;
    } else {
        h = 0;
        estado.PanelRabichoVisivel = false;
        TimerRabicho2->stop();
    }
    mudou();
}

// ---------------------------------------------------------------- pause key

void TMotorBloco::SBPausaComercialClick()
{
    emit FocaGrade();
    emit MostraExecucao();
    teclaPausa();
}

bool TMotorBloco::AbaixaBlocoNoAr()
{
    bool tocava = false;
    for (int k : {1, 2}) {
        if (!Comercial[k].Seguidor->isActive())
            continue;
        tocava = true;
        std::unique_ptr<TFadeDeck>& f = fadePausa_[k];
        if (!f) {
            f = std::make_unique<TFadeDeck>(relogio_, this);
            f->Alvo = [this, k]() -> Deck* { return &Comercial[k].deck; };
            f->TempoFade = [] { return std::optional<int>(2500); };
            f->AoChegarAoFim = [](Deck&) {}; // silent to the item's end (or the stop)
        }
        f->Inicia();
    }
    return tocava;
}

bool TMotorBloco::PausaAgendada()
{
    if (!AbaixaBlocoNoAr())
        return false;
    SBPausaComercialClick();
    return true;
}

bool TMotorBloco::AbaixaParaFimSatelite()
{
    // Nothing of the block sounds (it waits on a complement, a pause, a live text, a cross):
    // there is nothing to fade, and the block is not held silent on air.
    if (!fimPorSatelite_ && !TimerComercial1()->isActive() && !TimerComercial2()->isActive())
        return false;
    if (!fimPorSatelite_) {
        fimPorSatelite_ = true;
        // The item on air is the one the cue interrupts: nothing after it starts any more.
        linhaNoFimSatelite_ = 0;
        for (int k : {1, 2})
            if (Comercial[k].Seguidor->isActive() && codigoNoAr_[k] != 0)
                linhaNoFimSatelite_ = codigoNoAr_[k];
        Comercial.CancelaArme();
    }
    AbaixaBlocoNoAr();
    return true;
}

void TMotorBloco::FinalizaPorSatelite()
{
    const bool tocava = TimerComercial1()->isActive() || TimerComercial2()->isActive();
    // Held since the cue: the row a deck played then, and no other, leaves the block.
    const bool segurado = std::exchange(fimPorSatelite_, true); // the stop below continues nothing
    const int noAr = std::exchange(linhaNoFimSatelite_, 0);
    SBStopComercialClick();
    for (std::unique_ptr<TFadeDeck>& f : fadePausa_)
        if (f)
            f->Para();
    if (segurado) {
        if (noAr != 0)
            excluiLinha(noAr);
    } else if (tocava && temLinhas()) {
        bloco_.first();
        excluiLinha(codigoLinha());
    }
    // The row the cue interrupted was the block's last: the block ended, and is marked so (as a
    // stop after the last item marks it).
    if (!temLinhas() && blocoNoAr_ != 0)
        marcaBlocoTocado(false);
    fimPorSatelite_ = false;
    for (int k : {1, 2})
        Comercial[k].deck.clear();
    AvancaBreak();
}

void TMotorBloco::BarraEspacoExecute(bool buscaComFoco)
{
    if (buscaComFoco || estado.VinhetaDisparaBloco)
        return;
    emit MostraExecucao();
    // Only a start request may move to another block: never under a block on air, nor when the
    // key closes a complement.
    if (cfg("CFG_BLOQUEIOMANUAL") == u"S" && noAr_.BlocoOcioso && !estado.PanelRabichoVisivel)
        VerificaJanelaBreak();
    teclaPausa();
}

void TMotorBloco::teclaPausa()
{
    Dataset& q = bloco_;
    if (noAr_.EstadoBloco == ModoBloco::Texto) {
        encerraTexto(true);
    } else if (complementoAberto()) {
        // A panel already closing is gone for the key (taken for the complement again, a second
        // key started the next item under the cross the first key sent, and the cross's end
        // started it again).
        // What was asked for over the complement comes now that it has been read.
        const ModoBloco cruza = std::exchange(cruzaDepoisDaLeitura_, ModoBloco::Corrente);
        // The spot still plays until its advance has come (its follower runs; or its deck, handed
        // the spot, sounds before its open was delivered). Once the advance came (a spot shorter
        // than the complement's opening reaches it while the panel still opens) the block waits.
        const bool spotTocando = itemTocando();
        if (noAr_.BlocoOcioso) {
            // No block on air: the key only closes the panel, it starts nothing.
            fechaComplemento();
            MudaEstadoBloco(ModoBloco::Corrente);
        } else if (spotTocando) {
            TimerRabicho1->stop();
            TimerRabicho2->start();
            MudaEstadoBloco(ModoBloco::Corrente);
            MudaEstadoBloco(cruza); // at the spot's end
            noAr_.BlocoPausado = false;
            mostraMensagem(kPlay, false);
        } else if (cruza != ModoBloco::Corrente) {
            // The block waited after the spot: the cross comes as at an item's end, then the block.
            TimerRabicho2->start();
            MudaEstadoBloco(ModoBloco::Corrente);
            MudaEstadoBloco(cruza);
            noAr_.VinhetaCruzada = cruza == ModoBloco::Vinheta;
            noAr_.BlocoPausado = false;
            mostraMensagem(kPlay, false);
            depoisDoItem(nullptr);
        } else if (!primeiraEh(u"R")) {
            TimerRabicho2->start();
            MudaEstadoBloco(ModoBloco::Corrente);
            SBPlayComercial2Click();
            noAr_.BlocoPausado = false;
            mostraMensagem(kPlay, false);
        } else {
            // The next spot's complement takes the panel over; where it does not come (under
            // automatic operation, or no text), the panel closes rather than stand with the text
            // read, taking the next key for it.
            TimerRabicho2->start();
            MudaEstadoBloco(ModoBloco::Corrente);
            SBPlayComercial2Click();
            noAr_.BlocoPausado = false;
            mostraMensagem(TimerRabicho2->isActive() ? kPlay : kComplemento, false);
        }
    } else if (noAr_.EstadoBloco == ModoBloco::Pausa && !noAr_.BlocoPausado) {
        MudaEstadoBloco(ModoBloco::Corrente);
        paraVinhetas();
        mostraMensagem(kPlay, false);
    } else if (noAr_.BlocoNoAr && noAr_.BlocoPausado && !noAr_.AreaNoAr
               && (noAr_.EstadoBloco == ModoBloco::HoraCerta || noAr_.EstadoBloco == ModoBloco::Vinheta)) {
        // The block waited and the time call (or a jingle cross) was asked for meanwhile: the key
        // that resumes the block plays it first, as at an item's end.
        noAr_.BlocoPausado = false;
        noAr_.VinhetaCruzada = noAr_.EstadoBloco == ModoBloco::Vinheta;
        depoisDoItem(nullptr);
        mostraMensagem(kPlay, false);
    } else if (noAr_.BlocoNoAr) {
        if (noAr_.EstadoBloco != ModoBloco::Pausa) {
            MudaEstadoBloco(ModoBloco::Pausa);
            noAr_.VinhetaCruzada = false;
            cruzaDepoisDoCruzamento_ = ModoBloco::Corrente;
            mostraMensagem(kPausa, false);
        }
        if (noAr_.BlocoPausado && !noAr_.AreaNoAr) {
            if (temLinhas())
                q.first();
            MudaEstadoBloco(ModoBloco::Corrente);
            noAr_.BlocoPausado = false;
            SBPlayComercial2Click();
            mostraMensagem(kPlay, false);
        }
    } else {
        MudaEstadoBloco(ModoBloco::Corrente);
        SBPlayComercialClick();
        noAr_.BlocoPausado = false;
        mostraMensagem(kPlay, false);
    }
    mudou();
}

// ---------------------------------------------------------------- start window, block keys

void TMotorBloco::encerraTexto(bool lido)
{
    Dataset& q = bloco_;
    const ModoBloco cruza = std::exchange(cruzaDepoisDaLeitura_, ModoBloco::Corrente);
    if (lido && temLinhas()) {
        q.first();
        if (cfg("CFG_GRAVARIRRADIACAO") == u"S")
            registro_.RegistraIrradiacao(bloco_);
        excluiPrimeira();
    }
    paraVinhetas();
    MudaEstadoBloco(ModoBloco::Corrente);
    if (!lido)
        emit MostraExecucao();
    if (cruza == ModoBloco::Corrente) {
        SBPlayComercial2Click();
    } else {
        // The text was the item: what was asked for over it comes now, as at an item's end.
        MudaEstadoBloco(cruza);
        noAr_.VinhetaCruzada = cruza == ModoBloco::Vinheta;
        depoisDoItem(nullptr);
    }
}

bool TMotorBloco::VerificaJanelaBreak()
{
    estado.JanelaBreakFechada = false;
    Dataset& b = dm_.Q_Break2;
    if (!b.isActive() || b.isEmpty())
        return false;
    // Minutes before and after, on a clock of one day: the window may cross midnight.
    const qint64 antes = std::max(0, cfgInt("CFG_TEMPOANTES", 0)) * 60LL;
    const qint64 depois = std::max(0, cfgInt("CFG_TEMPODEPOIS", 0)) * 60LL;
    const qint64 agora = dm_.now().time().msecsSinceStartOfDay() / 1000;
    auto dentro = [&](const QString& bloco) {
        const QTime t = QTime::fromString(bloco, QStringLiteral("HH:mm"));
        if (!t.isValid())
            return false;
        const qint64 ts = t.msecsSinceStartOfDay() / 1000;
        const qint64 falta = ((ts - agora) % kDia + kDia) % kDia;
        const qint64 passou = ((agora - ts) % kDia + kDia) % kDia;
        return falta <= antes || passou <= depois;
    };
    const QString s = b.asString(QStringLiteral("BREAK_BREAK"));
    if (dentro(s))
        return false;
    b.fetchAll();
    const int n = b.fetchedCount();
    const int atual = std::max(0, b.recNo());
    const int col = b.fieldIndex(QStringLiteral("BREAK_BREAK"));
    int achado = -1;
    for (int r = atual; r < n && achado < 0; ++r)
        if (dentro(b.valueAt(r, col).toString()))
            achado = r;
    for (int r = 0; r < n && achado < 0; ++r)
        if (dentro(b.valueAt(r, col).toString()))
            achado = r;
    emit FocaListaBlocos();
    if (achado >= 0) {
        b.moveTo(achado);
        emit BAtivaBreak();
        if (listaVazia()) {
            b.next();
            emit BAtivaBreak();
        }
        return false;
    }
    b.moveTo(atual);
    b.next();
    emit BAtivaBreak();
    estado.JanelaBreakFechada = true;
    return true;
}

void TMotorBloco::AvancarBlocoExecute()
{
    if (!estado.LBBreakHabilitado)
        return;
    AvancaBreak();
}

void TMotorBloco::VoltarBlocoExecute()
{
    if (!estado.LBBreakHabilitado || !dm_.Q_Break2.isActive())
        return;
    emit FocaListaBlocos();
    dm_.Q_Break2.prior();
    emit SelecionaBreak();
    mudou();
}

void TMotorBloco::AvancaBreak()
{
    if (!dm_.Q_Break2.isActive())
        return;
    emit FocaListaBlocos();
    dm_.Q_Break2.next();
    emit SelecionaBreak();
    mudou();
}

// ---------------------------------------------------------------- jingle cross

void TMotorBloco::SBPlayVinhetaComercialClick()
{
    emit FocaVinhetas();
    const QString nome = NomeVinhetaAtual(dm_.Q_Vinhetas);
    if (nome == kLinhaHoraCerta) {
        // The call stands for the block's cross; with no block on air it stands for no list (the
        // music list playing would take its end for its own call's, and cut its song on air).
        if (!noAr_.BlocoOcioso)
            noAr_.HoraCertaDaLista = true;
        emit SBPlayHoraClick();
        mudou();
        return;
    }
    const std::optional<QString> arquivo = ArquivoVinhetaAtual(dm_.Q_Vinhetas, caminhos_);
    if (noAr_.BlocoNoAr) {
        if (!arquivo) {
            // Nothing is armed for a file that is not there: the block would wait for ever.
            noAr_.MensagemStatus = u'"' + nome + QStringLiteral("\" inexistente");
            mudou();
            return;
        }
        if (noAr_.BlocoPausado && !complementoNaTela()) {
            MudaEstadoBloco(ModoBloco::Corrente);
            noAr_.BlocoPausado = false;
            estado.VinhetaDisparaBloco = true;
            emCruzamento_ = true;
            emit TocaVinhetaSelecionada();
        } else {
            MudaEstadoBloco(ModoBloco::Vinheta);
            noAr_.MostraAviso(QStringLiteral("Cruzar VINHETA \"") + nome + u'"', false, true);
            noAr_.VinhetaCruzada = true;
        }
    } else if (arquivo) {
        emit TocaVinhetaSelecionada();
        estado.VinhetaDisparaBloco = true;
    } else if (noAr_.VinhetaCruzada) {
        // The armed jingle went away before its turn: the block goes on without it.
        noAr_.VinhetaCruzada = false;
        MudaEstadoBloco(ModoBloco::Corrente);
        SBPlayComercial2Click();
    }
    mudou();
}

void TMotorBloco::VinhetasParadas()
{
    if (noAr_.EstadoBloco == ModoBloco::Vinheta)
        MudaEstadoBloco(ModoBloco::Corrente);
    if (cruzaDepoisDaLeitura_ == ModoBloco::Vinheta)
        cruzaDepoisDaLeitura_ = ModoBloco::Corrente;
    noAr_.VinhetaCruzada = false;
    if (noAr_.BlocoNoAr && estado.ProgressComercial == 0 && estado.VinhetaDisparaBloco) {
        estado.VinhetaDisparaBloco = false;
        SBPlayComercial2Click();
    } else if (noAr_.BlocoOcioso) {
        // The jingle that was to start the block was stopped: it starts nothing, and the space
        // bar (which waits for that jingle) works again.
        estado.VinhetaDisparaBloco = false;
    }
}

void TMotorBloco::VinhetaTerminou()
{
    if (!estado.VinhetaDisparaBloco)
        return;
    estado.VinhetaDisparaBloco = false;
    if (noAr_.BlocoNoAr) {
        noAr_.VinhetaCruzada = false;
        SBPlayComercial2Click();
    } else {
        SBPlayComercialClick();
    }
}

void TMotorBloco::ArmaPrimeiroSobre(Deck* fonte, double mix)
{
    noAr_.BlocoArmadoSobreArea = false;
    Dataset& c = bloco_;
    if (!fonte || !noAr_.BlocoOcioso || !carregaDaLista() || c.isEmpty())
        return;
    c.first();
    const QString tipo = c.asString(QStringLiteral("COM_TIPO"));
    const QString disp = c.asString(QStringLiteral("COM_DISPOSITIVO"));
    const QString ext = c.asString(QStringLiteral("COM_EXTENSAO"));
    std::optional<MediaPath> p;
    if ((tipo == u"C" || tipo == u"V" || tipo == u"R") && c.asString(QStringLiteral("COM_CLIENTE")) != kLinhaHoraCerta)
        p = caminhos_.commercial(disp, ext);
    else if (tipo == u"M")
        p = caminhos_.song(c.asString(QStringLiteral("COM_DRIVE")), disp, ext);
    if (!p || !QFile::exists(p->path) || MixaComercial.Ativo())
        return;
    AM_Comercial1().setVolume(0);
    noAr_.BlocoArmadoSobreArea =
        Comercial.ArmaSobre(*fonte, mix, 1, p->path, c.asInteger(QStringLiteral("COM_CODIGO")), tipo);
}

void TMotorBloco::CancelaArmeSobreArea()
{
    if (Comercial.DeckArmado() == 1)
        Comercial.CancelaArme();
    noAr_.BlocoArmadoSobreArea = false;
}

void TMotorBloco::RetomaSeParado()
{
    // The gauge still at 0 is also an item's first instants: a block whose item (or own cross)
    // plays is not started again.
    if (!noAr_.BlocoNoAr || estado.ProgressComercial != 0 || emCruzamento_ || itemTocando())
        return;
    SBPlayComercial2Click();
}

// ---------------------------------------------------------------- block loop

void TMotorBloco::SBLoopComercialClick()
{
    Dataset& c = bloco_;
    if (estado.SBLoopComercialFoco) {
        estado.SBLoopComercialFoco = false;
        mostraMensagem(QStringLiteral("\"Fim do Loop\""), true);
    } else if (c.isActive() && !c.isEmpty()) {
        c.first();
        if (c.asString(QStringLiteral("COM_TIPO")) == u"V") {
            estado.SBLoopComercialFoco = true;
            LinhasAlteradas(); // the next item armed ahead gives way to the loop
            mostraMensagem(QStringLiteral("\"Loop Acionado\""), true);
        }
    }
    mudou();
}

void TMotorBloco::TocaLoopComercial(const QString& caminho)
{
    if (!QFile::exists(caminho))
        return;
    try {
        LoopComercial.deck.setVolume(0);
        LoopComercial.Carrega(caminho);
    } catch (const DeckOpenError&) {
    }
}

void TMotorBloco::ParaLoopComercial()
{
    LoopComercial.Seguidor->stop();
    if (LoopComercial.deck.hasFile())
        LoopComercial.deck.stop();
}

void TMotorBloco::AM_LoopComercialOpenComplete()
{
    Dataset& c = bloco_;
    const bool linha = c.isActive() && !c.isEmpty();
    if (linha)
        c.first();
    const QString tipo = linha ? c.asString(QStringLiteral("COM_TIPO")) : QString();
    estado.TipoItemComercial = tipo;
    LoopComercial.Seguidor->start();
    if (tipo == u"V")
        noAr_.MensagemStatus = QStringLiteral("\"Executando ") + c.asString(QStringLiteral("COM_CLIENTE")) + u'"';
    mudou();
}

void TMotorBloco::TimerLoopComercialTimer()
{
    Deck& d = LoopComercial.deck;
    animaNoAr();
    const double mix = Mixagem().MixVinhetas / 1000.0;
    estado.TempoMixagem = mix;
    const Contador c = CalculaContador(d.selectionEnd(), d.currentPosition(), estado.ContadorDecorrido);
    estado.ProgressComercial = c.progresso;
    estado.MEComercial = c.texto;
    if (d.currentPosition() < d.duration() - mix) {
        mudou();
        return;
    }
    Dataset& q = bloco_;
    const bool linha = q.isActive() && !q.isEmpty();
    if (linha)
        q.first();
    LoopComercial.Seguidor->stop();
    if (estado.SBLoopComercialFoco && linha) {
        const std::optional<MediaPath> p = caminhos_.commercial(q.asString(QStringLiteral("COM_DISPOSITIVO")),
                                                                q.asString(QStringLiteral("COM_EXTENSAO")));
        if (p && QFile::exists(p->path)) {
            TDeckSeguido& d1 = Comercial[1];
            Comercial.CancelaArme();
            d1.Codigo = q.asInteger(QStringLiteral("COM_CODIGO"));
            d1.Tipo = q.asString(QStringLiteral("COM_TIPO"));
            try {
                d1.Carrega(p->path);
                // The row it repeats is the one on air on deck 1: the loop switched off while it
                // plays, its end takes the row out and the block goes on (the jingle, left in
                // the block, aired once more).
                codigoNoAr_[1] = d1.Codigo;
                mudou();
                return;
            } catch (const DeckOpenError&) {
            }
        }
        estado.SBLoopComercialFoco = false; // the file went away: the loop ends here
    }
    if (linha)
        registro_.ExcluiItemTocado(q.asInteger(QStringLiteral("COM_CODIGO")));
    estado.ProgressComercial = 0;
    estado.MEComercial = QStringLiteral("00:00");
    noAr_.AvisoVisivel = false;
    paraAnimacaoNoAr();
    // A cross or a pause asked for while the loop played comes now, as at any item's end;
    // otherwise the block goes on with its next item (it is on air: its start button would do
    // nothing).
    if (noAr_.EstadoBloco != ModoBloco::Corrente)
        depoisDoItem(nullptr);
    else
        SBPlayComercial2Click();
    mudou();
}
