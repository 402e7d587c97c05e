/*
 * Plays a break block item by item on two alternating decks. A start, or the continue routine,
 * puts the first row of Q_Comercial on a deck through iniciaPrimeira. The deck's open callback
 * records the item and starts the deck's follower. Each follower tick updates the counter, arms
 * the next item on the last tick before the mix point, and calls ProximoComercial once that point
 * is passed. ProximoComercial removes the aired row by its key and hands the next row to the other
 * deck, or ends the block. EstadoBloco, set by the pause, Enter and stop keys, decides what an
 * advance does; every change is mirrored through mudou and the ganchos hooks.
 */
#include "player/U_MotorBloco.h"

#include "platform/text/Cp1252.h"
#include "shared/U_Funcoes.h"

#include <QFile>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;
using tavro::text::Duration;

namespace {
// Screen and user names passed as the first two arguments of every GravaErroLog call this engine
// makes.
const QString kTela = QStringLiteral("Tavro Play (Locução)");
const QString kUsuario = QStringLiteral("Locutor");
// Status texts of the block tab; the end and waiting texts are padded with spaces on both sides,
// 14 and 14, and 14 and 13.
const QString kFimDoBloco = QString(14, u' ') + QStringLiteral("\"Fim do Bloco\"") + QString(14, u' ');
const QString kEsperando = QString(14, u' ') + QStringLiteral("Esperando Comando...") + QString(13, u' ');
const QString kPlay = QStringLiteral("\"Play\"");
const QString kPausa = QStringLiteral("\"Pausa\"");
const QString kComplemento = QStringLiteral("\"Pausa! Ler Complemento de Texto...\"");
// Seconds in a day. It is the modulus of the shown block total and of the start window, and the
// whole day added to the total when a block starts.
constexpr qint64 kDia = 24 * 60 * 60;

// Gives the path only when it resolved and its file exists now, so a row whose file is gone counts
// as having no file.
std::optional<QString> existente(const std::optional<MediaPath>& p)
{
    if (p && QFile::exists(p->path))
        return p->path;
    return std::nullopt;
}

// Commercials "C" and jingles "V" are the plain audio rows; songs "M", complement items "R" and
// live texts "T" are tested apart.
bool ehAudio(const QString& tipo)
{
    return tipo == u"C" || tipo == u"V";
}
} // namespace

TMotorBloco::TMotorBloco(TDM1& dm, TBlocos& blocos, TRegistro& registro, tavro::clock::Clock& relogio,
                         tavro::audio::Output* saida, MediaPaths caminhos, QObject* parent)
    : QObject(parent), Comercial(QStringLiteral("AM_Comercial1"), QStringLiteral("AM_Comercial2"), saida, relogio),
      MixaComercial(relogio), TimerMensagem(relogio.createTimer(this)), TimerRabicho1(relogio.createTimer(this)),
      TimerRabicho2(relogio.createTimer(this)), dm_(dm), blocos_(blocos), registro_(registro), relogio_(relogio),
      caminhos_(std::move(caminhos))
{
    // The jingle and loop decks are owned here. vinhetas_ is the pointer the rest of the engine
    // uses to play and stop the jingle track. The mix settings are read again on each call.
    proprias_ = std::make_unique<TLoopDecks>(QStringLiteral("AM_Vinheta"), QStringLiteral("AM_Loop"), saida, relogio,
                                             [this] { return Mixagem(); });
    vinhetas_ = proprias_.get();
    // Each deck of the pair reports its open through AM_ComercialOpenComplete and its follower
    // ticks through TimerComercialTimer, passing its number, 1 or 2.
    for (int k : {1, 2}) {
        Comercial[k].AoAbrir = [this, k] { AM_ComercialOpenComplete(k); };
        Comercial[k].AoSeguir = [this, k] { TimerComercialTimer(k); };
    }
    // The next item armed on its frame started: the hand-over is due now.
    Comercial.AoIniciarArmado = [this](int o) {
        // o is the deck whose armed item just started and d the one still playing. If d's follower
        // still runs, the advance has not happened yet, so it runs now and removes d's row.
        const int d = TParDecks::Outro(o);
        if (Comercial[d].Seguidor->isActive())
            ProximoComercial(d);
    };
    // The fade works on the deck Enter chose in DeckComercialFade; any value other than 1 or 2
    // gives no target.
    MixaComercial.Alvo = [this]() -> Deck* {
        const int k = estado.DeckComercialFade;
        return k == 1 || k == 2 ? &Comercial[k].deck : nullptr;
    };
    // The fade length follows the kind of the item on air; live texts, complements and any other
    // kind get no fade.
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
    // The second message line hides itself 4 s after a temporary message.
    TimerMensagem->setInterval(4000);
    TimerMensagem->setSingleShot(true);
    connect(TimerMensagem, &tavro::clock::Timer::timeout, this, [this] {
        estado.PMensagem2Visivel = false;
        mudou();
    });
    // The complement panel slides open or shut in 20-pixel steps every 10 ms.
    TimerRabicho1->setInterval(10);
    TimerRabicho2->setInterval(10);
    connect(TimerRabicho1, &tavro::clock::Timer::timeout, this, &TMotorBloco::timerRabicho1);
    connect(TimerRabicho2, &tavro::clock::Timer::timeout, this, &TMotorBloco::timerRabicho2);
    // When the window set no block-start hook, the block engine's play request goes to this
    // engine's play key.
    if (!blocos_.IniciaBloco)
        blocos_.IniciaBloco = [this] { SBPlayComercialClick(); };
}

TMotorBloco::~TMotorBloco() = default;

// ---------------------------------------------------------------- small helpers

QString TMotorBloco::cfg(const char* campo) const
{
    // Gives empty text when the configuration table is closed, has no row or lacks the field, so a
    // missing setting never reads as "S".
    const Dataset& c = dm_.TB_Configuracao;
    const QString f = QLatin1String(campo);
    return c.isActive() && !c.isEmpty() && c.hasField(f) ? c.asString(f) : QString();
}

int TMotorBloco::cfgInt(const char* campo, int padrao) const
{
    // Falls back to padrao in the same cases as cfg, and also when the field is null.
    const Dataset& c = dm_.TB_Configuracao;
    const QString f = QLatin1String(campo);
    return c.isActive() && !c.isEmpty() && c.hasField(f) && !c.isNull(f) ? c.asInteger(f) : padrao;
}

ConfigMixagem TMotorBloco::Mixagem() const { return ConfigMixagem::Le(dm_.TB_Configuracao); }

void TMotorBloco::CalculaMixagem(const QString& lista)
{
    // The list is named by its first letter. "A" takes the music list's item kind; any other
    // letter, or an empty name, takes the block's kind.
    const QChar l = lista.isEmpty() ? QChar(u'C') : lista.at(0);
    estado.TempoMixagem = TempoMixagemDe(Mixagem(), l, l == u'A' ? estado.TipoItemArea : estado.TipoItemComercial);
}

