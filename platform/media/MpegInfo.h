#pragma once
// Facts of an MPEG audio file read from its frame headers: the first valid frame (after
// an ID3v2 tag) and a walk over every frame, with the Xing/Info/VBRI header when present.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tavro::media {

struct MpegFacts {
    bool valid = false;       // a first frame confirmed by the one after it
    qint64 fileSize = 0;
    int version = 0;          // 1 = MPEG 1, 2 = MPEG 2, 25 = MPEG 2.5
    int layer = 0;            // 1, 2, 3
    int bitRate = 0;          // kbit/s; the average for VBR
    bool vbr = false;
    int sampleRate = 0;       // Hz
    int channelMode = 0;      // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int channels = 0;
    qint64 firstFrame = -1;   // byte position of the first frame
    qint64 frames = 0;        // frames of audio
    int samplesPerFrame = 0;
    double duration = 0;      // seconds
    bool crc = false;         // frames carry a CRC
    bool copyright = false;
    bool original = false;
    int emphasis = 0;         // 0 none, 1 50/15 ms, 2 reserved, 3 CCIT J.17
    QString encoder;          // from the LAME/Xing header, when it names one

    QString versionText() const;     // "MPEG 1", "MPEG 2", "MPEG 2.5"
    QString layerText() const;       // "Layer I", "Layer II", "Layer III"
    QString channelModeText() const; // "Stereo", "Joint Stereo", "Dual Channel", "Mono"
    QString emphasisText() const;    // "None", "50/15 ms", "Reserved", "CCIT J.17"
};

// Both readers below find no MPEG audio in a file that starts (or starts after an ID3v2 tag)
// as a container of another kind: a RIFF/WAVE, AIFF, Ogg, FLAC, MP4, Matroska, ASF... file is
// not MPEG, whatever its samples look like.
bool isOtherContainer(const QByteArray& head);

MpegFacts readMpeg(const QString& path);

// The quick check: only the start of the file is read (an ID3v2 tag skipped by its size,
// then 8 KB, read on to at most 64 KB when the answer is not sure by then), so a list of a
// thousand files is checked at once. valid, version, layer, sampleRate, channelMode,
// channels, firstFrame, samplesPerFrame and the bit rate of the first audio frame are filled;
// frames and duration only from a Xing/Info/VBRI header, else left 0.
MpegFacts readMpegHead(const QString& path);

} // namespace tavro::media
