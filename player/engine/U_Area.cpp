#include "player/engine/U_Area.h"

#include "player/engine/U_Agenda.h"
#include "shared/U_Funcoes.h"

#include <QFile>
#include <utility>
#include <random>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;


namespace {
bool temAudio(const QString& tipo)
{
    return tipo == u"M" || tipo == u"V" || tipo == u"E";
}

// The cursor of a dataset, put back as it was (past the last row included).
class GuardaCursor {
public:
    explicit GuardaCursor(Dataset& q) : q_(q), pos_(q.recNo()), eof_(q.eof()), bof_(q.bof()) {}
    ~GuardaCursor()
    {
        try {
            if (!q_.isActive() || q_.isEmpty())
                return;
            if (bof_ && pos_ == 0) {
                q_.first();
            } else if (!q_.moveTo(pos_)) {
                q_.last();
            }
            if (eof_) {
                q_.last();
                q_.next();
            }
        } catch (...) {
        }
    }

private:
    Dataset& q_;
    int pos_;
    bool eof_, bof_;
};
} // namespace

TArea::TArea(TDM1& dm, TEstadoNoAr& noAr, TRegistro& registro, tavro::clock::Clock& relogio,
             tavro::audio::Output* saida, MediaPaths caminhos, tavro::fs::PathMap mapa, QObject* parent)
    : QObject(parent), Area(QStringLiteral("AM_Area1"), QStringLiteral("AM_Area2"), saida, relogio),
      MixaArea(relogio), LoopArea(QStringLiteral("AM_LoopArea"), saida, relogio), dm_(dm), noAr_(noAr),
      lista_(dm.DB_Corvel, QStringLiteral("Q_AreaNoAr")), registro_(registro), relogio_(relogio),
      caminhos_(std::move(caminhos)), mapa_(std::move(mapa))
{
    // The list the engine plays from, its own: the announcer's list keeps its cursor.
    lista_.setSql({QStringLiteral("Select * from Tb_Area"), QStringLiteral("Order by Are_Ordem, Are_Codigo Desc")});
    lista_.setUpdateTable(QStringLiteral("TB_AREA"), {QStringLiteral("ARE_CODIGO")});
    lista_.setCachedUpdates(true);
    lista_.setGeneratorField(QStringLiteral("ARE_CODIGO"), QStringLiteral("GEN_AREA"));
    Aleatorio = [this](int n) {
        std::mt19937 g(quint32(relogio_.now().toMSecsSinceEpoch()) ^ quint32(relogio_.elapsedMs() * 2654435761u));
        return int(std::uniform_int_distribution<int>(0, n - 1)(g));
    };
    for (int k : {1, 2}) {
        Area[k].AoAbrir = [this, k] { AM_AreaOpenComplete(k); };
        Area[k].AoSeguir = [this, k] { TimerAreaTimer(k); };
    }
    // The next row armed on its frame started: the hand-over is due now.
    Area.AoIniciarArmado = [this](int o) {
        const int d = TParDecks::Outro(o);
        if (Area[d].Seguidor->isActive())
            noMix(d);
    };
    LoopArea.AoAbrir = [this] { AM_LoopAreaOpenComplete(); };
    LoopArea.AoSeguir = [this] { TimerLoopAreaTimer(); };

    MixaArea.Alvo = [this]() -> Deck* {
        const int k = estado.DeckAreaFade;
        return k == 1 || k == 2 ? &Area[k].deck : nullptr;
    };
    MixaArea.TempoFade = [this]() -> std::optional<int> {
        estado.SBMixaAreaHabilitado = false;
        const ConfigMixagem c = ConfigMixagem::Le(dm_.TB_Configuracao);
        const QString& t = estado.TipoItemArea;
        if (t == u"M" || t == u"E")
            return c.FadeMusica;
        if (t == u"C")
            return c.FadeComercial;
        if (t == u"V")
            return c.FadeVinheta;
        return 0; // not faded: stopped at once (and a pending stop of the list honoured)
    };
    MixaArea.AoChegarAoFim = [this](Deck& d) {
        // Stopped first, then the level back: no burst at full level.
        d.stop();
        d.setVolume(0);
        estado.SBMixaAreaHabilitado = true;
        if (estado.PararAposFadeArea) {
            estado.PararAposFadeArea = false;
            para(!std::exchange(fadeAgendado_, false));
        }
        mudou();
    };
}

// ---------------------------------------------------------------- helpers

QString TArea::cfg(const char* nome) const
{
    const Dataset& c = dm_.TB_Configuracao;
    const QString f = QLatin1String(nome);
    return c.isActive() && !c.isEmpty() && c.hasField(f) ? c.asString(f) : QString();
}

void TArea::mudou()
{
    estado.CodigoCursor = lista_.isActive() && !lista_.isEmpty() && !lista_.eof()
                              ? lista_.asInteger(QStringLiteral("ARE_CODIGO"))
                              : 0;
    emit EstadoMudou();
}

void TArea::foca() { emit FocaGrade(); }

void TArea::repinta() { emit RepintaGrade(); }

void TArea::mensagem(const QString& texto) { noAr_.MostraAviso(texto, true); }