void TMotorBloco::mudou()
{
    if (ganchos.EstadoMudou)
        ganchos.EstadoMudou();
}

// A temporary message is hidden by TimerMensagem. A lasting one stays until it is replaced, or
// until the next item's open hides the line.
void TMotorBloco::mostraMensagem(const QString& texto, bool temporaria)
{
    estado.PMensagem2 = texto;
    estado.PMensagem2Visivel = true;
    if (temporaria)
        TimerMensagem->start();
}

// Reports an empty or missing block with a temporary message and repaints the grid.
void TMotorBloco::nadaASerExecutado()
{
    mostraMensagem(QStringLiteral("Nada a ser executado..."), true);
    if (ganchos.RepintaGrade)
        ganchos.RepintaGrade();
}

// Each follower tick moves the on-air animation one step; paraAnimacaoNoAr returns it to step 0.
void TMotorBloco::animaNoAr()
{
    estado.NoAr = true;
    ++estado.PassoAnimacao;
}

void TMotorBloco::paraAnimacaoNoAr()
{
    estado.NoAr = false;
    estado.PassoAnimacao = 0;
}

// Changing the counter text goes through MEComercialChange as a tick would, so while a block is on
// air the reset also takes one second off the shown total.
void TMotorBloco::zeraContador()
{
    estado.ProgressComercial = 0;
    if (estado.MEComercial != u"00:00") {
        estado.MEComercial = QStringLiteral("00:00");
        MEComercialChange();
    }
}

// Reduces the total to one day, wrapping negatives: e.g. -5 s leaves -5 after the modulus, then
// becomes 86395 s, shown as 23:59:55.
void TMotorBloco::mostraTotal()
{
    qint64 s = blocos_.estado.TempoTotalBloco.seconds() % kDia;
    if (s < 0)
        s += kDia;
    blocos_.estado.EdTempoTotal = Duration::fromSeconds(s).toHhMmSs();
}

// Counts the block total down by one second per counter change. It does so only while a block is
// on air and the shown total is neither empty nor 00:00:00.
void TMotorBloco::MEComercialChange()
{
    const QString& ed = blocos_.estado.EdTempoTotal;
    if (estado.SBPlayComercialHabilitado || ed.isEmpty() || ed == u"00:00:00")
        return;
    blocos_.estado.TempoTotalBloco -= Duration::fromSeconds(1);
    mostraTotal();
}

// Q_Comercial holds the block rows still to air; its first row is the next item, and rows are
// removed through the registry as they air or are skipped.
bool TMotorBloco::temLinhas() const { return dm_.Q_Comercial.isActive() && !dm_.Q_Comercial.isEmpty(); }

// Reads the field at the cursor wherever it stands; callers that need the next item move to the
// first row themselves. Gives empty text when there are no rows.
QString TMotorBloco::campoLinha(const char* campo) const
{
    return temLinhas() ? dm_.Q_Comercial.asString(QLatin1String(campo)) : QString();
}

int TMotorBloco::codigoLinha() const
{
    return temLinhas() ? dm_.Q_Comercial.asInteger(QStringLiteral("COM_CODIGO")) : 0;
}

// Removes the row by its key and clears that key on whichever deck had it on air, so
// ProximoComercial does not remove it a second time.
void TMotorBloco::excluiLinha(int codigo)
{
    registro_.ExcluiItemTocado(codigo);
    for (int& c : codigoNoAr_)
        if (c == codigo)
            c = 0;
}

void TMotorBloco::excluiPrimeira()
{
    if (!temLinhas())
        return;
    dm_.Q_Comercial.first();
    excluiLinha(codigoLinha());
}

// Skips the row at the cursor. It logs which item of which block did not air, with the resolved
// path, or code.extension when none resolved, and then removes it.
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
    dm_.Q_Comercial.first();
    descartaLinha();
}

// Leaves the cursor on the first row.
bool TMotorBloco::primeiraEh(QStringView tipo)
{
    if (!temLinhas())
        return false;
    dm_.Q_Comercial.first();
    return campoLinha("COM_TIPO") == tipo;
}

// Rows of the client "HORA CERTA" are played through the time-announcement key, not loaded on a
// deck.
bool TMotorBloco::horaCerta() const { return campoLinha("COM_CLIENTE") == u"HORA CERTA"; }

// Finds the existing file of the row at the cursor: songs by drive, code and extension, every
// other kind as a commercial.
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

// Logs a block song once it reached 70% and the gauge already shows this item. MusicaRegistrada is
// cleared when a song opens, so the stop and the advance cannot both log it.
void TMotorBloco::registraMusica()
{
    if (estado.TipoItemBloco == u"M" && gaugeDoItem_ && estado.ProgressComercial >= 70 && !estado.MusicaRegistrada) {
        registro_.RegistraTocada(estado.BlocoMusicaCodigo, estado.BlocoMusicaNome, estado.BlocoMusicaInterprete,
                                 estado.BlocoMusicaCompositor);
        estado.MusicaRegistrada = true; // once per airing, whichever path logs it
    }
}

// Uses the jingle key's own stop when the window set it, else stops the owned jingle decks.
void TMotorBloco::paraVinhetas()
{
    if (ganchos.SBStopVinhetasClick)
        ganchos.SBStopVinhetasClick();
    else
        vinhetas_->Para();
}

// Any change of state drops an armed item, since arming is only planned in state "C".
void TMotorBloco::MudaEstadoBloco(const QString& estadoBloco)
{
    if (estadoBloco != estado.EstadoBloco)
        Comercial.CancelaArme();
    estado.EstadoBloco = estadoBloco;
}

// The armed item was chosen from the rows, so it no longer holds once they change.
void TMotorBloco::LinhasAlteradas() { Comercial.CancelaArme(); }

// Only the two block decks are handled. With a block on air the advance runs from deck 1 if its
// timer is active, else from deck 2, so the block goes on. False means the deck is neither.
bool TMotorBloco::DeckFalhou(const QString& deck)
{
    if (deck != AM_Comercial1().name() && deck != AM_Comercial2().name())
        return false;
    if (!estado.SBPlayComercialHabilitado)
        ProximoComercial(TimerComercial1()->isActive() ? 1 : 2);
    mudou();
    return true;
}

// ---------------------------------------------------------------- decks

