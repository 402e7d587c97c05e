#pragma once
// Facts of a WAVE file read from its RIFF chunks. A header that claims more data than
// the file holds is reported (headerLies) and the real size used for the duration.
#include <QString>
#include <QtGlobal>

namespace tavro::media {

struct WaveFacts {
    bool valid = false;
    qint64 fileSize = 0;
    int formatTag = 0; // 1 PCM, 3 IEEE float, 0x55 MPEG Layer 3, 0xFFFE extensible ...
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = -1;
    qint64 dataSizeStated = 0;
    qint64 dataSize = 0; // what the file really holds
    bool headerLies = false;
    double duration = 0;
    QString formatText() const;
};

WaveFacts readWave(const QString& path);

} // namespace tavro::media