void TArea::animaNoAr() { noAr_.AnimaNoAr(); }

void TArea::paraAnimacaoNoAr() { noAr_.ParaAnimacaoNoAr(); }

bool TArea::playAreaAutomatico() const
{
    const Dataset& j = dm_.Q_ProgAuto;
    return j.isActive() && !j.isEmpty() && j.asString(QStringLiteral("PRA_PLAYAREA")) == u"S";
}

void TArea::MostraDecorrido(bool decorrido)
{
    estado.ContadorDecorrido = decorrido;
    mudou();
}

void TArea::ListaSubstituida()
{
    noAr_.CodigoAreaAtual = 0;
    Area.CancelaArme();
    sorteado_.reset();
    // As the announcer's list after a load: the new rows, from the first.
    if (lista_.isActive()) {
        lista_.refresh();
        lista_.first();
    }
    mudou();
}

void TArea::zeraDisplay()
{
    estado.ProgressArea1 = 0;
    estado.TBProgressArea = 0;
    estado.MEArea = QStringLiteral("00:00");
}

void TArea::foraDoAr(tavro::clock::Timer* t, bool playHabilitado)
{
    zeraDisplay();
    if (t)
        t->stop();
    paraAnimacaoNoAr();
    noAr_.AreaNoAr = false;
    noAr_.AreaOciosa = playHabilitado;
    estado.Rodando = false;
    estado.AberturaAreaPendente = false;
}

void TArea::ocioso(tavro::clock::Timer* t)
{
    foraDoAr(t, true);
    noAr_.MensagemStatus = kEsperandoComando;
}

void TArea::horaCertaDaLista(tavro::clock::Timer* t)
{
    if (noAr_.BlocoNoAr) {
        horaCertaAoBloco(t);
        return;
    }
    noAr_.HoraCertaDaLista = true;
    foraDoAr(t, false);
    mudou();
    emit SBPlayHoraClick();
}

// Over a block on air the call is only armed: the block crosses into it at its item's end and
// goes on after it. The list does not wait for a call that is the block's (it stood with its
// play button disabled for good, and a block due never started): it stands idle past the row,
// for F4 or the block's end. What the announcer asked of the block (a jingle cross, a pause, a
// live text on screen) stands: the list's call is not armed over it.
void TArea::horaCertaAoBloco(tavro::clock::Timer* t)
{
    noAr_.CodigoAreaAtual = campo("ARE_CODIGO").toInt();
    lista_.next();
    foraDoAr(t, true);
    mudou();
    if (noAr_.EstadoBloco == ModoBloco::Corrente)
        emit SBPlayHoraClick();
}

bool TArea::avancoManualAtivo() const { return AvancoManualAtivoEm(dm_.DB_Corvel, relogio_.now()); }

bool TArea::TemLinhas() const
{
    garanteLista();
    return lista_.isActive() && !lista_.isEmpty();
}

void TArea::garanteLista() const
{
    if (!lista_.isActive())
        sincronizaComLista();
}

void TArea::sincronizaComLista() const
{
    const Dataset& g = dm_.Q_Area;
    try {
        if (lista_.isActive())
            lista_.refresh();
        else
            lista_.open();
        // Where the announcer's list stands: past its last row, on a row, or nowhere.
        const bool vazia = !g.isActive() || g.isEmpty();
        posicionaLista(!vazia && g.eof(), vazia || g.eof() ? 0 : g.asInteger(QStringLiteral("ARE_CODIGO")));
    } catch (const std::exception& e) {
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), QString::fromStdString(e.what()),
                     QStringLiteral("Lista musical"), QStringLiteral("Banco de dados"));
        lista_.close();
    }
}

void TArea::SBPlayAreaClick() { tocaArea(); }

void TArea::SelecionaLinha(int codigo)
{
    garanteLista();
    if (!lista_.isActive() || lista_.isEmpty())
        return;
    if (!lista_.eof() && lista_.asInteger(QStringLiteral("ARE_CODIGO")) == codigo)
        return;
    if (lista_.locate(QStringLiteral("ARE_CODIGO"), codigo))
        mudou();
}

void TArea::SelecionaPrimeira()
{
    garanteLista();
    if (lista_.isActive())
        lista_.first();
    mudou();
}

QString TArea::campo(const char* nome) const
{
    return TemLinhas() ? lista_.asString(QLatin1String(nome)) : QString();
}

QString TArea::NomeLinha() const { return campo("ARE_NOME"); }

void TArea::AvancaLinha()
{
    if (TemLinhas())
        lista_.next();
}

int TArea::linhaDoCodigo(int codigo)
{
    Dataset& q = lista_;
    if (!TemLinhas() || codigo == 0)
        return -1;
    q.fetchAll();
    const int c = q.fieldIndex(QStringLiteral("ARE_CODIGO"));
    for (int r = 0; r < q.fetchedCount(); ++r)
        if (q.valueAt(r, c).toInt() == codigo)
            return r;
    return -1;
}

QVariant TArea::valor(int linha, const char* nome)
{
    return lista_.valueAt(linha, lista_.fieldIndex(QLatin1String(nome)));
}

