/*
 * Runs satellite mode. liga and desliga open the serial cue port or start the joystick poll, and
 * SBSatClick and Reaplica switch the mode, with grava storing CFG_SATATIVO. Cues come in through
 * ComSatRxChar (decoded bytes) or LeJoystick (buttons 1 and 2) and lead to IniciaBreakSatelite or
 * FinalizaBreakSatelite. These act on the other engines only through signals, and on the mixer
 * line through comutaLinha. An end cue may wait on the single-shot timerFade_ while the block
 * decks fade; terminaFim then runs either on that timer or earlier through BlocoCalou.
 */
#include "player/engine/U_Satelite.h"

#include "shared/U_Funcoes.h"

using tavro::mixerline::lineFromName;
using tavro::serial::Cue;

namespace {
// The block decks fade from full to silence in 2.5 s; the end cue goes on just after.
constexpr int kFadeBlocoMs = 2600;
constexpr int kIntervaloJoystick = 50;
// While button 1 is held and no block plays, start attempts come at most once a second: at 0,
// 1000, 2000 ms and so on.
constexpr qint64 kRepeticaoInicio = 1000;
const QString kNenhumBloco = QStringLiteral("Nenhum bloco de hoje tem itens para o satélite");
} // namespace

TSatelite::TSatelite(TDM1& dm, TEstadoNoAr& noAr, tavro::clock::Clock& relogio, QObject* parent)
    : QObject(parent), TimerJoystick(relogio.createTimer(this)), dm_(dm), noAr_(noAr),
      timerFade_(relogio.createTimer(this)), relogio_(relogio)
{
    TimerJoystick->setInterval(kIntervaloJoystick);
    connect(TimerJoystick, &tavro::clock::Timer::timeout, this, &TSatelite::LeJoystick);
    timerFade_->setSingleShot(true);
    connect(timerFade_, &tavro::clock::Timer::timeout, this, &TSatelite::terminaFim);
}

void TSatelite::UsaPorta(tavro::serial::CuePort* porta)
{
    // The old port is disconnected first, so a replaced port no longer delivers cues here.
    if (porta_)
        disconnect(porta_, nullptr, this, nullptr);
    porta_ = porta;
    if (porta_)
        connect(porta_, &tavro::serial::CuePort::received, this, &TSatelite::ComSatRxChar);
}

QString TSatelite::cfg(const char* campo) const
{
    const Dataset& c = dm_.TB_Configuracao;
    // The setting is read again from the configuration row on every call; with no row it is empty,
    // so no comparison with "S" or "N" matches.
    return c.isActive() && !c.isEmpty() ? c.asString(QLatin1String(campo)).trimmed() : QString();
}

void TSatelite::grava(const QString& valor)
{
    Dataset& c = dm_.TB_Configuracao;
    try {
        c.edit();
        c.setValue(QStringLiteral("CFG_SATATIVO"), valor);
        c.post();
        c.applyUpdates();
        c.refresh();
    } catch (const std::exception& e) {
        // A failed write cancels the edit and is logged under the button's process name.
        c.cancel();
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), QString::fromStdString(e.what()), QStringLiteral("SBSatClick"),
                     QStringLiteral("Banco de dados"));
    }
}

QString TSatelite::liga(bool gravaAjuste)
{
    const QString porta = cfg("CFG_SATPORT").toUpper();
    // The setting is upper-cased first, so any letter case of "joystick" selects the joystick.
    if (porta == u"JOYSTICK") {
        if (porta_)
            porta_->close();
        usaJoystick_ = true;
        // Reset so the first press of button 1 starts a block at once.
        ultimoInicioJoystick_ = -1;
        TimerJoystick->start();
    } else {
        if (!porta_)
            return QStringLiteral("Porta de satélite indisponível");
        // Returns before ativo_ is set, so the mode stays off and the setting is not written.
        if (!porta_->open(porta))
            return porta_->errorString();
        usaJoystick_ = false;
        TimerJoystick->stop();
    }
    ativo_ = true;
    if (gravaAjuste)
        grava(QStringLiteral("S"));
    if (linha_)
        if (const auto l = lineFromName(cfg("CFG_LINHA")))
            linha_->select(*l);
    return {};
}

void TSatelite::desliga()
{
    ativo_ = false;
    usaJoystick_ = false;
    if (porta_)
        porta_->close();
    TimerJoystick->stop();
}

QString TSatelite::SBSatClick()
{
    QString erro;
    if (!ativo_) {
        erro = liga(true);
    } else {
        desliga();
        grava(QStringLiteral("N"));
        if (linha_)
            if (const auto l = lineFromName(cfg("CFG_LINHA")))
                linha_->select(*l);
    }
    // The block is reloaded only when switching succeeded, but the state signal goes out either
    // way.
    if (erro.isEmpty())
        emit SelecionaBreak();
    emit EstadoMudou();
    return erro;
}

