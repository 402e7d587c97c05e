#include "player/engine/U_Pausas.h"

#include "platform/audio/Deck.h"
#include "platform/audio/DeckError.h"
#include "shared/U_Funcoes.h"

#include <QFile>

using tavro::mixerline::Line;

namespace {
const QString kComercial = QStringLiteral("COMERCIAL");
const QString kArea = QStringLiteral("AREA");
} // namespace

TPausas::TPausas(TDM1& dm, TEstadoNoAr& noAr, tavro::clock::Clock& relogio, tavro::audio::Output* saida,
                 MediaPaths caminhos, QObject* parent)
    : QObject(parent), TimerPausa(relogio.createTimer(this)), TimerInicioPausa(relogio.createTimer(this)),
      TimerRetornoPausa(relogio.createTimer(this)), WMP(saida, this), dm_(dm), noAr_(noAr),
      caminhos_(std::move(caminhos))
{
    for (tavro::clock::Timer* t : {TimerPausa, TimerInicioPausa, TimerRetornoPausa})
        t->setSingleShot(true);
    connect(TimerPausa, &tavro::clock::Timer::timeout, this, &TPausas::TimerPausaTimer);
    connect(TimerInicioPausa, &tavro::clock::Timer::timeout, this, &TPausas::TimerInicioPausaTimer);
    connect(TimerRetornoPausa, &tavro::clock::Timer::timeout, this, &TPausas::TimerRetornoPausaTimer);
}

void TPausas::IniciaPausa()
{
    Dataset& p = dm_.Q_Pausas;
    if (!p.isActive() || p.isEmpty())
        return;
    p.first();
    // A pause of no length would never end: the screens would stay off and the line switched.
    const int minutos = p.asInteger(QStringLiteral("PAU_DURACAO"));
    if (minutos < 1)
        return;

    // What the end resumes is only what this pause interrupted; a pause starting inside
    // another keeps what the first one interrupted.
    if (!noAr_.PausaAtiva)
        OrigemPausa.clear();
    emit PausaBloco();
    if (!noAr_.AreaOciosa) {
        emit FadeOutArea();
        OrigemPausa = kArea;
    }

    // The jingle, kept with what the end needs of it.
    Dataset& v = dm_.Q_VinPausa;
    ArquivoVinhetaPausa.clear();
    DuracaoVinhetaPausa = 0;
    if (v.isActive() && !p.isNull(QStringLiteral("PAU_VINHETA"))
        && v.locate(QStringLiteral("VIN_CODIGO"), p.asInteger(QStringLiteral("PAU_VINHETA")))) {
        if (const std::optional<MediaPath> c = caminhos_.commercial(v.asString(QStringLiteral("VIN_DISPOSITIVO")),
                                                                   v.asString(QStringLiteral("VIN_EXTENSAO"))))
            ArquivoVinhetaPausa = c->path;
        DuracaoVinhetaPausa = duracaoVinheta(v.asString(QStringLiteral("VIN_TEMPO")), ArquivoVinhetaPausa);
    }
    TocarVinhetaFimPausa = p.asString(QStringLiteral("PAU_PLAYFIM"));
    const bool vinhetaInicio = p.asString(QStringLiteral("PAU_PLAYINICIO")) == u"S";
    if (vinhetaInicio && !ArquivoVinhetaPausa.isEmpty() && QFile::exists(ArquivoVinhetaPausa))
        emit TocaVinheta(ArquivoVinhetaPausa);

    if (p.asString(QStringLiteral("PAU_ISSTREAMING")) == u"S") {
        WMP.stop();
        WMP.setUrl(p.asString(QStringLiteral("PAU_STREAMING")).trimmed());
    } else {
        restauraLinha();
        linhaPausa_ = tavro::mixerline::lineFromName(p.asString(QStringLiteral("PAU_LINHA")));
        statusLinha_ = p.asString(QStringLiteral("PAU_STATUSLINHA"));
        // After the start jingle; a jingle of unknown length does not hold the switch for ever.
        if (vinhetaInicio && DuracaoVinhetaPausa > 0)
            TimerInicioPausa->start(DuracaoVinhetaPausa);
        else
            comutaLinha();
    }

    TimerPausa->start(minutos * 60 * 1000);
    noAr_.PausaAtiva = true;
    emit EstadoMudou();
}

void TPausas::TimerInicioPausaTimer()
{
    TimerInicioPausa->stop();
    comutaLinha();
    emit EstadoMudou();
}

void TPausas::TimerPausaTimer()
{
    TimerPausa->stop();
    TimerInicioPausa->stop();
    noAr_.PausaAtiva = false;
    WMP.stop();
    restauraLinha();
    if (TocarVinhetaFimPausa == u"S") {
        if (!ArquivoVinhetaPausa.isEmpty() && QFile::exists(ArquivoVinhetaPausa))
            emit TocaVinheta(ArquivoVinhetaPausa);
        if (DuracaoVinhetaPausa > 0) {
            TimerRetornoPausa->start(DuracaoVinhetaPausa);
            emit EstadoMudou();
            return;
        }
    }
    retoma();
}

void TPausas::TimerRetornoPausaTimer()
{
    TimerRetornoPausa->stop();
    retoma();
}

void TPausas::retoma()
{
    if (OrigemPausa == kArea)
        emit RetomaArea();
    else if (OrigemPausa == kComercial)
        emit RetomaBloco();
    OrigemPausa.clear();
    emit EstadoMudou();
}

// The pause's line, named at every switch: another routine (the satellite cues) may have
// selected another one meanwhile. An unknown line name switches the line selected last.
void TPausas::comutaLinha()
{
    if (!linha_)
        return;
    const std::optional<Line> l = linhaPausa_ ? linhaPausa_ : linha_->selected();
    if (!l || !linha_->select(*l))
        return;
    mudoAntes_ = linha_->isMuted().value_or(false);
    linhaAlterada_ = *l;
    if (linha_->setMuted(statusLinha_ != u"A"))
        LinhaPausaAlterada = true;
}

// The line goes back to the state it had before the pause switched it.
void TPausas::restauraLinha()
{
    if (!LinhaPausaAlterada)
        return;
    LinhaPausaAlterada = false;
    if (linha_ && linha_->select(linhaAlterada_))
        linha_->setMuted(mudoAntes_);
}

// "MM:SS" of the jingle's row; without it, the file's own decoded length.
int TPausas::duracaoVinheta(const QString& tempo, const QString& caminho) const
{
    const QString t = tempo.trimmed();
    if (t.size() >= 5 && t[2] == u':') {
        bool okM = false;
        bool okS = false;
        const int mm = t.mid(0, 2).toInt(&okM);
        const int ss = t.mid(3, 2).toInt(&okS);
        if (okM && okS)
            return (mm * 60 + ss) * 1000;
    }
    if (caminho.isEmpty() || !QFile::exists(caminho))
        return 0;
    try {
        tavro::audio::Deck sonda(QStringLiteral("VinhetaPausa"));
        sonda.setFileName(caminho);
        return int(std::lround(sonda.duration() * 1000.0));
    } catch (const tavro::audio::DeckOpenError&) {
        return 0;
    }
}