// Puts an item on a block deck. A fade on that deck ends first: the new item is never faded.
TMotorBloco::Carga TMotorBloco::carregaDeck(int k, const QString& caminho)
{
    TDeckSeguido& d = Comercial[k];
    const int codigo = codigoLinha();
    const QString tipo = campoLinha("COM_TIPO");
    // A fade still running on this deck is cut and the deck silenced; the deck is also stopped,
    // but only when nothing is armed.
    if (MixaComercial.Ativo() && estado.DeckComercialFade == k) {
        MixaComercial.Para();
        d.deck.setVolume(0);
        if (!Comercial.DeckArmado())
            d.deck.stop();
    }
    // An item the pair already holds is taken over without reopening when Adota accepts it.
    // Otherwise any arm is cancelled and the file is opened at volume 0.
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
    // Code and kind are kept on the deck so the open callback can find the row again, or fall back
    // on the kind when the row is gone.
    d.Codigo = codigo;
    d.Tipo = tipo;
    codigoNoAr_[k] = codigo;
    blocosVazios_ = 0;
    return Carga::Ok;
}

// Only when the new item opened does the outgoing deck's follower stop, so a failed open leaves
// the current item running.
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
    Dataset& q = dm_.Q_Comercial;
    d.deck.setVolume(0);
    // Finds the row of the opened item: the current row when its key matches, else a search by key
    // that moves the cursor. Without a row, the deck's stored kind is used and no airing, web
    // next-song or duration is recorded.
    const bool linha = temLinhas() && d.Codigo != 0
                       && (codigoLinha() == d.Codigo || q.locate(QStringLiteral("COM_CODIGO"), d.Codigo));
    const QString tipo = linha ? campoLinha("COM_TIPO") : d.Tipo;
    estado.TipoItemBloco = tipo;
    const bool web = cfg("CFG_WEB") == u"S" && ganchos.AtualizaWeb;
    // Items other than songs and jingles log an airing when configured, and clear the web
    // now-playing fields.
    if (tipo != u"M" && tipo != u"V") {
        if (linha && cfg("CFG_GRAVARIRRADIACAO") == u"S")
            registro_.RegistraIrradiacao();
        if (web)
            ganchos.AtualizaWeb(QString(), QString(), QString(), QString());
    }
    if (tipo == u"M") {
        estado.MusicaRegistrada = false;
        const QString interprete = campoLinha("COM_INTERPRETE");
        // The title is the client text with " - " and the performer removed; e.g. "Song - Artist"
        // with performer "Artist" gives "Song".
        estado.BlocoMusicaNome = QString(campoLinha("COM_CLIENTE")).remove(QStringLiteral(" - ") + interprete);
        estado.BlocoMusicaInterprete = interprete;
        estado.BlocoMusicaCompositor = campoLinha("COM_COMPOSITOR");
        estado.BlocoMusicaCodigo = linha ? q.asInteger(QStringLiteral("MUS_CODIGO")) : 0;
        if (web && linha) {
            // The next song of the block, read without moving the cursor.
            q.fetchAll();
            const int atual = q.recNo();
            const int n = q.fetchedCount();
            // The web is updated only when some row follows. The next-song fields stay empty when
            // no later row is a song.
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
                ganchos.AtualizaWeb(estado.BlocoMusicaNome, estado.BlocoMusicaInterprete, proxInterprete, proxTitulo);
            }
        }
    }
    if (linha) {
        // GravaDuracao receives the opened file's end and the row's time field. A nonzero result
        // is added to the block total and shown.
        const Duration mais = registro_.GravaDuracao(d.deck.selectionEnd(), q, QStringLiteral("COM_TEMPO"),
                                                     blocos_.estado.EdTempoTotal);
        if (mais.seconds() != 0) {
            blocos_.estado.TempoTotalBloco += mais;
            mostraTotal();
        }
    }
    if (ganchos.ParaEscuta)
        ganchos.ParaEscuta();
    // The follower starts only after the row, title and total are settled, so its first tick works
    // on this item.
    d.Seguidor->start();
    estado.TipoItemComercial = estado.TipoItemBloco;
    estado.PMensagem2Visivel = false;
    // The status line names the item only for the four block kinds and when its row was found.
    if (linha && (tipo == u"C" || tipo == u"V" || tipo == u"M" || tipo == u"T"))
        blocos_.estado.MensagemStatus = QStringLiteral("\"Executando ") + campoLinha("COM_CLIENTE") + u'"';
    mudou();
}

void TMotorBloco::TimerComercialTimer(int k)
{
    Deck& d = Comercial[k].deck;
    animaNoAr();
    // Counter text and progress come from the deck's end and position; each new text counts the
    // block total down by a second.
    const Contador c = CalculaContador(d.selectionEnd(), d.currentPosition(), estado.ContadorDecorrido);
    estado.ProgressComercial = c.progresso;
    gaugeDoItem_ = true;
    if (c.texto != estado.MEComercial) {
        estado.MEComercial = c.texto;
        MEComercialChange();
    }
    estado.ItemBlocoDescartado = false;
    CalculaMixagem(QStringLiteral("C"));
    Dataset& q = dm_.Q_Comercial;
    // These checks run only with the cursor on the first row. A live text there is started,
    // stopping this deck's follower, or skipped when its file is missing, and the tick ends.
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
        // An audio or complement row without a file, other than a time announcement, is skipped
        // and flagged as discarded for this tick.
        if ((ehAudio(tipo) || tipo == u"R") && !horaCerta() && !arquivoAudio()) {
            descartaLinha();
            estado.ItemBlocoDescartado = true;
        }
        // A song row that is now first and has no file is skipped, and the tick ends there.
        if (temLinhas() && campoLinha("COM_TIPO") == u"M" && !arquivoAudio()) {
            descartaLinha();
            mudou();
            return;
        }
    }
    // Arms the next item only in plain state "C", outside loop mode, with nothing armed, and on
    // the last tick before the mix point.
    if (estado.EstadoBloco == u"C" && !estado.SBLoopComercialFoco && !Comercial.DeckArmado()
        && Comercial.UltimoTickAntes(k, estado.TempoMixagem))
        planeja(k);
    // Past the mix point the advance runs; a successful hand-over stops this follower.
    if (Comercial[k].Seguidor->isActive() && Comercial.PassouMix(k, estado.TempoMixagem))
        ProximoComercial(k);
    mudou();
}