// The item on air at row `r` and the next song or external file of the list; nothing when the
// item is the list's last row.
void TArea::avisaWeb(int k, int r)
{
    const int n = lista_.fetchedCount();
    if (r + 1 >= n)
        return;
    const QString& nome = estado.AreaMusicaNome;
    const QString& interprete = estado.AreaMusicaInterprete;
    auto titulo = [&](int l) {
        const QString i = valor(l, "ARE_INTERPRETE").toString();
        return valor(l, "ARE_NOME").toString().remove(QStringLiteral(" - ") + i);
    };
    const QString seguinte = valor(r + 1, "ARE_TIPO").toString();
    if (seguinte == u"M" || (seguinte == u"E" && k == 1)) {
        emit AtualizaWeb(nome, interprete, valor(r + 1, "ARE_INTERPRETE").toString(), titulo(r + 1));
        return;
    }
    if (seguinte == u"E") {
        emit AtualizaWeb(nome, QString(), QString(), titulo(r + 1));
        return;
    }
    for (int l = r + 2; l < n; ++l) {
        const QString t = valor(l, "ARE_TIPO").toString();
        if (t != u"M" && t != u"E")
            continue;
        if (estado.TipoItemArea == u"M")
            emit AtualizaWeb(nome, interprete, valor(l, "ARE_INTERPRETE").toString(), titulo(l));
        else
            emit AtualizaWeb(nome, QString(), QString(), titulo(l));
        return;
    }
    emit AtualizaWeb(nome, interprete, QString(), QString());
}

bool TArea::localizaAtual()
{
    return TemLinhas() && noAr_.CodigoAreaAtual != 0
           && lista_.locate(QStringLiteral("ARE_CODIGO"), noAr_.CodigoAreaAtual);
}

std::optional<QString> TArea::arquivoDe(const QString& tipo, const QString& drive, const QString& disp,
                                        const QString& ext, const QString& nomeCompleto) const
{
    std::optional<QString> p;
    if (tipo == u"M") {
        if (auto m = caminhos_.song(drive, disp, ext))
            p = m->path;
    } else if (tipo == u"V") {
        if (auto m = caminhos_.commercial(disp, ext))
            p = m->path;
    } else if (tipo == u"E") {
        // A full Windows path: only under a known drive or share, never a stream or protocol.
        p = mapa_.toLinux(nomeCompleto);
    }
    if (p && QFile::exists(*p))
        return p;
    return std::nullopt;
}

std::optional<QString> TArea::arquivoLinha() const
{
    if (!TemLinhas())
        return std::nullopt;
    return arquivoDe(campo("ARE_TIPO"), campo("ARE_DRIVE"), campo("ARE_DISPOSITIVO"), campo("ARE_EXTENSAO"),
                     campo("ARE_NOMECOMPLETO"));
}

double TArea::TempoMixagem() const { return TempoMixagemDe(ConfigMixagem::Le(dm_.TB_Configuracao), u'A', estado.TipoItemArea); }

void TArea::registraMusica()
{
    const QString& t = estado.TipoItemArea;
    if ((t == u"M" || t == u"E") && estado.ProgressArea1 >= 70 && !estado.MusicaRegistrada) {
        registro_.RegistraTocada(estado.AreaMusicaCodigo, estado.AreaMusicaNome, estado.AreaMusicaInterprete,
                                 estado.AreaMusicaCompositor);
        estado.MusicaRegistrada = true; // once per airing, whichever path logs it
    }
}

void TArea::LinhasAlteradas()
{
    Area.CancelaArme();
    sorteado_.reset();
    // The rows again, standing on the row the list stood on.
    if (lista_.isActive()) {
        const bool fim = lista_.eof();
        const int codigo = !fim && !lista_.isEmpty() ? lista_.asInteger(QStringLiteral("ARE_CODIGO")) : 0;
        lista_.refresh();
        posicionaLista(fim, codigo);
    }
}

void TArea::posicionaLista(bool fim, int codigo) const
{
    if (fim) {
        lista_.last();
        lista_.next();
    } else if (codigo == 0 || !lista_.locate(QStringLiteral("ARE_CODIGO"), codigo)) {
        lista_.first();
    }
}

// ---------------------------------------------------------------- start

