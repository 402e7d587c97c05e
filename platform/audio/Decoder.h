#pragma once
// Decodes an audio file or a network stream to interleaved float PCM at a fixed rate
// and channel count. Files are opened through the file protocol only; network streams
// only through http and https, with time-outs. Nothing here throws: failures are
// reported as a text (in Portuguese, for the user) and end of data.
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

namespace tavro::audio {

class Decoder {
public:
    struct Options {
        int sampleRate = 48000;
        int channels = 2;       // 1 or 2
        int timeoutMs = 10000;  // network streams: connect and read time-out
    };

    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // A local file. False and *error on failure (missing, empty, not audio, undecodable).
    bool openFile(const QString& path, const Options& opt, QString* error = nullptr);
    // An http or https address; any other scheme is refused.
    bool openUrl(const QString& url, const Options& opt, QString* error = nullptr);
    static bool isStreamUrl(const QString& s);

    // Up to frames frames into out (frames * channels floats). Returns the number of
    // frames written; 0 only at the end of the data (or after an unrecoverable error).
    int read(float* out, int frames);
    bool atEnd() const { return eof_; }

    // Positions at an exact output frame; the next read() starts there.
    bool seek(int64_t frame);

    // Length in output frames as the container states it (may be a guess); -1 unknown.
    int64_t nominalFrames() const;
    // The same when the container states it (a frame count header, a stream length), -1 when
    // it is only guessed from the bit rate and the file's size.
    int64_t statedFrames() const;
    // The length in output frames measured from the file: every packet is read (not
    // decoded) and the decoder's start and end trims are subtracted; a file whose packets
    // do not say their duration is decoded in full. -1 when it cannot be measured.
    int64_t measureFrames();

    // Makes a blocking open or read give up as soon as possible (any thread).
    void abort() { abort_.store(true); }

    int sampleRate() const { return opt_.sampleRate; }
    int channels() const { return opt_.channels; }
    // Facts of the source.
    int sourceRate() const;
    int sourceChannels() const;
    QString codecName() const;

    struct Impl;

private:
    bool openAny(const QString& target, bool network, const Options& opt, QString* error);
    bool decodeMore();
    // measureFrames() without the remembered lengths; knownFormat is the AVInputFormat of an
    // earlier open of the same file, or null.
    int64_t measureFramesOnce(const void* knownFormat, bool streamProbeIdle);

    std::unique_ptr<Impl> d;
    Options opt_;
    QString target_;
    bool network_ = false;
    bool eof_ = false;
    std::atomic<bool> abort_{false};
};

} // namespace tavro::audio
