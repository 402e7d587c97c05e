// Feeds arbitrary bytes, as a file, to the decoder: open, measure, decode, seek, decode.
// Nothing may crash, hang or read out of bounds.
#include "platform/audio/Decoder.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = QString("/tmp/tavro_decoder_fuzz_%1.bin").arg(getpid());
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    tavro::audio::Decoder dec;
    tavro::audio::Decoder::Options opt;
    QString err;
    if (!dec.openFile(path, opt, &err))
        return 0;
    (void)dec.measureFrames();
    (void)dec.nominalFrames();
    std::vector<float> buf(4096 * 2);
    int64_t total = 0;
    // Bounded: at most a minute of audio per input.
    while (total < 48000 * 60) {
        const int n = dec.read(buf.data(), 4096);
        if (n <= 0)
            break;
        total += n;
    }
    if (total > 0 && dec.seek(total / 2)) {
        for (int i = 0; i < 4 && dec.read(buf.data(), 4096) > 0; ++i) {
        }
    }
    return 0;
}