void TArea::tocaArea()
{
    Dataset& q = lista_;
    if (!((noAr_.AreaOciosa && TemLinhas()) || estado.ForcaPlayArea))
        return;
    estado.ForcaPlayArea = false;
    foca();
    if (noAr_.BlocoNoAr && NomeLinha() != kLinhaPausa) {
        // The list never starts over a running block of several items (counted, not moved).
        // Nothing of it following an item (a time call's end, the end of the list, a block's
        // start), it stands idle for the announcer's F4: left "on air" with nothing playing, its
        // F4 only mixed, and the block's key would not resume the block under it.
        Dataset& c = dm_.Q_Comercial;
        if (c.isActive() && !c.isEmpty()) {
            if (c.recordCount() > 1) {
                estado.AberturaAreaPendente = false;
                if (!TimerArea1()->isActive() && !TimerArea2()->isActive())
                    foraDoAr(nullptr, true);
                mudou();
                return;
            }
        }
    }
    noAr_.AreaNoAr = true;
    estado.Rodando = true;
    if (TemLinhas() && NomeLinha() == kLinhaHoraCerta) {
        if (noAr_.BlocoNoAr && !q.eof()) {
            horaCertaAoBloco(TimerArea1());
            return;
        }
        noAr_.HoraCertaDaLista = true;
        foraDoAr(TimerArea1(), false);
        mudou();
        if (q.eof() && reiniciaNoFim()) {
            // A time-call row that ends the list: the list starts again from its first row, as
            // at any other end of the list, instead of stopping and leaving the air silent.
            noAr_.HoraCertaDaLista = false;
            q.first();
            estado.ForcaPlayArea = true;
            tocaArea();
        } else if (q.eof())
            SBStopAreaClick();
        else emit SBPlayHoraClick();
        return;
    }
    Area.CancelaArme();
    sorteado_.reset();
    AM_Area1().clear();
    bool pulou = false;
    while (!AM_Area1().hasFile()) {
        if (!TemLinhas() || (q.eof() && (!noAr_.AreaOciosa || pulou))) {
            // Nothing left to play: idle, the status text as it was.
            zeraDisplay();
            TimerArea1()->stop();
            paraAnimacaoNoAr();
            noAr_.AreaNoAr = false;
            noAr_.AreaOciosa = true;
            estado.Rodando = false;
            estado.AberturaAreaPendente = false;
            mudou();
            return;
        }
        const QString tipo = campo("ARE_TIPO");
        const std::optional<QString> a = temAudio(tipo) ? arquivoLinha() : std::nullopt;
        bool carregou = false;
        if (a) {
            if (MixaArea.Ativo() && estado.DeckAreaFade == 1) {
                MixaArea.Para();
                AM_Area1().setVolume(0);
                AM_Area1().stop();
            }
            const int codigo = campo("ARE_CODIGO").toInt();
            try {
                Area[1].Carrega(*a);
                Area[1].Codigo = codigo;
                Area[1].Tipo = tipo;
                carregou = true;
                pulou = false;
            } catch (const DeckOpenError&) {
                // Cannot be opened: passed over like a missing file.
            }
        }
        if (!carregou) {
            q.next();
            pulou = true;
        }
        if (tipo != u"M" && AM_Area2().hasFile() && (!estado.Shuffle || !estado.Repeat))
            AM_Area2().stop();
    }
    noAr_.AreaOciosa = false;
    mudou();
}

bool TArea::reiniciaNoFim() const
{
    return estado.Shuffle || estado.Repeat
           || (noAr_.Automatico() && playAreaAutomatico());
}

void TArea::IniciaDepoisDoAtual()
{
    if (localizaAtual())
        lista_.next();
    // The row played last closed the list (a stop row at its end): the list starts again from
    // its first row, as at any end of the list that starts it again.
    if (TemLinhas() && lista_.eof() && reiniciaNoFim())
        lista_.first();
    tocaArea();
}

// ---------------------------------------------------------------- open and follow

void TArea::AM_AreaOpenComplete(int k)
{
    TDeckSeguido& d = Area[k];
    Dataset& q = lista_;
    noAr_.CodigoAreaAtual = d.Codigo;
    estado.TipoItemArea = d.Tipo;
    const int r = linhaDoCodigo(d.Codigo);
    // The gauge is the new item's from now on: until its first tick it must not hold the last
    // item's (a stop in between would log a song that has barely started).
    estado.ProgressArea1 = CalculaContador(d.deck.selectionEnd(), d.deck.currentPosition(), false).progresso;
    if (d.Tipo == u"M" || d.Tipo == u"E") {
        estado.MusicaRegistrada = false;
        const QString nome = r >= 0 ? valor(r, "ARE_NOME").toString() : QString();
        const QString interprete = r >= 0 ? valor(r, "ARE_INTERPRETE").toString() : QString();
        estado.AreaMusicaNome = d.Tipo == u"M" ? QString(nome).remove(QStringLiteral(" - ") + interprete) : nome;
        estado.AreaMusicaInterprete = interprete;
        estado.AreaMusicaCompositor = r >= 0 ? valor(r, "ARE_COMPOSITOR").toString() : QString();
        estado.AreaMusicaCodigo = r >= 0 ? valor(r, "MUS_CODIGO").toInt() : 0;
        if (r >= 0 && cfg("CFG_WEB") == u"S")
            avisaWeb(k, r);
    }
    if (r >= 0 && valor(r, "ARE_TEMPO").toString().isEmpty()) {
        GuardaCursor guarda(q);
        q.moveTo(r);
        registro_.GravaDuracao(d.deck.selectionEnd(), q, QStringLiteral("ARE_TEMPO"), noAr_.EdTempoTotal);
        emit DuracaoGravada();
    }
    d.Seguidor->start();
    if (r >= 0)
        noAr_.MensagemStatus = QStringLiteral("\"Executando ") + valor(r, "ARE_NOME").toString() + u'"';
    estado.DestaqueAreaApagado = false;
    repinta();
    if (k == 1)
        estado.AberturaAreaPendente = false;
    mudou();
}