// The last tick before the mix point: the item the advance will start is loaded now on the
// other deck, armed on the exact frame of the mix point. Only the plain case is planned (the
// next row an audio item whose file is there); everything else is left to the advance.
void TMotorBloco::planeja(int k)
{
    const int o = TParDecks::Outro(k);
    // Nothing is armed on a deck that is still fading out or playing.
    if (MixaComercial.Ativo() && estado.DeckComercialFade == o)
        return;
    if (Comercial[o].deck.state() == Deck::Running || !temLinhas())
        return;
    Dataset& q = dm_.Q_Comercial;
    // Rows are read by index after fetching them all, leaving the cursor in place.
    q.fetchAll();
    auto valor = [&q](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QLatin1String(campo))).toString(); };
    int r = 0;
    const int n = q.fetchedCount();
    // Leading rows that still carry the key on air on deck k are passed over, since that row is
    // only removed at the advance.
    while (r < n && valor(r, "COM_CODIGO").toInt() == codigoNoAr_[k])
        ++r;
    if (r >= n)
        return;
    const QString tipo = valor(r, "COM_TIPO");
    std::optional<QString> caminho;
    // Time announcements, live texts and other kinds are never armed; complement items take the
    // commercial path.
    if ((ehAudio(tipo) && valor(r, "COM_CLIENTE") != u"HORA CERTA") || tipo == u"R")
        caminho = existente(caminhos_.commercial(valor(r, "COM_DISPOSITIVO"), valor(r, "COM_EXTENSAO")));
    else if (tipo == u"M")
        caminho = existente(caminhos_.song(valor(r, "COM_DRIVE"), valor(r, "COM_DISPOSITIVO"), valor(r, "COM_EXTENSAO")));
    if (!caminho)
        return;
    // The other deck is silenced before the item is armed on it.
    Comercial[o].deck.setVolume(0);
    Comercial.Arma(k, *caminho, valor(r, "COM_CODIGO").toInt(), tipo, estado.TempoMixagem);
}

// ---------------------------------------------------------------- start, continue, advance

void TMotorBloco::SBPlayComercialClick()
{
    const bool sat = cfg("CFG_SATATIVO") == u"S";
    // The start window is checked only in manual operation. Without satellite it needs
    // CFG_BLOQUEIOMANUAL, and with satellite CFG_BLOQUEIOSAT. Under automatic the first branch's
    // test ends in !automatico(), so roda is false.
    const bool roda = (!sat || automatico()) ? (cfg("CFG_BLOQUEIOMANUAL") == u"S" && !automatico())
                                             : cfg("CFG_BLOQUEIOSAT") == u"S";
    estado.JanelaBreakFechada = roda ? VerificaJanelaBreak() : false;
    // A closed window means another block was selected because none fits now, so nothing starts.
    if (!estado.JanelaBreakFechada) {
        if (AM_Comercial1().hasFile() && !automatico())
            AM_Comercial1().stop();
        MixaComercial.Para();
        if (estado.SBPlayComercialHabilitado) {
            // Under automatic the block starts on deck 2 when deck 1 still holds a file, else on
            // deck 1; manual operation always uses deck 1.
            if (automatico())
                IniciaBloco(AM_Comercial1().hasFile() ? 2 : 1);
            else
                IniciaBloco(1);
        }
    }
    mudou();
}

void TMotorBloco::IniciaBloco(int k)
{
    Dataset& q = dm_.Q_Comercial;
    if (ganchos.FocaGrade)
        ganchos.FocaGrade();
    estado.SBPausaComercialFoco = false;
    if (!q.isActive()) {
        nadaASerExecutado();
        mudou();
        return;
    }
    // Reopened so the rows reflect what was imported or removed since, with the cursor on the
    // first row.
    q.close();
    q.open();
    q.first();
    if (!temLinhas() && automatico()) {
        // An empty block: the next one. One pass over the day's blocks at most, then wait.
        Dataset& b = dm_.Q_Break2;
        // blocosVazios_ counts empty blocks met in a row and every load resets it. E.g. with 3
        // blocks in the list, the 4th empty one gives 4 > 3 and the engine waits.
        const int total = b.isActive() ? b.recordCount() : 0;
        if (++blocosVazios_ > total || !b.isActive()) {
            blocosVazios_ = 0;
            nadaASerExecutado();
            mudou();
            return;
        }
        b.next();
        // Past the last block, automatic operation ends from 23:00. Earlier, the day's blocks are
        // loaded again, or the list returns to its first block.
        if (b.eof()) {
            const QTime agora = dm_.now().time();
            if (agora >= QTime(23, 0, 0)) {
                blocosVazios_ = 0;
                if (ganchos.EncerraModoAutomatico)
                    ganchos.EncerraModoAutomatico();
                mudou();
                return;
            }
            if (ganchos.CarregaBreaksDoDia)
                ganchos.CarregaBreaksDoDia();
            else
                b.first();
        }
        // Activating the next block is left to the block engine, and this start ends here.
        blocos_.BAtivaBreakClick();
        return;
    }
    // Rows without a block name count as nothing to play; the automatic music list may still be
    // loaded.
    if (!temLinhas() || campoLinha("COM_BREAK").isEmpty()) {
        nadaASerExecutado();
        if (ganchos.CarregaListaAutomatica)
            ganchos.CarregaListaAutomatica();
        mudou();
        return;
    }
    blocosVazios_ = 0;
    // Adds a whole day, keeping the countdown above zero; the one-day display is unchanged, e.g.
    // 120 s becomes 86520 s, still shown as 00:02:00.
    blocos_.estado.TempoTotalBloco += Duration::fromSeconds(kDia);
    const Dataset& b = dm_.Q_Break2;
    // The block on air is remembered by code and name, so that block is the one marked played at
    // its end wherever the list has moved.
    blocoNoAr_ = b.isActive() && !b.isEmpty() ? b.asInteger(QStringLiteral("BREAK_CODIGO")) : 0;
    nomeBlocoNoAr_ = campoLinha("COM_BREAK");
    estado.SBPlayComercialFoco = true;
    estado.SBPlayComercialHabilitado = false;
    q.first();
    estado.LBBreakHabilitado = false;
    // Deck k starts empty and with no key on air, so iniciaPrimeira loads it.
    Comercial.CancelaArme();
    Comercial[k].deck.clear();
    codigoNoAr_[k] = 0;
    iniciaPrimeira(k, false);
    if (Comercial[k].deck.hasFile() && ganchos.CarregaListaAutomatica)
        ganchos.CarregaListaAutomatica();
    mudou();
}

