#include "platform/media/Probe.h"

#include "platform/audio/Decoder.h"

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

} // namespace tavro::media