double TArea::segue(const Deck& d)
{
    animaNoAr();
    const Contador c = CalculaContador(d.selectionEnd(), d.currentPosition(), estado.ContadorDecorrido);
    estado.ProgressArea1 = c.progresso;
    estado.MEArea = c.texto;
    if (!estado.ArrastandoProgresso)
        estado.TBProgressArea = c.progresso;
    const double mix = TempoMixagem();
    return mix;
}

void TArea::TimerAreaTimer(int k)
{
    const double mix = segue(Area[k].deck);
    if (!Area.DeckArmado() && !blocoArmado_ && Area.UltimoTickAntes(k, mix))
        planeja(k, mix);
    if (Area[k].Seguidor->isActive() && Area.PassouMix(k, mix))
        noMix(k);
    mudou();
}

// The mix point of deck k: a block that fell due, a manual advance, or the next row.
void TArea::noMix(int k)
{
    tavro::clock::Timer* t = Area[k].Seguidor;
    // The block due starts from idle only: a block the announcer started meanwhile (the one due,
    // at its minute, or another) is on air and is not continued from its first row by the list.
    if (noAr_.BreakPendente && noAr_.BlocoOcioso) {
        noAr_.BreakPendente = false;
        Area.CancelaArme();
        registraMusica();
        zeraDisplay();
        t->stop();
        paraAnimacaoNoAr();
        noAr_.AreaNoAr = false;
        noAr_.AreaOciosa = true;
        estado.Rodando = false;
        noAr_.MensagemStatus = kEsperandoComando;
        if (k == 1) {
            estado.DestaqueAreaApagado = true;
            repinta();
        }
        blocoArmado_ = false;
        // The list's deck plays its last seconds out under the block.
        emit ContinuaBloco();
        mudou();
        return;
    }
    if (blocoArmado_) {
        blocoArmado_ = false;
        emit CancelaBlocoArmado();
    }
    if (cfg("CFG_AVANCOMANUAL") == u"S" && avancoManualAtivo()) {
        Area.CancelaArme();
        const Deck& d = Area[k].deck;
        if (d.duration() > d.currentPosition() && estado.MEArea != u"00:00")
            return; // the item plays to its end
        SBStopAreaClick();
        if (TemLinhas())
            lista_.next();
        mudou();
        return;
    }
    ProximoArea(k);
}

// The last tick before the mix point: what the advance will start is loaded now and armed on
// the exact frame. Only the plain cases: the next row's audio, or the block that fell due.
void TArea::planeja(int k, double mix)
{
    Dataset& q = lista_;
    if (noAr_.BreakPendente) {
        // The block's first item, armed by the block engine on this deck's mix frame.
        if (noAr_.BlocoOcioso) {
            emit ArmaBlocoSobre(&Area[k].deck, mix);
            blocoArmado_ = noAr_.BlocoArmadoSobreArea;
        }
        return;
    }
    if (estado.SBLoopAreaFoco || !TemLinhas() || noAr_.EstadoBloco == ModoBloco::Pausa)
        return;
    if (cfg("CFG_AVANCOMANUAL") == u"S" && avancoManualAtivo())
        return;
    const int o = TParDecks::Outro(k);
    if (MixaArea.Ativo() && estado.DeckAreaFade == o)
        return;
    int r = -1;
    {
        GuardaCursor guarda(q);
        if (estado.Shuffle) {
            sorteado_ = SorteiaItemArea();
            r = *sorteado_;
        } else {
            const int atual = linhaDoCodigo(noAr_.CodigoAreaAtual);
            if (atual < 0)
                return;
            r = atual + 1;
            if (r >= q.fetchedCount()) {
                const bool reinicia = estado.Repeat
                                      || (noAr_.Automatico() && playAreaAutomatico());
                if (!reinicia || k != 1)
                    return;
                r = 0;
            }
        }
    }
    // Rows without audio are passed over by the advance one per tick, while the row after them,
    // armed here, already plays from the mix frame.
    for (; r >= 0 && r < q.fetchedCount(); ++r) {
        const QString nome = valor(r, "ARE_NOME").toString();
        const QString tipo = valor(r, "ARE_TIPO").toString();
        if (nome == kLinhaPausa || nome == kLinhaHoraCerta)
            return;
        const std::optional<QString> a =
            temAudio(tipo) ? arquivoDe(tipo, valor(r, "ARE_DRIVE").toString(), valor(r, "ARE_DISPOSITIVO").toString(),
                                       valor(r, "ARE_EXTENSAO").toString(), valor(r, "ARE_NOMECOMPLETO").toString())
                           : std::nullopt;
        if (a) {
            Area.Arma(k, *a, valor(r, "ARE_CODIGO").toInt(), tipo, mix);
            return;
        }
        if (sorteado_)
            return; // a drawn row without audio: the advance passes it and draws again
    }
}

