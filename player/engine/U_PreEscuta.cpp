/*
 * Previews a file on the cue sound card, apart from the air output. Configura picks the device
 * from the cue index and the buffer count, and builds the output through the factory. Escuta opens
 * and plays a file on the single deck and starts a 500 ms timer that reports the position. Para,
 * or the deck's end, goes through terminou, which stops the timer and emits Parou once. Configura
 * must run first: Escuta refuses until an output exists.
 */
#include "player/engine/U_PreEscuta.h"

#include "platform/media/MpegInfo.h"
#include "platform/media/WaveInfo.h"
#include "shared/U_Funcoes.h"
#include "shared/U_Tocar.h"

#include <QFileInfo>

using tavro::audio::Deck;
using tavro::audio::Output;

// A negative index gives the default-constructed choice. An index past the listed devices gives no
// device plus the message to log, e.g. cue 3 when two devices are listed.
DispositivoEscuta DispositivoDaEscuta(int cue, const QStringList& dispositivos)
{
    if (cue < 0)
        return {};
    if (cue < dispositivos.size())
        return {DispositivoEscuta::Tipo::Indice, cue, {}};
    return {DispositivoEscuta::Tipo::Nenhum, cue,
            QStringLiteral("A placa de som %1 da escuta não existe neste computador: a escuta fica muda.").arg(cue)};
}

QString TextoTamanhoBuffer(int totalBytes, int bytesPorSegundo)
{
    QString texto = QString::number(totalBytes / 1024) + QStringLiteral(" Kb");
    // With 192000 bytes per second, 96000 bytes read "93 Kb - 0,50 seconds"; without a known rate
    // the seconds are left out.
    if (bytesPorSegundo > 0)
        texto += QStringLiteral(" - %1 seconds")
                     .arg(QString::number(double(totalBytes) / bytesPorSegundo, 'f', 2).replace(u'.', u','));
    return texto;
}

namespace {

std::unique_ptr<Output> saidaDoSistema(const DispositivoEscuta& d, double latencia)
{
    // A missing device still gets a started null output, so Escuta goes ahead and the preview
    // plays mute.
    if (d.tipo == DispositivoEscuta::Tipo::Nenhum) {
        auto nula = std::make_unique<tavro::audio::NullOutput>();
        nula->start();
        return nula;
    }
    // Any type other than Indice passes -1 to openIndex.
    return Output::openIndex(d.tipo == DispositivoEscuta::Tipo::Indice ? d.indice : -1, latencia);
}

// The file's rate and channels as 16-bit samples (what the wave output is fed).
int bytesPorSegundoDe(const QString& arquivo)
{
    const auto w = tavro::media::readWave(arquivo);
    if (w.sampleRate > 0 && w.channels > 0)
        return w.sampleRate * w.channels * 2;
    const auto m = tavro::media::readMpegHead(arquivo);
    if (m.valid && m.sampleRate > 0 && m.channels > 0)
        return m.sampleRate * m.channels * 2;
    // With neither header readable, 48 kHz, 16-bit stereo is assumed: 192000 bytes per second.
    return 48000 * 2 * 2;
}

} // namespace

TPreEscuta::TPreEscuta(tavro::clock::Clock& relogio, QString pastaPrograma, QObject* parent)
    : QObject(parent), relogio_(relogio), timer_(relogio.createTimer(this)), pasta_(std::move(pastaPrograma)), fabrica_(saidaDoSistema),
      deck_(std::make_unique<Deck>(QStringLiteral("AudioFile1")))
{
    timer_->setInterval(500);
    connect(timer_, &tavro::clock::Timer::timeout, this, [this] {
        if (!ArrastandoProgresso)
            emit Progresso(Posicao());
    });
    // Only the end of the file loaded last counts; an end reported for an earlier load would
    // otherwise stop the current preview.
    connect(deck_.get(), &Deck::ended, this, [this](quint64 id) {
        if (id == deck_->loadId())
            terminou();
    });
    TotalBuffer = numBuffers_ * BufferSize;
}

TPreEscuta::~TPreEscuta()
{
    // The deck leaves the output's chain before the output goes.
    deck_.reset();
    saida_.reset();
}

void TPreEscuta::Configura(const QVariant& cue, int buffers)
{
    Para();
    configurado_ = !cue.isNull() && cue.isValid();
    deviceId_ = configurado_ ? cue.toInt() : -1;
    // The buffer count is held to 1..200 before TotalBuffer is derived from it.
    numBuffers_ = std::clamp(buffers, 1, 200);
    TotalBuffer = numBuffers_ * BufferSize;
    if (!configurado_)
        return;
    const DispositivoEscuta d = DispositivoDaEscuta(deviceId_, Output::deviceNames());
    if (d.tipo == DispositivoEscuta::Tipo::Nenhum)
        GravaErroLog(ErroLogContexto{pasta_, QStringLiteral("Tavro Play (Locução)"), relogio_.now()},
                     QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), d.erro,
                     QStringLiteral("ConfiguraPlacas"), QStringLiteral("Placa de som"));
    // The buffers' playing time at 48 kHz, 16-bit stereo is the latency asked of the device.
    const double latencia = double(TotalBuffer) / (48000.0 * 4);
    // The deck is detached before the old output is replaced, so it never points at a freed one.
    // For example, buffers totalling 192000 bytes ask for 1 s of latency.
    deck_->setOutput(nullptr);
    saida_ = fabrica_(d, latencia);
    deck_->setOutput(saida_.get());
}

QString TPreEscuta::TamanhoBuffer() const { return TextoTamanhoBuffer(TotalBuffer, bytesPorSegundo_); }

bool TPreEscuta::Escuta(const QString& arquivo)
{
    if (!configurado_ || !saida_)
        return false;
    Para();
    // The deck is emptied first: a missing file must not bring back the last one heard.
    if (!tavro::shared::AbreETocaAudio(arquivo, *deck_))
        return false;
    // The rate is read from the file's header after opening, only for the seconds shown by
    // TamanhoBuffer.
    bytesPorSegundo_ = bytesPorSegundoDe(arquivo);
    tocando_ = true;
    timer_->start();
    emit Iniciou();
    return true;
}

void TPreEscuta::Para()
{
    if (!tocando_)
        return;
    deck_->stop();
    terminou();
}

// The tocando_ guard makes this run once per play, whether Para or a late end signal arrives
// first.
void TPreEscuta::terminou()
{
    if (!tocando_)
        return;
    tocando_ = false;
    timer_->stop();
    ArrastandoProgresso = false;
    emit Parou();
}

double TPreEscuta::Posicao() const { return deck_->hasFile() ? deck_->currentPosition() : 0; }
double TPreEscuta::Duracao() const { return deck_->hasFile() ? deck_->duration() : 0; }

void TPreEscuta::Posiciona(double segundos)
{
    // The seek is applied only while playing, but the drag always ends here, so the timer reports
    // the position again.
    if (tocando_) {
        deck_->pause();
        deck_->setCurrentPosition(segundos);
        deck_->run();
    }
    ArrastandoProgresso = false;
}
