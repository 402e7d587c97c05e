#include "platform/media/Probe.h"

#include "platform/audio/Decoder.h"
#include "platform/media/WaveInfo.h"

#include <vector>

namespace tavro::media {

namespace {

// What the encoder's delay and padding (and a last frame cut short) may take off the length a
// header states; a file that ends sooner than that is cut.
constexpr double kFaltaTolerada = 0.5;

// Seconds of audio the file's header says it holds; -1 when it says nothing.
double duracaoDeclarada(const QString& path, const audio::Decoder& dec)
{
    // The WAVE demuxer cuts the data chunk's size to the file's, so the header is read here.
    const WaveFacts w = readWave(path);
    if (w.valid) {
        const bool tamanhoDesconhecido = w.dataSizeStated == 0 || w.dataSizeStated == 0xFFFFFFFFLL;
        return tamanhoDesconhecido || w.byteRate <= 0 ? -1 : double(w.dataSizeStated) / w.byteRate;
    }
    const qint64 frames = dec.statedFrames();
    return frames < 0 ? -1 : double(frames) / dec.sampleRate();
}

} // namespace

double exactDuration(const QString& path)
{
    audio::Decoder dec;
    audio::Decoder::Options opt;
    if (!dec.openFile(path, opt))
        return -1;
    qint64 frames = dec.measureFrames();
    if (frames < 0)
        frames = dec.nominalFrames();
    return frames < 0 ? -1 : double(frames) / opt.sampleRate;
}

bool decodesAsAudio(const QString& path, QString* why)
{
    audio::Decoder dec;
    audio::Decoder::Options opt;
    if (!dec.openFile(path, opt, why))
        return false;
    // read() gives 0 only at the end of the data, so one block tells.
    std::vector<float> bloco(std::size_t(1024) * std::size_t(opt.channels));
    if (dec.read(bloco.data(), 1024) <= 0) {
        if (why)
            *why = QStringLiteral("o arquivo não tem áudio");
        return false;
    }
    const double declarada = duracaoDeclarada(path, dec);
    if (declarada <= 0)
        return true;
    const qint64 lidos = dec.measureFrames();
    const double lida = double(lidos) / opt.sampleRate;
    if (lidos < 0 || lida >= declarada - kFaltaTolerada)
        return true;
    if (why)
        *why = QStringLiteral("o arquivo está incompleto (o cabeçalho declara %1 s de áudio e há %2 s)")
                   .arg(declarada, 0, 'f', 1)
                   .arg(lida, 0, 'f', 1);
    return false;
}

} // namespace tavro::media