// Puts the current row on deck `para` (adopting the plan when it is the one armed). A fade
// on that deck ends first.
bool TArea::entrega(int para, const QString& caminho)
{
    TDeckSeguido& d = Area[para];
    const int codigo = campo("ARE_CODIGO").toInt();
    const QString tipo = campo("ARE_TIPO");
    if (MixaArea.Ativo() && estado.DeckAreaFade == para) {
        MixaArea.Para();
        d.deck.setVolume(0);
        if (Area.DeckArmado() != para)
            d.deck.stop();
    }
    if (Area.Adota(para, caminho, codigo))
        return true;
    Area.CancelaArme();
    try {
        d.Carrega(caminho);
    } catch (const DeckOpenError&) {
        d.Codigo = 0;
        d.Tipo.clear();
        return false;
    }
    d.Codigo = codigo;
    d.Tipo = tipo;
    return true;
}

// ---------------------------------------------------------------- advance

void TArea::ProximoArea(int k)
{
    Dataset& q = lista_;
    const int o = TParDecks::Outro(k);
    tavro::clock::Timer* t = Area[k].Seguidor;
    registraMusica();
    if (estado.SBLoopAreaFoco) {
        t->stop();
        Area.CancelaArme();
        sorteado_.reset();
        if (localizaAtual()) {
            const std::optional<MediaPath> p = caminhos_.commercial(campo("ARE_DISPOSITIVO"), campo("ARE_EXTENSAO"));
            if (p && QFile::exists(p->path)) {
                try {
                    LoopArea.Carrega(p->path);
                } catch (const DeckOpenError&) {
                }
            }
        }
        mudou();
        return;
    }
    if (!TemLinhas()) {
        Area.CancelaArme();
        ocioso(t);
        estado.DestaqueAreaApagado = true;
        repinta();
        mudou();
        return;
    }
    if (estado.Shuffle) {
        if (sorteado_) {
            q.first();
            q.moveTo(*sorteado_);
            sorteado_.reset();
        } else {
            SorteiaItemArea();
        }
    } else if (localizaAtual()) {
        q.next();
    } else if (!q.eof() && campo("ARE_CODIGO").toInt() == Area[k].Codigo && Area[k].Codigo != 0) {
        // The row on air is under the cursor (the list was reloaded around it): the one after.
        q.next();
    }
    // Otherwise the row on air is no longer in the list (a new list was loaded): the cursor
    // row is the next one, and it plays.

    if (noAr_.EstadoBloco == ModoBloco::Pausa) {
        emit ParaBloco();
        const Dataset& c = dm_.Q_Comercial;
        if (cfg("CFG_BLOCOAUTOFIM") == u"S" && (!c.isActive() || c.isEmpty()))
            emit AvancaBreak();
    }

    if (q.eof()) {
        if (!reiniciaNoFim()) {
            Area.CancelaArme();
            ocioso(t);
            estado.DestaqueAreaApagado = true;
            repinta();
            mudou();
            return;
        }
        if (k == 1) {
            q.first();
            const QString tipo = campo("ARE_TIPO");
            const std::optional<QString> a = temAudio(tipo) ? arquivoLinha() : std::nullopt;
            if (a) {
                if (MixaArea.Ativo() && estado.DeckAreaFade == 2 && tipo == u"V") {
                    LoopArea.deck.setVolume(0);
                    LoopArea.deck.stop();
                }
                if (entrega(2, *a)) {
                    t->stop();
                    paraAnimacaoNoAr();
                }
            } else if (tipo == u"E" || !temAudio(tipo)) {
                const QString nome = NomeLinha();
                if (nome == kLinhaPausa) {
                    ocioso(t);
                } else if (nome == kLinhaHoraCerta) {
                    horaCertaDaLista(t);
                    return;
                }
            }
            // Otherwise nothing is loaded and the next tick starts again.
            mudou();
            return;
        }
        Area.CancelaArme();
        t->stop();
        q.first();
        noAr_.AreaOciosa = true;
        tocaArea();
        return;
    }

    const QString nome = NomeLinha();
    if (nome == kLinhaPausa) {
        Area.CancelaArme();
        ocioso(t);
    }
    if (nome == kLinhaHoraCerta) {
        Area.CancelaArme();
        horaCertaDaLista(t); // the item on air plays out its tail under the time call
        return;
    }
    const QString tipo = campo("ARE_TIPO");
    const std::optional<QString> a = nome != kLinhaPausa && temAudio(tipo) ? arquivoLinha() : std::nullopt;
    if (a && entrega(o, *a)) {
        t->stop();
        paraAnimacaoNoAr();
        mudou();
        return;
    }
    // No audio (or it cannot be opened): passed over; the next tick goes on from the row after.
    noAr_.CodigoAreaAtual = campo("ARE_CODIGO").toInt();
    q.next();
    estado.DestaqueAreaApagado = true;
    repinta();
    mudou();
}

