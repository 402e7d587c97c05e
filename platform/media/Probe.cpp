#include "platform/media/Probe.h"

#include "platform/audio/Decoder.h"

#include <vector>

namespace tavro::media {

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
    if (dec.read(bloco.data(), 1024) > 0)
        return true;
    if (why)
        *why = QStringLiteral("o arquivo não tem áudio");
    return false;
}

} // namespace tavro::media