// The continue routine: after a text, pause, complement, stop in loop mode or skipped first row,
// the block goes on from its first remaining row on deck 1.
void TMotorBloco::SBPlayComercial2Click()
{
    estado.PFundoComercialVisivel = true;
    if (ganchos.CarregaListaAutomatica)
        ganchos.CarregaListaAutomatica();
    estado.SBPausaComercialFoco = false;
    // When no rows are left the block ends, keeping its rundown file.
    if (!temLinhas()) {
        fimDeBloco2();
        return;
    }
    dm_.Q_Comercial.first();
    // Rows without a block name put the tab back to idle: counter zeroed, block list and play key
    // enabled.
    if (campoLinha("COM_BREAK").isEmpty()) {
        if (ganchos.RepintaGrade)
            ganchos.RepintaGrade();
        zeraContador();
        TimerComercial1()->stop();
        paraAnimacaoNoAr();
        estado.LBBreakHabilitado = true;
        estado.SBPlayComercialFoco = false;
        estado.SBPlayComercialHabilitado = true;
        mudou();
        return;
    }
    estado.SBPlayComercialFoco = true;
    estado.SBPlayComercialHabilitado = false;
    estado.LBBreakHabilitado = false;
    // A first item armed on deck 1 over the music list's mix point is kept: it is adopted below.
    const bool armado1 = Comercial.DeckArmado() == 1;
    if (!armado1)
        Comercial.CancelaArme();
    // Both decks are emptied, except deck 1 while it holds the armed first item; no key is on air
    // after this.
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

// The first row on deck k; `continua`: the continue routine (else the block start).
void TMotorBloco::iniciaPrimeira(int k, bool continua)
{
    Dataset& q = dm_.Q_Comercial;
    q.first();
    // A live text in first place waits for the announcer and stops no follower. One without its
    // file is skipped, and the continue routine starts over.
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
    // Loops until deck k holds a file that is not merely armed; each pass looks at the new first
    // row.
    while (!Comercial[k].deck.hasFile() || Comercial.DeckArmado() == k) {
        if (!temLinhas()) {
            fimDeBloco2();
            return;
        }
        q.first();
        const QString tipo = campoLinha("COM_TIPO");
        // A time announcement plays through SBPlayHoraClick. On continue its row is removed first.
        // On start its key is read before the hook runs and the row is removed afterwards by that
        // key.
        if (ehAudio(tipo) && horaCerta()) {
            estado.HoraCertaDaLista = true;
            estado.SBPlayComercialFoco = false;
            q.first();
            if (continua) {
                excluiPrimeira();
                if (ganchos.SBPlayHoraClick)
                    ganchos.SBPlayHoraClick();
            } else {
                const int codigo = codigoLinha();
                if (ganchos.SBPlayHoraClick)
                    ganchos.SBPlayHoraClick();
                excluiLinha(codigo);
            }
            estado.SBPlayComercialFoco = true;
            mudou();
            return;
        }
        // A loaded item ends the loop through its condition. A row that cannot be loaded is
        // skipped; on continue, a skipped commercial or jingle restarts the continue routine.
        if (ehAudio(tipo) || tipo == u"M") {
            const std::optional<QString> a = arquivoAudio();
            if (a && carregaDeck(k, *a) == Carga::Ok) {
                MudaEstadoBloco(QStringLiteral("C"));
                continue;
            }
            descartaPrimeira();
            if (continua && ehAudio(tipo)) {
                SBPlayComercial2Click();
                return;
            }
            continue;
        }
        // A complement item loads like audio. Its text panel opens only in manual operation and
        // when the text file exists, and on continue the pause key then takes focus.
        if (tipo == u"R") {
            const std::optional<QString> a = arquivoAudio();
            if (a && carregaDeck(k, *a) == Carga::Ok) {
                TimerComercial2()->stop();
                if (arquivoTexto(campoLinha("COM_DISP_RABICHO")) && !automatico()) {
                    mostraComplemento();
                    if (continua)
                        estado.SBPausaComercialFoco = true;
                }
                continue;
            }
            descartaPrimeira();
            continue;
        }
        if (tipo == u"T") {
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
    const int o = TParDecks::Outro(k);
    tavro::clock::Timer* t = Comercial[k].Seguidor;
    Dataset& q = dm_.Q_Comercial;
    registraMusica();
    // In loop mode the block does not advance: the first row's commercial goes to the loop player
    // and nothing else moves.
    if (estado.SBLoopComercialFoco) {
        t->stop();
        Comercial.CancelaArme();
        if (temLinhas()) {
            q.first();
            const std::optional<MediaPath> p = caminhos_.commercial(campoLinha("COM_DISPOSITIVO"), campoLinha("COM_EXTENSAO"));
            if (p && ganchos.TocaLoopComercial)
                ganchos.TocaLoopComercial(p->path);
        }
        mudou();
        return;
    }
    // The row that aired on this deck, by its key: never another one.
    if (codigoNoAr_[k] != 0)
        excluiLinha(codigoNoAr_[k]);

    // In state "C" the rows are walked from the first until one can go on, skipping what cannot;
    // the block ends when none is left.
    if (estado.EstadoBloco == u"C") {
        for (;;) {
            if (!temLinhas()) {
                fimDeBloco1(k);
                return;
            }
            q.first();
            const QString tipo = campoLinha("COM_TIPO");
            // A time announcement switches to state "H" and its row is removed; the "H" branch
            // below plays it.
            if (ehAudio(tipo) && horaCerta()) {
                estado.HoraCertaDaLista = true;
                MudaEstadoBloco(QStringLiteral("H"));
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
            // A complement or song without a file stays first for the follower's next tick to
            // skip; one that fails to open is skipped here.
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
            if (tipo == u"T")
                break; // the follower's next tick starts the live text
            descartaPrimeira();
        }
    } else {
        Comercial.CancelaArme();
    }

    // In state "V" the block stops here and the jingle key takes over.
    if (estado.EstadoBloco == u"V") {
        zeraContador();
        t->stop();
        paraAnimacaoNoAr();
        estado.LBBreakHabilitado = true;
        estado.SBPlayComercialFoco = false;
        if (ganchos.SBPlayVinhetaComercialClick)
            ganchos.SBPlayVinhetaComercialClick();
        estado.SBPlayComercialFoco = true;
    }
    // In state "H", under automatic with the block empty and the music list set to play with rows,
    // the announcement ends the block and the music list starts. Otherwise the block waits on the
    // announcement.
    if (estado.EstadoBloco == u"H") {
        const bool area = ganchos.PlayAreaAutomatico && ganchos.PlayAreaAutomatico() && ganchos.AreaTemLinhas
                          && ganchos.AreaTemLinhas();
        if (automatico() && !temLinhas() && area) {
            estado.HoraCertaDaLista = false;
            estado.SBPlayComercialFoco = false;
            if (ganchos.SBPlayHoraClick)
                ganchos.SBPlayHoraClick();
            TimerComercial1()->stop();
            TimerComercial2()->stop();
            if (ganchos.ParaEscuta)
                ganchos.ParaEscuta();
            paraAnimacaoNoAr();
            zeraContador();
            estado.LBBreakHabilitado = true;
            estado.SBPlayComercialHabilitado = true;
            if (ganchos.IniciaArea)
                ganchos.IniciaArea();
        } else {
            estado.HoraCertaDaLista = true;
            zeraContador();
            t->stop();
            MixaComercial.Para();
            paraAnimacaoNoAr();
            estado.SBPlayComercialFoco = false;
            if (ganchos.SBPlayHoraClick)
                ganchos.SBPlayHoraClick();
            estado.SBPlayComercialFoco = true;
        }
    }
    // In state "P" the block halts after this item, and the pause key holds focus until pressed
    // again.
    if (estado.EstadoBloco == u"P") {
        zeraContador();
        t->stop();
        paraAnimacaoNoAr();
        estado.SBPausaComercialFoco = true;
    }
    mudou();
}

// ---------------------------------------------------------------- end of block

void TMotorBloco::marcaBlocoTocado(bool apagaRoteiro)
{
    // The block list is reloaded first. The ended block is then taken by its remembered code, or
    // by the current list row when none was remembered.
    if (blocos_.RecarregaBreaks)
        blocos_.RecarregaBreaks();
    Dataset& b = dm_.Q_Break2;
    int codigo = blocoNoAr_;
    QString nome = nomeBlocoNoAr_;
    if (codigo == 0 && b.isActive() && !b.isEmpty()) {
        codigo = b.asInteger(QStringLiteral("BREAK_CODIGO"));
        nome = b.asString(QStringLiteral("BREAK_BREAK"));
    }
    // The block that ended is the one marked played, wherever the block list stands now.
    try {
        // A duration of 00:00:00 marks the block as played. A database error is logged, and the
        // rest of the end still runs.
        dm_.DB_Corvel.exec(QStringLiteral("UPDATE TB_BREAK SET BREAK_DURACAO = :D WHERE BREAK_CODIGO = :C"),
                           {{"D", QStringLiteral("00:00:00")}, {"C", codigo}});
        if (b.isActive())
            b.refresh();
    } catch (const std::exception& e) {
        GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("Fim do Bloco"),
                     QStringLiteral("Banco de dados"));
    }
    blocos_.estado.EdTempoTotal = QStringLiteral("00:00:00");
    blocos_.estado.TempoTotalBloco = Duration();
    // With apagaRoteiro the block's rundown file is removed too; a file that cannot be removed is
    // logged.
    if (apagaRoteiro && !nome.isEmpty()) {
        const QString arquivo = blocos_.ArquivoRoteiro(nome);
        if (!arquivo.isEmpty() && !QFile::remove(arquivo))
            GravaErroLog(kTela, kUsuario, QStringLiteral("Não foi possível excluir %1").arg(arquivo),
                         QStringLiteral("Fim do Bloco"), QStringLiteral("Arquivo"));
    }
    // Clears the remembered block, so a later end without one falls back on the list row.
    blocoNoAr_ = 0;
    nomeBlocoNoAr_.clear();
}

// At the list end, automatic operation ends from 23:00, and segunda also reloads the day's blocks.
// Before 23:00 the day is reloaded or the list returns to its first block.
void TMotorBloco::proximoBlocoAutomatico(bool segunda)
{
    Dataset& b = dm_.Q_Break2;
    if (!b.isActive() || b.isEmpty())
        return;
    b.next();
    if (b.eof()) {
        if (dm_.now().time() >= QTime(23, 0, 0)) {
            if (ganchos.EncerraModoAutomatico)
                ganchos.EncerraModoAutomatico();
            if (segunda && ganchos.CarregaBreaksDoDia)
                ganchos.CarregaBreaksDoDia();
            return;
        }
        if (ganchos.CarregaBreaksDoDia)
            ganchos.CarregaBreaksDoDia();
        else
            b.first();
    }
    blocos_.BAtivaBreakClick();
}

// Ends the block from the advance of deck k and removes its rundown file. Under automatic, the
// music list starts when set to play and has rows, else the next block. Manual operation may
// advance the list and open the satellite line, per configuration.
void TMotorBloco::fimDeBloco1(int k)
{
    estado.BreakPendente = false;
    zeraContador();
    Comercial[k].Seguidor->stop();
    paraAnimacaoNoAr();
    marcaBlocoTocado(true);
    estado.LBBreakHabilitado = true;
    estado.SBPlayComercialFoco = false;
    estado.SBPlayComercialHabilitado = true;
    if (ganchos.RepintaGrade)
        ganchos.RepintaGrade();
    blocos_.estado.MensagemStatus = kFimDoBloco;
    mudou();
    if (automatico()) {
        if (ganchos.PlayAreaAutomatico && ganchos.PlayAreaAutomatico() && ganchos.AreaTemLinhas && ganchos.AreaTemLinhas()) {
            if (ganchos.IniciaArea)
                ganchos.IniciaArea();
            return;
        }
        proximoBlocoAutomatico(false);
        return;
    }
    if (cfg("CFG_BLOCOAUTOFIM") == u"S")
        AvancaBreak();
    if (cfg("CFG_ABRIRLINHA") == u"S" && cfg("CFG_SATATIVO") == u"S" && ganchos.AbreLinhaSatelite)
        ganchos.AbreLinhaSatelite();
    mudou();
}

void TMotorBloco::fimDeBloco2()
{
    zeraContador();
    TimerComercial1()->stop();
    TimerComercial2()->stop();
    paraAnimacaoNoAr();
    estado.LBBreakHabilitado = true;
    estado.SBPlayComercialFoco = false;
    estado.SBPlayComercialHabilitado = true;
    if (ganchos.RepintaGrade)
        ganchos.RepintaGrade();
    blocos_.estado.MensagemStatus = kFimDoBloco;
    // The remembered block is saved before the list may advance and restored before marking, so
    // the block that ended is the one marked; its rundown file stays.
    const int codigo = blocoNoAr_;
    const QString nome = nomeBlocoNoAr_;
    if (cfg("CFG_BLOCOAUTOFIM") == u"S" && !automatico())
        AvancaBreak();
    if (cfg("CFG_ABRIRLINHA") == u"S" && cfg("CFG_SATATIVO") == u"S" && !automatico() && ganchos.AbreLinhaSatelite)
        ganchos.AbreLinhaSatelite();
    blocoNoAr_ = codigo;
    nomeBlocoNoAr_ = nome;
    marcaBlocoTocado(false);
    mudou();
    if (!automatico())
        return;
    estado.BreakPendente = false;
    // Under automatic the music list starts only when the block has no rows left; otherwise the
    // next block is activated.
    if (ganchos.PlayAreaAutomatico && ganchos.PlayAreaAutomatico() && ganchos.AreaTemLinhas && ganchos.AreaTemLinhas()
        && !temLinhas()) {
        if (ganchos.IniciaArea)
            ganchos.IniciaArea();
        return;
    }
    proximoBlocoAutomatico(true);
}

// ---------------------------------------------------------------- stop and Enter

void TMotorBloco::SBStopComercialClick()
{
    Dataset& q = dm_.Q_Comercial;
    estado.SBPausaComercialFoco = false;
    MudaEstadoBloco(QStringLiteral("C"));
    Comercial.CancelaArme();
    if (ganchos.FocaGrade)
        ganchos.FocaGrade();
    const bool noAr = !estado.SBPlayComercialHabilitado;
    const QString ed = blocos_.estado.EdTempoTotal;
    // While a block is on air, the current item's time minus the counter, plus 2 s, goes back onto
    // the total and is saved as the selected block's duration. E.g. an item of 00:30 with the
    // counter at 00:12 adds 20 s.
    if (noAr && !ed.isEmpty() && ed != u"00:00:00" && !campoLinha("COM_TEMPO").isEmpty()) {
        q.first();
        const std::optional<Duration> item = Duration::fromMmSs(campoLinha("COM_TEMPO"));
        const std::optional<Duration> contador = Duration::fromMmSs(estado.MEComercial);
        if (item && contador) {
            blocos_.estado.TempoTotalBloco += (*item - *contador) + Duration::fromSeconds(2);
            mostraTotal();
            if (blocos_.RecarregaBreaks)
                blocos_.RecarregaBreaks();
            Dataset& b = dm_.Q_Break2;
            if (b.isActive() && !b.isEmpty()) {
                try {
                    b.edit();
                    b.setValue(QStringLiteral("BREAK_DURACAO"), blocos_.estado.EdTempoTotal);
                    b.post();
                    b.applyUpdates();
                } catch (const std::exception& e) {
                    // A failed save is cancelled and logged, and the stop goes on.
                    b.cancel();
                    GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("SBStopComercialClick"),
                                 QStringLiteral("Banco de dados"));
                }
            }
        }
    }
    // Every stop ends automatic operation.
    blocos_.ModoAutomatico = false;
    // Only a block on air is halted. The song is logged if due, both decks, the loop and both
    // timers stop, and the tab returns to waiting.
    if (noAr) {
        registraMusica();
        for (int k : {1, 2})
            if (Comercial[k].deck.hasFile())
                Comercial[k].deck.stop();
        if (ganchos.ParaLoopComercial)
            ganchos.ParaLoopComercial();
        TimerComercial1()->stop();
        TimerComercial2()->stop();
        paraAnimacaoNoAr();
        if (ganchos.ParaEscuta)
            ganchos.ParaEscuta();
        zeraContador();
        estado.LBBreakHabilitado = true;
        estado.SBPlayComercialFoco = false;
        estado.SBPlayComercialHabilitado = true;
        mostraMensagem(QStringLiteral("\"Stop\""), true);
        blocos_.estado.MensagemStatus = kEsperando;
    }
    // Loaded decks are silenced unless a fade is running.
    for (int k : {1, 2})
        if (Comercial[k].deck.hasFile() && !MixaComercial.Ativo())
            Comercial[k].deck.setVolume(0);
    // In loop mode the stop ends the loop, removes its row and continues the block.
    if (estado.SBLoopComercialFoco) {
        estado.SBLoopComercialFoco = false;
        q.first();
        excluiPrimeira();
        SBPlayComercial2Click();
    }
    mudou();
}

void TMotorBloco::EnterBloco()
{
    if (!temLinhas())
        return;
    dm_.Q_Comercial.first();
    const bool area = ganchos.AreaNoAr && ganchos.AreaNoAr();
    // Enter mixes only while the block has focus and the music list is off air. Live texts and
    // complements are never mixed, and commercials are not when CFG_PERMISSAOMIXACOMERCIAL is "N".
    if (!estado.SBPlayComercialFoco || area)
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
    // The deck whose timer runs is the one faded out after the advance puts the next item on the
    // other deck.
    const int k = TimerComercial1()->isActive() ? 1 : TimerComercial2()->isActive() ? 2 : 0;
    if (k == 0)
        return;
    dm_.Q_Comercial.first();
    estado.DeckComercialFade = k;
    ProximoComercial(k);
    MixaComercial.Inicia();
    mudou();
}

// ---------------------------------------------------------------- live text, complement

void TMotorBloco::iniciaTextoVivo(int timerDeck)
{
    // A named background track is the first of its wav or mp3 files that exists. If it cannot be
    // opened, the text goes on without it.
    const QString trilha = campoLinha("COM_DISP_TRILHA");
    if (!trilha.isEmpty()) {
        for (const char* ext : {"wav", "mp3"}) {
            const std::optional<QString> p = existente(caminhos_.commercial(trilha, QLatin1String(ext)));
            if (!p)
                continue;
            try {
                vinhetas_->Toca(*p, true);
            } catch (const DeckOpenError&) {
                // A track that cannot be opened: the text is read without it.
            }
            break;
        }
    }
    estado.AbaAtiva = QStringLiteral("TabTexto");
    if (ganchos.RestauraJanela)
        ganchos.RestauraJanela();
    estado.ME_TituloTexto = campoLinha("COM_CLIENTE");
    const std::optional<QString> texto = arquivoTexto(campoLinha("COM_DISPOSITIVO"));
    // The text's lines are shown on the text tab; an unreadable file shows none.
    estado.Textos = texto ? tavro::text::readCp1252Lines(*texto).value_or(QStringList()) : QStringList();
    // timerDeck 1 or 2 stops that deck's follower; 0 stops none.
    if (timerDeck == 1 || timerDeck == 2)
        Comercial[timerDeck].Seguidor->stop();
    // State "T" holds the block until the pause key ends the text.
    MudaEstadoBloco(QStringLiteral("T"));
}

void TMotorBloco::mostraComplemento()
{
    if (ganchos.RestauraJanela)
        ganchos.RestauraJanela();
    // Any closing of the panel is stopped before TimerRabicho1 opens it. State "P" holds the block
    // after the current item.
    estado.PanelRabichoVisivel = true;
    TimerRabicho2->stop();
    TimerRabicho1->start();
    estado.AbaAtiva = QStringLiteral("TabExecucao");
    const std::optional<QString> texto = arquivoTexto(campoLinha("COM_DISP_RABICHO"));
    estado.TextoRabicho = texto ? tavro::text::readCp1252Lines(*texto).value_or(QStringList()) : QStringList();
    blocos_.estado.MensagemStatus = kComplemento;
    MudaEstadoBloco(QStringLiteral("P"));
}

void TMotorBloco::timerRabicho1()
{
    int& h = estado.PanelRabichoAltura;
    // Grows to 500 px on a bar 703 wide, or 615 px on one 704 or wider; from 0 to 500 takes 25
    // ticks. A narrower bar stops the timer at once.
    if ((h < 500 && LarguraBarra == 703) || (h < 615 && LarguraBarra >= 704))
        h += 20;
    else
        TimerRabicho1->stop();
    mudou();
}

void TMotorBloco::timerRabicho2()
{
    int& h = estado.PanelRabichoAltura;
    // Shrinks by 20 px a tick while at least 10. E.g. from 615 it reaches 15, then -5, and the
    // next tick sets 0 and hides the panel.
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
    // The pause button always shows the on-air tab before acting like the space bar.
    if (ganchos.FocaGrade)
        ganchos.FocaGrade();
    estado.AbaAtiva = QStringLiteral("TabExecucao");
    teclaPausa();
}

void TMotorBloco::BarraEspacoExecute(bool buscaComFoco)
{
    // Ignored while the search field has focus or a jingle is set to fire the block.
    if (buscaComFoco || estado.VinhetaDisparaBloco)
        return;
    estado.AbaAtiva = QStringLiteral("TabExecucao");
    // Only a start request may move to another block: never under a block on air.
    if (cfg("CFG_BLOQUEIOMANUAL") == u"S" && estado.SBPlayComercialHabilitado)
        VerificaJanelaBreak();
    teclaPausa();
}

void TMotorBloco::teclaPausa()
{
    Dataset& q = dm_.Q_Comercial;
    // In a live text the key ends it: the airing is logged if configured, the text row removed,
    // the track stopped, and the block continues.
    if (estado.EstadoBloco == u"T") {
        if (temLinhas()) {
            q.first();
            if (cfg("CFG_GRAVARIRRADIACAO") == u"S")
                registro_.RegistraIrradiacao();
            excluiPrimeira();
        }
        paraVinhetas();
        MudaEstadoBloco(QStringLiteral("C"));
        SBPlayComercial2Click();
    } else if (estado.PanelRabichoVisivel) {
        // With the complement panel up: if it is still opening or the item has progress, it closes
        // and the item plays on. If the first row is no longer the complement, it closes and the
        // block continues. Otherwise the block continues with it up.
        if (TimerRabicho1->isActive() || estado.ProgressComercial > 0) {
            TimerRabicho1->stop();
            TimerRabicho2->start();
            MudaEstadoBloco(QStringLiteral("C"));
            estado.SBPausaComercialFoco = false;
            mostraMensagem(kPlay, false);
        } else if (!primeiraEh(u"R")) {
            TimerRabicho2->start();
            MudaEstadoBloco(QStringLiteral("C"));
            SBPlayComercial2Click();
            estado.SBPausaComercialFoco = false;
            mostraMensagem(kPlay, false);
        } else {
            MudaEstadoBloco(QStringLiteral("C"));
            SBPlayComercial2Click();
            estado.SBPausaComercialFoco = false;
            mostraMensagem(kComplemento, false);
        }
    } else if (estado.EstadoBloco == u"P" && !estado.SBPausaComercialFoco) {
        MudaEstadoBloco(QStringLiteral("C"));
        paraVinhetas();
        mostraMensagem(kPlay, false);
    } else if (estado.SBPlayComercialFoco) {
        if (estado.EstadoBloco != u"P") {
            MudaEstadoBloco(QStringLiteral("P"));
            if (!estado.SBPlayVinhetaComercialHabilitado) {
                estado.SBPlayVinhetaComercialHabilitado = true;
                estado.SBPlayVinhetaComercialFoco = false;
            }
            mostraMensagem(kPausa, false);
        }
        if (estado.SBPausaComercialFoco && !(ganchos.AreaNoAr && ganchos.AreaNoAr())) {
            if (temLinhas())
                q.first();
            MudaEstadoBloco(QStringLiteral("C"));
            estado.SBPausaComercialFoco = false;
            SBPlayComercial2Click();
            mostraMensagem(kPlay, false);
        }
    } else {
        MudaEstadoBloco(QStringLiteral("C"));
        SBPlayComercialClick();
        estado.SBPausaComercialFoco = false;
        mostraMensagem(kPlay, false);
    }
    mudou();
}

// ---------------------------------------------------------------- start window, block keys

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
        // falta counts seconds until the block time and passou seconds since, both modulo a day.
        // E.g. at 23:58 a block at 00:02 has falta 240, inside a 5-minute window of 300.
        const qint64 falta = ((ts - agora) % kDia + kDia) % kDia;
        const qint64 passou = ((agora - ts) % kDia + kDia) % kDia;
        return falta <= antes || passou <= depois;
    };
    const QString s = b.asString(QStringLiteral("BREAK_BREAK"));
    // When the selected block is inside the window, the selection stays and the start may go on.
    if (dentro(s))
        return false;
    b.fetchAll();
    const int n = b.fetchedCount();
    const int atual = std::max(0, b.recNo());
    const int col = b.fieldIndex(QStringLiteral("BREAK_BREAK"));
    // Otherwise the first block inside the window is searched from the selected row to the end,
    // then from the top.
    int achado = -1;
    for (int r = atual; r < n && achado < 0; ++r)
        if (dentro(b.valueAt(r, col).toString()))
            achado = r;
    for (int r = 0; r < n && achado < 0; ++r)
        if (dentro(b.valueAt(r, col).toString()))
            achado = r;
    if (ganchos.FocaListaBlocos)
        ganchos.FocaListaBlocos();
    // A found block is selected and activated; if it has no rows, the one after it is activated
    // instead. The start may go on.
    if (achado >= 0) {
        b.moveTo(achado);
        blocos_.BAtivaBreakClick();
        if (!temLinhas()) {
            b.next();
            blocos_.BAtivaBreakClick();
        }
        return false;
    }
    // When no block fits, the one after the selected block is activated and the window is reported
    // closed, so the caller starts nothing.
    b.moveTo(atual);
    b.next();
    blocos_.BAtivaBreakClick();
    estado.JanelaBreakFechada = true;
    return true;
}

void TMotorBloco::AvancarBlocoExecute()
{
    // The block keys work only while the block list is enabled; starting a block disables it.
    if (!estado.LBBreakHabilitado)
        return;
    AvancaBreak();
}

void TMotorBloco::VoltarBlocoExecute()
{
    // Moves to the previous block and loads it as a list click would.
    if (!estado.LBBreakHabilitado || !dm_.Q_Break2.isActive())
        return;
    if (ganchos.FocaListaBlocos)
        ganchos.FocaListaBlocos();
    dm_.Q_Break2.prior();
    blocos_.LBBreakClick();
    mudou();
}

// Moves the block list one row down and loads it like a click. It is also used at a manual block
// end when CFG_BLOCOAUTOFIM is "S".
void TMotorBloco::AvancaBreak()
{
    if (!dm_.Q_Break2.isActive())
        return;
    if (ganchos.FocaListaBlocos)
        ganchos.FocaListaBlocos();
    dm_.Q_Break2.next();
    blocos_.LBBreakClick();
    mudou();
}