int TArea::SorteiaItemArea()
{
    Dataset& q = lista_;
    const int n = TemLinhas() ? q.recordCount() : 0;
    if (!estado.ListaSorteados)
        estado.ListaSorteados = QStringList();
    QStringList& lista = *estado.ListaSorteados;
    if (lista.size() >= n)
        lista.clear();
    int x = 0;
    if (n > 0) {
        do {
            x = Aleatorio ? Aleatorio(n) : 0;
            if (x < 0 || x >= n)
                x = ((x % n) + n) % n;
        } while (lista.contains(QString::number(x)));
    }
    estado.IndiceSorteado = x;
    if (n > 0) {
        q.first();
        q.moveTo(x);
    }
    lista.append(QString::number(x));
    return x;
}

// ---------------------------------------------------------------- stop, fade, mix

void TArea::SBStopAreaClick()
{
    para(true);
}

void TArea::para(bool saiDoAutomatico)
{
    fadeAgendado_ = false;
    estado.SBMixaAreaHabilitado = true;
    foca();
    if (!(noAr_.AreaOciosa && NomeLinha() != kLinhaPausa)) {
        registraMusica();
        Area.CancelaArme();
        sorteado_.reset();
        if (blocoArmado_) {
            blocoArmado_ = false;
            emit CancelaBlocoArmado();
        }
        for (int k : {1, 2})
            if (Area[k].deck.hasFile()) {
                Area[k].deck.stop();
                if (saiDoAutomatico)
                    noAr_.SetAutomatico(false);
            }
        if (LoopArea.deck.hasFile())
            LoopArea.deck.stop();
        TimerArea1()->stop();
        paraAnimacaoNoAr();
        TimerArea2()->stop();
        zeraDisplay();
        noAr_.AreaNoAr = false;
        noAr_.AreaOciosa = true;
        estado.Rodando = false;
        estado.AberturaAreaPendente = false;
        mensagem(QStringLiteral("\"Stop\""));
        noAr_.MensagemStatus = kEsperandoComando;
        // A live text on screen waits for the announcer's key: the list's stop neither ends it
        // nor brings it up again (it did both, and lost the time call or cross asked for after it).
        if (noAr_.EstadoBloco != ModoBloco::Texto) {
            emit MudaEstadoBloco(ModoBloco::Corrente);
            emit RetomaBloco(); // a block on air that has not started its item goes on
        }
    }
    for (int k : {1, 2})
        if (Area[k].deck.hasFile())
            Area[k].deck.setVolume(0);
    MixaArea.Para();
    estado.PararAposFadeArea = false;
    if (estado.SBLoopAreaFoco || LoopArea.Seguidor->isActive()) {
        estado.SBLoopAreaFoco = false;
        LoopArea.Seguidor->stop();
        IniciaDepoisDoAtual(); // the list goes on after the looped item
    }
    LoopArea.Seguidor->stop();
    estado.DestaqueAreaApagado = true;
    repinta();
    mudou();
}

void TArea::FadeOutAgendado()
{
    SBFadeOutAreaClick();
    fadeAgendado_ = estado.PararAposFadeArea;
}

void TArea::SBFadeOutAreaClick()
{
    fadeAgendado_ = false;
    foca();
    if (noAr_.AreaOciosa)
        return; // nothing on air: no stop is left pending for a later fade
    estado.PararAposFadeArea = true;
    estado.DeckAreaFade = TimerArea1()->isActive() ? 1 : 2;
    Area.CancelaArme();
    MixaArea.Inicia();
    mudou();
}

void TArea::SBMixaAreaClick()
{
    if (!estado.SBMixaAreaHabilitado)
        return;
    if (estado.SBLoopAreaFoco || LoopArea.Seguidor->isActive()) {
        SBStopAreaClick();
        return;
    }
    if (!noAr_.AreaOciosa && NomeLinha() != kLinhaHoraCerta) {
        const int k = TimerArea1()->isActive() ? 1 : 2;
        estado.DeckAreaFade = k;
        ProximoArea(k);
        MixaArea.Inicia();
    }
    mudou();
}

void TArea::TocarAreaExecute()
{
    if (estado.AberturaAreaPendente)
        return;
    if (noAr_.AreaOciosa) {
        estado.AberturaAreaPendente = true;
        SBPlayAreaClick();
    } else {
        SBMixaAreaClick();
    }
}

// ---------------------------------------------------------------- toggles

void TArea::SBLoopAreaClick()
{
    foca();
    if (estado.SBLoopAreaFoco) {
        estado.SBLoopAreaFoco = false;
        mensagem(QStringLiteral("\"Fim do Loop\""));
    } else if (localizaAtual() && campo("ARE_TIPO") == u"V") {
        estado.SBLoopAreaFoco = true;
        Area.CancelaArme(); // the item goes to the loop deck, not to the next row
        sorteado_.reset();
        mensagem(QStringLiteral("\"Loop Acionado\""));
    }
    mudou();
}

void TArea::SBShuffleClick()
{
    foca();
    Area.CancelaArme();
    sorteado_.reset();
    estado.Shuffle = !estado.Shuffle;
    if (estado.Shuffle)
        estado.ListaSorteados = QStringList();
    else
        estado.ListaSorteados.reset();
    mudou();
}

void TArea::SBRepeatClick()
{
    foca();
    estado.Repeat = !estado.Repeat;
    mudou();
}