QString TSatelite::Reaplica()
{
    // Runs only when the stored setting is "S" and the mode is not already on.
    if (cfg("CFG_SATATIVO") != u"S" || ativo_)
        return {};
    const QString erro = liga(false);
    emit EstadoMudou();
    return erro;
}

void TSatelite::ComSatRxChar(const QByteArray& bytes)
{
    switch (tavro::serial::decodeCue(bytes)) {
    case Cue::Start:
        // A start cue is ignored while a block plays.
        if (!blocoTocando())
            IniciaBreakSatelite();
        break;
    case Cue::End:
        if (cfg("CFG_BLOCOPREFERENCIA") == u"N")
            FinalizaBreakSatelite();
        break;
    case Cue::None:
        break;
    }
}

void TSatelite::LeJoystick()
{
    if (!joystick_ || !usaJoystick_)
        return;
    if (joystick_->isHeld(1) && !blocoTocando()) {
        // A start that is refused (outside the block's window) is not retried on every poll.
        const qint64 agora = relogio_.elapsedMs();
        if (ultimoInicioJoystick_ < 0 || agora - ultimoInicioJoystick_ >= kRepeticaoInicio) {
            ultimoInicioJoystick_ = agora;
            IniciaBreakSatelite();
        }
    }
    // FimSateliteExecutado stays true until the next start, so a held button 2 ends a block only
    // once.
    if (joystick_->isHeld(2) && cfg("CFG_BLOCOPREFERENCIA") == u"N" && !FimSateliteExecutado)
        FinalizaBreakSatelite();
}

void TSatelite::IniciaBreakSatelite()
{
    // Cues are ignored while in automatic mode.
    if (noAr_.Automatico())
        return;
    emit FadeOutArea();
    emit FadeOutMusica();
    FimSateliteExecutado = false;
    emit BAtivaBreak();
    // One pass over the day's blocks at most: a day whose blocks are all empty ends the walk.
    Dataset& b = dm_.Q_Break2;
    Dataset& c = dm_.Q_Comercial;
    // For example, with 3 blocks all empty, passes 1 to 3 each move to the next block and load it,
    // and pass 4 exceeds the count, so a warning is shown and no block starts.
    const int blocos = b.isActive() ? b.recordCount() : 0;
    int passos = 0;
    while (!c.isActive() || c.isEmpty()) {
        if (++passos > blocos) {
            noAr_.MensagemStatus = kNenhumBloco;
            noAr_.MostraAviso(kNenhumBloco, true);
            emit EstadoMudou();
            return;
        }
        b.next();
        // Past the day's last block the walk goes on from the first block to come: a block long
        // past never airs hours late, nor has its rundown taken up.
        if (b.eof()) {
            emit CarregaBreaksPorVir();
            if (!b.isActive() || b.isEmpty() || b.eof()) {
                // Setting passos to blocos makes the next ++passos > blocos test true, which ends
                // the walk with the warning.
                passos = blocos; // none to come: the walk ends
                continue;
            }
        }
        emit BAtivaBreak();
    }
    emit BAtivaBreak();
    emit IniciaBloco();
    // The network is muted only under a block that started.
    if (cfg("CFG_FECHARLINHA") == u"S" && blocoTocando())
        comutaLinha(true);
    emit EstadoMudou();
}

void TSatelite::FinalizaBreakSatelite()
{
    if (noAr_.Automatico())
        return;
    emit FadeOutArea();
    emit FadeOutMusica();
    FimSateliteExecutado = true;
    // The cue ends the block once its decks on air have faded (at once when none was sounding).
    if (noAr_.BlocoNoAr && !timerFade_->isActive() && AbaixaBloco && AbaixaBloco()) {
        timerFade_->start(kFadeBlocoMs);
        return;
    }
    // A second end cue during a pending fade does nothing, so the block is not ended twice.
    if (!timerFade_->isActive())
        terminaFim();
}

void TSatelite::BlocoCalou()
{
    if (timerFade_->isActive())
        terminaFim();
}

void TSatelite::terminaFim()
{
    // Stopped here as well, so an earlier call from BlocoCalou is not followed by the timer's own
    // call.
    timerFade_->stop();
    emit FinalizaBloco();
    if (cfg("CFG_ABRIRLINHA") == u"S")
        comutaLinha(false);
    emit EstadoMudou();
}

void TSatelite::AbreLinha()
{
    comutaLinha(false);
}

void TSatelite::comutaLinha(bool mudo)
{
    if (!linha_)
        return;
    const auto l = lineFromName(cfg("CFG_LINHA"));
    // The line is named again at each switch, and its mute is changed only when selecting that
    // line succeeded.
    if (l && linha_->select(*l))
        linha_->setMuted(mudo);
}