void TArea::SBPausePequenoClick()
{
    foca();
    if (noAr_.AreaOciosa) {
        SBPlayAreaClick();
        return;
    }
    Deck& d = TimerArea1()->isActive() ? AM_Area1() : AM_Area2();
    if (estado.Rodando) {
        Area.CancelaArme(); // a paused item has no mix frame to meet
        d.pause();
        estado.Rodando = false;
    } else {
        d.run();
        estado.Rodando = true;
    }
    mudou();
}

void TArea::StopTrilhaExecute()
{
    SBStopAreaClick();
    IniciaDepoisDoAtual();
}

// ---------------------------------------------------------------- slider

void TArea::TBProgressAreaTrack() { estado.ArrastandoProgresso = true; }

void TArea::TBProgressAreaTrackEnd(int posicao)
{
    posicao = std::clamp(posicao, 0, 100);
    estado.TBProgressArea = posicao;
    // A plan armed on the old position would start at the wrong moment.
    Area.CancelaArme();
    sorteado_.reset();
    for (int k : {1, 2})
        if (Area[k].Seguidor->isActive())
            Area[k].deck.setCurrentPosition(posicao * Area[k].deck.selectionEnd() / 100.0);
    if (LoopArea.Seguidor->isActive())
        LoopArea.deck.setCurrentPosition(posicao * LoopArea.deck.selectionEnd() / 100.0);
    estado.ArrastandoProgresso = false;
    foca();
    mudou();
}

void TArea::Progresso1Click()
{
    estado.PProgressAreaVisivel = false;
    mudou();
}

void TArea::Progresso2Click()
{
    estado.PProgressAreaVisivel = true;
    mudou();
}

// ---------------------------------------------------------------- loop deck

void TArea::AM_LoopAreaOpenComplete()
{
    LoopArea.Seguidor->start();
    const int r = linhaDoCodigo(noAr_.CodigoAreaAtual);
    mensagem(QStringLiteral("\"Executando ") + (r >= 0 ? valor(r, "ARE_NOME").toString() : QString()) + u'"');
    mudou();
}

void TArea::TimerLoopAreaTimer()
{
    Deck& d = LoopArea.deck;
    const double mix = segue(d);
    if (d.currentPosition() < d.duration() - mix) {
        mudou();
        return;
    }
    LoopArea.Seguidor->stop();
    if (estado.SBLoopAreaFoco) {
        if (localizaAtual()) {
            const std::optional<MediaPath> p = caminhos_.commercial(campo("ARE_DISPOSITIVO"), campo("ARE_EXTENSAO"));
            if (p && QFile::exists(p->path)) {
                Area.CancelaArme();
                Area[1].Codigo = noAr_.CodigoAreaAtual;
                Area[1].Tipo = campo("ARE_TIPO");
                try {
                    Area[1].Carrega(p->path);
                } catch (const DeckOpenError&) {
                }
            }
        }
        mudou();
        return;
    }
    if (localizaAtual())
        lista_.next();
    estado.ProgressArea1 = 0;
    estado.MEArea = QStringLiteral("00:00");
    noAr_.AvisoVisivel = false;
    paraAnimacaoNoAr();
    estado.ForcaPlayArea = true;
    tocaArea();
    mudou();
}

// ---------------------------------------------------------------- the time call of a list row

void TArea::HoraCertaIniciada()
{
    if (Tocando() && noAr_.HoraCertaDaLista)
        AvancaLinha();
}

void TArea::HoraCertaSemArquivo()
{
    if (!Tocando() || !noAr_.HoraCertaDaLista)
        return;
    AvancaLinha();
    estado.ForcaPlayArea = true;
    tocaArea();
    noAr_.HoraCertaDaLista = false;
}

void TArea::RetomaDepoisDaHoraCerta(bool variante)
{
    if (!Tocando() || !noAr_.HoraCertaDaLista)
        return;
    estado.ForcaPlayArea = true;
    if (!variante && NomeLinha() == kLinhaHoraCerta) {
        AvancaLinha();
        tocaArea();
    }
    if (NomeLinha() != kLinhaPausa || !TemLinhas()) {
        tocaArea(); // does nothing when the request above started the list
    } else {
        SBStopAreaClick(); // the stop row after the call: the list stops (also after a combined file)
    }
    estado.ForcaPlayArea = false;
    noAr_.HoraCertaDaLista = false;
}

// ---------------------------------------------------------------- under a jingle, and the block

void TArea::AbaixaVolume()
{
    for (int k : {1, 2})
        if (Area[k].deck.hasFile())
            Area[k].deck.rampVolume(kVolumeAbaixado, kRampaAbaixa);
}

void TArea::RestauraVolume()
{
    for (int k : {1, 2}) {
        Deck& d = Area[k].deck;
        // A deck the list's fade is taking down stays with its fade.
        if (d.hasFile() && !(MixaArea.Ativo() && estado.DeckAreaFade == k))
            d.rampVolume(0, kRampaAbaixa);
    }
}

void TArea::BlocoArmadoIniciou()
{
    for (int k : {1, 2})
        if (Area[k].Seguidor->isActive()) {
            noMix(k);
            return;
        }
}
