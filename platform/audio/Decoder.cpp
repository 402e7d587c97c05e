/*
 * Decodes local audio files and http(s) streams with FFmpeg's libraries into interleaved float
 * frames at a chosen rate, with one or two channels. openFile and openUrl check the target, then
 * openAny opens the demuxer with format and protocol whitelists, opens the codec and decodes a
 * first batch, so a file that yields no audio fails at open. read hands out frames from a staging
 * buffer that decodeMore refills through the resampler, and seek moves the demuxer and then
 * discards output up to the exact frame. A process-wide cache keyed by the file's identity keeps
 * the container found and the lengths measured, so an unchanged file is not probed or scanned
 * twice. One interrupt callback stops blocking FFmpeg calls on abort_ or a network deadline.
 */
#include "platform/audio/Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
#include <libswresample/swresample.h>
}

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace tavro::audio {

namespace {

// Rates an audio file may really have. A rate far outside them (a damaged or hostile header)
// would make the resampler build filter tables for minutes.
bool taxaPlausivel(int rate)
{
    // Both ends are inclusive: 44100 and 768000 pass, 999 does not. openAny checks the codec's
    // declared rate with it, and decodeMore checks each decoded frame, as a stream may change rate
    // midway.
    return rate >= 1000 && rate <= 768000;
}

// Whether a WAVE file's information lists (LIST chunks) fit in the file. The demuxer allocates
// what an information entry declares before reading it, so a damaged header of a few bytes can
// ask for gigabytes; such a file is refused here instead. Other files, and WAVE files whose
// lists fit, pass. The walk stops at the audio data, whose size is often wrong and is no harm.
bool listasWaveCabem(const QString& caminho)
{
    // Opened separately from the decoder, so a file it cannot read passes here and fails later
    // with the decoder's own message.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return true; // the decoder says why
    const qint64 tamanho = f.size();
    const QByteArray cab = f.read(12);
    // Files under 12 bytes, or not RIFF/WAVE, are not this check's concern.
    if (cab.size() < 12 || !cab.startsWith("RIFF") || cab.mid(8, 4) != "WAVE")
        return true;
    qint64 pos = 12;
    // Each chunk header is a 4-byte id and a 32-bit little-endian size. The walk stops after 256
    // chunks or when no full header fits, and passes the file in both cases.
    for (int n = 0; n < 256 && pos + 8 <= tamanho; ++n) {
        if (!f.seek(pos))
            return true;
        const QByteArray h = f.read(8);
        if (h.size() < 8)
            return true;
        // The size is unsigned 32-bit and is widened before the sum, so it cannot wrap. With pos
        // 12 and a declared 0xFFFFFFF0, fim lands near 4 GiB, past any small file.
        const quint32 declarado = AV_RL32(h.constData() + 4);
        const qint64 fim = pos + 8 + qint64(declarado);
        if (h.startsWith("data"))
            return true;
        // A LIST chunk that runs past the file is refused, whereas other chunks cut short are let
        // through below.
        if (h.startsWith("LIST")) {
            if (fim > tamanho)
                return false;
            // Each entry inside the list must fit in the list.
            qint64 p = pos + 12;
            while (p + 8 <= fim) {
                if (!f.seek(p))
                    return true;
                const QByteArray e = f.read(8);
                if (e.size() < 8)
                    return false;
                const qint64 proximo = p + 8 + qint64(AV_RL32(e.constData() + 4));
                if (proximo > fim)
                    return false;
                // Entries are padded to an even size, so one ending at offset 101 is followed by
                // the next at 102.
                p = proximo + (proximo & 1);
            }
        }
        if (fim > tamanho)
            return true; // the demuxer copes with other chunks cut short
        // The same even padding applies between top-level chunks.
        pos = fim + (fim & 1);
    }
    return true;
}

// The containers a station's audio comes in. Anything else is refused before any
// demuxer looks at it (some demuxers open further files or addresses).
constexpr const char* kFormats = "mp3,wav,asf,ogg,flac,aac,mov,matroska,aiff,w64";

// Turns an FFmpeg error code into its text for the messages openAny returns. The zeroed buffer
// keeps the result terminated.
QString avText(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

// The lambda runs once per process, even if Decoders are built on several threads, because a
// function-local static is initialised only once.
void quietLogs()
{
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)once;
}

// What opening a file teaches about it, kept for the next open of the same, unchanged file
// (a station plays the same few hundred files all day, and a deck reopens its file to play it
// again). Finding the container means asking every demuxer; the WAVE demuxer then probes up
// to 32 packets of PCM for other codecs, running every demuxer's probe again over a growing
// buffer; the exact length means reading every packet. Each gives the same answer for the
// same bytes, so it is asked once per file.
struct FileKey {
    QByteArray path; // the demuxers' probes also weigh the name
    // Any change of device, inode, size or nanosecond modification time gives a new key, so an
    // edited or replaced file is probed afresh. Its old entry stays until trim.
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    qint64 mtimeNs = 0;
    // Orders keys over all five fields, as std::map needs. Two keys match only when every field is
    // equal.
    bool operator<(const FileKey& o) const
    {
        return std::tie(path, dev, ino, size, mtimeNs) < std::tie(o.path, o.dev, o.ino, o.size, o.mtimeNs);
    }
};

// format null means the container is not known yet. find returns a copy, so callers read it
// without the lock.
struct FileFacts {
    const AVInputFormat* format = nullptr;
    // Probing the packets left every stream's codec as the header gave it. Then the probe of
    // the first packet (the same bytes as the first probe of the full run) decides the same.
    bool streamProbeIdle = false;
    // The pair is the normalised (sampleRate, channels). The same file measured at 48000/2 and at
    // 44100/2 keeps two entries.
    std::map<std::pair<int, int>, int64_t> lengths; // exact length by output rate and channels
};

// Shared by every decoder and thread, with one mutex guarding all access to facts_.
class FileFactsCache {
public:
    static FileFactsCache& instance()
    {
        static FileFactsCache c;
        return c;
    }
    // Fills key from stat on the UTF-8 path. It returns false when stat fails, and callers then
    // neither read nor write the cache.
    static bool keyOf(const QString& path, FileKey* key)
    {
        key->path = path.toUtf8();
        struct stat st {};
        if (::stat(key->path.constData(), &st) != 0)
            return false;
        key->dev = st.st_dev;
        key->ino = st.st_ino;
        key->size = st.st_size;
        key->mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        return true;
    }
    // A key not present yields a default FileFacts, with a null format and no lengths, which
    // callers treat as nothing known.
    FileFacts find(const FileKey& key)
    {
        std::lock_guard<std::mutex> lk(m_);
        auto it = facts_.find(key);
        return it == facts_.end() ? FileFacts{} : it->second;
    }
    // facts_[key] keeps any lengths already stored for the key and replaces only the format and
    // the idle flag.
    void putFormat(const FileKey& key, const AVInputFormat* format, bool streamProbeIdle)
    {
        std::lock_guard<std::mutex> lk(m_);
        trim();
        FileFacts& f = facts_[key];
        f.format = format;
        f.streamProbeIdle = streamProbeIdle;
    }
    // May create an entry with no format. A later openAny then finds format null, probes, and
    // fills it in.
    void putLength(const FileKey& key, std::pair<int, int> output, int64_t frames)
    {
        std::lock_guard<std::mutex> lk(m_);
        trim();
        facts_[key].lengths[output] = frames;
    }

private:
    // Clears the whole map at 20000 entries instead of evicting one. It runs before each insert,
    // so the map never holds more than 20000.
    void trim()
    {
        if (facts_.size() >= kMaxFiles) // a file changed or gone leaves its old entry behind
            facts_.clear();
    }
    static constexpr size_t kMaxFiles = 20000;
    std::mutex m_;
    std::map<FileKey, FileFacts> facts_;
};

} // namespace

// Holds the FFmpeg objects of one open target. close frees them and resets every field, so the
// same Impl serves a reopen.
struct Decoder::Impl {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* cc = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;

    // swr configuration in use
    int swrFormat = -1;
    int swrRate = 0;
    AVChannelLayout swrLayout{};
    // Set each time the converter is rebuilt, and read by read() to choose between copying and
    // duplicating.
    int outCh = 2; // channels produced by the converter (1 for mono sources)

    // Holds one converted batch. read takes frames from stageAt, and when stageAt reaches
    // stageFrames, decodeMore refills it.
    std::vector<float> stage; // converted frames, outCh interleaved
    size_t stageAt = 0;       // frames already handed out
    size_t stageFrames = 0;

    // inputDone is set once av_read_frame fails and the flush packet is sent. codecDone is set
    // once the resampler's tail has been drained after the codec's end.
    bool inputDone = false;
    bool codecDone = false;
    // Counts consecutive decode failures and is reset by each good frame; more than 1000 ends the
    // data.
    int errors = 0;

    // The timestamp of the first decoded frame. It is the origin of output frame numbers, and seek
    // adds it back.
    int64_t firstPts = AV_NOPTS_VALUE;
    bool havePts = false;
    int64_t seekTarget = -1; // output frame to discard up to, after a seek

    // interruption
    std::atomic<bool>* abort = nullptr;
    // Renewed before each network read, so the timeout bounds each wait rather than the whole
    // stream. It is always 0 for files.
    int64_t deadline = 0; // av_gettime_relative() microseconds; 0 = none
    int timeoutUs = 0;

    // FFmpeg polls this during blocking I/O, and a nonzero return aborts the call. abort_ is
    // checked first, and a deadline of 0 never expires.
    static int interrupt(void* p)
    {
        auto* self = static_cast<Impl*>(p);
        if (self->abort && self->abort->load())
            return 1;
        return self->deadline && av_gettime_relative() > self->deadline ? 1 : 0;
    }

    ~Impl() { close(); }
    // Each free call nulls its pointer, so close may run again, as the destructor does after a
    // failed openAny.
    void close()
    {
        swr_free(&swr);
        avcodec_free_context(&cc);
        avformat_close_input(&fmt);
        av_packet_free(&pkt);
        av_frame_free(&frame);
        av_channel_layout_uninit(&swrLayout);
        swrFormat = -1;
        swrRate = 0;
        stage.clear();
        stageAt = stageFrames = 0;
        inputDone = codecDone = false;
        errors = 0;
        firstPts = AV_NOPTS_VALUE;
        havePts = false;
        seekTarget = -1;
        stream = -1;
    }
};

// Runs before any FFmpeg call, including those of the counting decoder in measureFramesOnce.
Decoder::Decoder() : d(std::make_unique<Impl>()) { quietLogs(); }
Decoder::~Decoder() = default;

bool Decoder::isStreamUrl(const QString& s)
{
    const QUrl u(s.trimmed());
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == "http" || scheme == "https") && !u.host().isEmpty();
}

// Runs the cheap checks first (existence, empty file, WAVE lists). It then passes the absolute
// path, which openAny also uses as the cache key.
bool Decoder::openFile(const QString& path, const Options& opt, QString* error)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile()) {
        if (error)
            *error = QStringLiteral("arquivo não encontrado");
        return false;
    }
    if (fi.size() == 0) {
        if (error)
            *error = QStringLiteral("arquivo vazio");
        return false;
    }
    if (!listasWaveCabem(fi.absoluteFilePath())) {
        if (error)
            *error = QStringLiteral("arquivo WAVE danificado (lista de informações maior que o arquivo)");
        return false;
    }
    return openAny(fi.absoluteFilePath(), false, opt, error);
}

bool Decoder::openUrl(const QString& url, const Options& opt, QString* error)
{
    if (!isStreamUrl(url)) {
        if (error)
            *error = QStringLiteral("endereço não permitido (só http e https)");
        return false;
    }
    return openAny(url.trimmed(), true, opt, error);
}

// Every failure goes through fail, which closes the decoder and leaves eof_ set, so read on a
// failed decoder returns 0.
bool Decoder::openAny(const QString& target, bool network, const Options& opt, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        d->close();
        eof_ = true;
        return false;
    };
    // A reopen on the same object, such as seek to frame 0, starts from nothing left over.
    d->close();
    opt_ = opt;
    // Any channel count but 1 becomes 2, and a rate outside 8000..384000 becomes 48000 (0 gives
    // 48000). read and the cache key use these normalised values.
    opt_.channels = opt.channels == 1 ? 1 : 2;
    if (opt_.sampleRate < 8000 || opt_.sampleRate > 384000)
        opt_.sampleRate = 48000;
    target_ = target;
    network_ = network;
    eof_ = false;

    d->abort = &abort_;
    // In microseconds and at least 1 ms: a timeoutMs of 0 gives 1000 µs. It bounds waits only for
    // network targets.
    d->timeoutUs = std::max(1, opt.timeoutMs) * 1000;
    d->fmt = avformat_alloc_context();
    d->pkt = av_packet_alloc();
    d->frame = av_frame_alloc();
    if (!d->fmt || !d->pkt || !d->frame)
        return fail(QStringLiteral("memória insuficiente"));
    // Installed before avformat_open_input, so the open itself can be aborted.
    d->fmt->interrupt_callback.callback = &Impl::interrupt;
    d->fmt->interrupt_callback.opaque = d.get();

    AVDictionary* o = nullptr;
    av_dict_set(&o, "format_whitelist", kFormats, 0);
    QByteArray url;
    if (network) {
        // Both timeouts are in microseconds. reconnect is 0, so a dropped connection ends the data
        // instead of being retried.
        av_dict_set(&o, "protocol_whitelist", "http,https,tcp,tls", 0);
        const QByteArray us = QByteArray::number(qint64(d->timeoutUs));
        av_dict_set(&o, "rw_timeout", us.constData(), 0);
        av_dict_set(&o, "timeout", us.constData(), 0);
        av_dict_set(&o, "reconnect", "0", 0);
        url = target.toUtf8();
        d->deadline = av_gettime_relative() + d->timeoutUs;
    } else {
        av_dict_set(&o, "protocol_whitelist", "file", 0);
        // The "file:" prefix fixes the protocol, so any path, even one with a colon, is read as a
        // local file.
        url = "file:" + target.toUtf8();
        d->deadline = 0;
    }
    FileKey key;
    // Network targets are never cached, as their bytes can change between opens.
    const bool keyed = !network && FileFactsCache::keyOf(target, &key);
    const FileFacts known = keyed ? FileFactsCache::instance().find(key) : FileFacts{};
    // One probe packet is enough only when a previous open found that probing changed no stream's
    // codec.
    if (known.format && known.streamProbeIdle)
        av_dict_set(&o, "max_probe_packets", "1", 0);
    // A null known.format lets FFmpeg probe the container, while a cached one skips that probe.
    int r = avformat_open_input(&d->fmt, url.constData(), known.format, &o);
    av_dict_free(&o);
    if (r < 0) {
        d->fmt = nullptr; // freed by avformat_open_input on failure
        // Tells a cancelled open apart from a real failure.
        if (abort_.load())
            return fail(QStringLiteral("abertura cancelada"));
        return fail(network ? QStringLiteral("não foi possível abrir o endereço (%1)").arg(avText(r))
                            : QStringLiteral("formato de áudio não reconhecido (%1)").arg(avText(r)));
    }
    // Restarts the deadline, so stream probing gets a full timeout of its own after the open.
    if (network)
        d->deadline = av_gettime_relative() + d->timeoutUs;
    // Records the codec ids from the header, before probing, so the probe's effect can be compared
    // below.
    std::vector<AVCodecID> headerCodecs;
    for (unsigned i = 0; i < d->fmt->nb_streams; ++i)
        headerCodecs.push_back(d->fmt->streams[i]->codecpar->codec_id);
    r = avformat_find_stream_info(d->fmt, nullptr);
    if (r < 0)
        return fail(QStringLiteral("arquivo de áudio inválido (%1)").arg(avText(r)));
    if (keyed && !known.format) {
        // idle stays true only if probing kept every stream's codec. A WAVE file whose PCM codec
        // is unchanged is stored idle, so later opens probe one packet.
        bool idle = headerCodecs.size() == d->fmt->nb_streams;
        for (unsigned i = 0; idle && i < d->fmt->nb_streams; ++i)
            idle = headerCodecs[i] == d->fmt->streams[i]->codecpar->codec_id;
        FileFactsCache::instance().putFormat(key, d->fmt->iformat, idle);
    }

    const AVCodec* codec = nullptr;
    // Picks the best audio stream that has a decoder. Other streams are discarded so the demuxer
    // drops their packets.
    d->stream = av_find_best_stream(d->fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (d->stream < 0 || !codec)
        return fail(QStringLiteral("nenhuma faixa de áudio decodificável"));
    AVStream* st = d->fmt->streams[d->stream];
    for (unsigned i = 0; i < d->fmt->nb_streams; ++i)
        if (int(i) != d->stream)
            d->fmt->streams[i]->discard = AVDISCARD_ALL;

    d->cc = avcodec_alloc_context3(codec);
    if (!d->cc || avcodec_parameters_to_context(d->cc, st->codecpar) < 0)
        return fail(QStringLiteral("memória insuficiente"));
    d->cc->pkt_timebase = st->time_base;
    // Refuses a header with no rate or with 0 or more than 64 channels before the codec is opened.
    if (d->cc->sample_rate <= 0 || d->cc->ch_layout.nb_channels <= 0 || d->cc->ch_layout.nb_channels > 64)
        return fail(QStringLiteral("cabeçalho de áudio inválido"));
    if (!taxaPlausivel(d->cc->sample_rate))
        return fail(QStringLiteral("taxa de amostragem fora do comum (%1 Hz)").arg(d->cc->sample_rate));
    r = avcodec_open2(d->cc, codec, nullptr);
    if (r < 0)
        return fail(QStringLiteral("decodificador indisponível (%1)").arg(avText(r)));

    // Prove that the file decodes: the first frames are kept for the first read().
    if (!decodeMore())
        return fail(QStringLiteral("nenhum áudio decodificável no arquivo"));
    return true;
}

// Alternates receiving frames and sending packets until one batch is staged. It returns false at
// the end of the data, on abort, or when the converter fails.
bool Decoder::decodeMore()
{
    Impl& s = *d;
    if (!s.cc)
        return false;
    for (;;) {
        if (abort_.load())
            return false;
        // Receiving first drains frames already decoded before any more input is fed.
        int r = avcodec_receive_frame(s.cc, s.frame);
        if (r == 0) {
            AVFrame* f = s.frame;
            // (Re)configure the converter when the source format changes (streams may).
            AVChannelLayout inLayout{};
            // A frame with a known channel order keeps its layout; otherwise the default layout
            // for its count is used. A 2-channel frame with unspecified order becomes default
            // stereo.
            if (f->ch_layout.nb_channels > 0 && f->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
                av_channel_layout_copy(&inLayout, &f->ch_layout);
            else
                av_channel_layout_default(&inLayout, f->ch_layout.nb_channels > 0 ? f->ch_layout.nb_channels
                                                                                   : s.cc->ch_layout.nb_channels);
            // Frames with no channels, an implausible rate or no samples are skipped rather than
            // ending the data.
            if (inLayout.nb_channels <= 0 || !taxaPlausivel(f->sample_rate) || f->nb_samples <= 0) {
                av_channel_layout_uninit(&inLayout);
                av_frame_unref(f);
                continue;
            }
            // The converter is rebuilt only when the sample format, rate or layout changes. A
            // rebuild drops the old converter's buffered samples.
            if (!s.swr || s.swrFormat != f->format || s.swrRate != f->sample_rate
                || av_channel_layout_compare(&s.swrLayout, &inLayout) != 0) {
                swr_free(&s.swr);
                // Mono output when mono is asked for or the source is mono; otherwise two
                // channels. A 6-channel source at 2 requested channels is downmixed by the
                // resampler.
                s.outCh = (opt_.channels == 1 || inLayout.nb_channels == 1) ? 1 : 2;
                AVChannelLayout outLayout{};
                av_channel_layout_default(&outLayout, s.outCh);
                int rr = swr_alloc_set_opts2(&s.swr, &outLayout, AV_SAMPLE_FMT_FLT, opt_.sampleRate, &inLayout,
                                             AVSampleFormat(f->format), f->sample_rate, 0, nullptr);
                av_channel_layout_uninit(&outLayout);
                if (rr < 0 || swr_init(s.swr) < 0) {
                    swr_free(&s.swr);
                    av_channel_layout_uninit(&inLayout);
                    av_frame_unref(f);
                    return false;
                }
                av_channel_layout_uninit(&s.swrLayout);
                av_channel_layout_copy(&s.swrLayout, &inLayout);
                s.swrFormat = f->format;
                s.swrRate = f->sample_rate;
            }
            av_channel_layout_uninit(&inLayout);

            // Output frame at which this frame starts, for exact seeks.
            int64_t pts = f->best_effort_timestamp;
            int64_t startOut = -1;
            if (pts != AV_NOPTS_VALUE) {
                if (s.firstPts == AV_NOPTS_VALUE)
                    s.firstPts = pts;
                // With time_base 1/44100 and an output rate of 48000, a pts 44100 past firstPts
                // gives startOut 48000.
                startOut = av_rescale_q(pts - s.firstPts, s.fmt->streams[s.stream]->time_base,
                                        AVRational{1, opt_.sampleRate});
            }

            // An upper bound on this call's output, including samples the resampler still holds.
            const int maxOut = swr_get_out_samples(s.swr, f->nb_samples);
            if (maxOut <= 0) {
                av_frame_unref(f);
                continue;
            }
            s.stage.resize(size_t(maxOut) * size_t(s.outCh));
            uint8_t* outp = reinterpret_cast<uint8_t*>(s.stage.data());
            const int n = swr_convert(s.swr, &outp, maxOut, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
            av_frame_unref(f);
            if (n < 0)
                return false;
            s.stageAt = 0;
            s.stageFrames = size_t(n);
            // With seekTarget 1000, a frame at 960 of 1152 frames drops 40; since 960+1152 reaches
            // 1000, the target is cleared. A frame without a pts, or one past the target, clears
            // it without dropping.
            if (s.seekTarget >= 0) {
                if (startOut >= 0 && startOut < s.seekTarget) {
                    const int64_t drop = std::min<int64_t>(s.seekTarget - startOut, n);
                    s.stageAt = size_t(drop);
                    if (startOut + n >= s.seekTarget)
                        s.seekTarget = -1;
                } else {
                    s.seekTarget = -1;
                }
            }
            s.errors = 0;
            // A batch dropped in full by the seek yields nothing, so decoding goes on.
            if (s.stageAt < s.stageFrames)
                return true;
            continue;
        }
        // After the codec's end, the resampler's held tail is drained once, guarded by codecDone;
        // the next call returns false.
        if (r == AVERROR_EOF) {
            if (s.swr && !s.codecDone) {
                s.codecDone = true;
                const int maxOut = swr_get_out_samples(s.swr, 0);
                if (maxOut > 0) {
                    s.stage.resize(size_t(maxOut) * size_t(s.outCh));
                    uint8_t* outp = reinterpret_cast<uint8_t*>(s.stage.data());
                    const int n = swr_convert(s.swr, &outp, maxOut, nullptr, 0);
                    s.stageAt = 0;
                    s.stageFrames = n > 0 ? size_t(n) : 0;
                    if (s.stageFrames)
                        return true;
                }
            }
            return false;
        }
        // Other receive errors are counted. Once input is done, they end the data at once.
        if (r != AVERROR(EAGAIN)) {
            if (++s.errors > 1000)
                return false;
            if (s.inputDone)
                return false;
            continue;
        }
        if (s.inputDone)
            return false;
        // Renews the deadline so each network read gets the full timeout.
        if (network_)
            s.deadline = av_gettime_relative() + s.timeoutUs;
        r = av_read_frame(s.fmt, s.pkt);
        // A read failure, whether end or error, sends the flush packet. Later receives then yield
        // the codec's remaining frames and then AVERROR_EOF.
        if (r < 0) {
            s.inputDone = true;
            avcodec_send_packet(s.cc, nullptr);
            continue;
        }
        if (s.pkt->stream_index != s.stream) {
            av_packet_unref(s.pkt);
            continue;
        }
        r = avcodec_send_packet(s.cc, s.pkt);
        av_packet_unref(s.pkt);
        if (r < 0 && r != AVERROR(EAGAIN)) {
            // A damaged packet: skip it; a long run of them ends the data.
            if (++s.errors > 1000) {
                s.inputDone = true;
                avcodec_send_packet(s.cc, nullptr);
            }
        }
    }
}

// out must hold frames × opt_.channels floats. It returns the frames written, fewer only at the
// end, and eof_ stays set after that.
int Decoder::read(float* out, int frames)
{
    Impl& s = *d;
    int done = 0;
    const int ch = opt_.channels;
    while (done < frames) {
        if (s.stageAt >= s.stageFrames) {
            if (eof_ || !decodeMore()) {
                eof_ = true;
                break;
            }
            continue;
        }
        const size_t n = std::min(size_t(frames - done), s.stageFrames - s.stageAt);
        const float* src = s.stage.data() + s.stageAt * size_t(s.outCh);
        float* dst = out + size_t(done) * size_t(ch);
        // outCh differs from ch only for a mono source with two output channels, so the other
        // branch duplicates each sample to left and right.
        if (s.outCh == ch) {
            std::memcpy(dst, src, n * size_t(ch) * sizeof(float));
        } else { // mono source to both channels, at full level
            for (size_t i = 0; i < n; ++i)
                dst[2 * i] = dst[2 * i + 1] = src[i];
        }
        s.stageAt += n;
        done += int(n);
    }
    return done;
}

// Refuses network targets and closed decoders. Frame 0 or less reopens the target, which also
// resets firstPts.
bool Decoder::seek(int64_t frame)
{
    if (!d->fmt || network_)
        return false;
    if (frame <= 0) {
        const Options o = opt_;
        QString err;
        return openAny(target_, false, o, &err);
    }
    AVStream* st = d->fmt->streams[d->stream];
    // Frame 48000 at an output rate of 48000, with time_base 1/44100, gives ts 44100, plus
    // firstPts.
    int64_t ts = av_rescale_q(frame, AVRational{1, opt_.sampleRate}, st->time_base);
    if (d->firstPts != AV_NOPTS_VALUE)
        ts += d->firstPts;
    // Tries a backward keyframe seek first, then a seek to any frame. On success, decodeMore
    // discards output up to the exact frame.
    if (av_seek_frame(d->fmt, d->stream, ts, AVSEEK_FLAG_BACKWARD) < 0
        && av_seek_frame(d->fmt, d->stream, ts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0) {
        // Not seekable: decode from the start and discard up to the frame.
        const Options o = opt_;
        QString err;
        if (!openAny(target_, false, o, &err))
            return false;
        // Reads and throws away 4096 frames at a time. It returns true even if the file ends
        // before the frame.
        std::vector<float> sink(4096 * size_t(opt_.channels));
        for (int64_t left = frame; left > 0;) {
            const int n = read(sink.data(), int(std::min<int64_t>(left, 4096)));
            if (n <= 0)
                break;
            left -= n;
        }
        return true;
    }
    // Clears codec and converter state so no audio from before the seek leaks out. swr is rebuilt
    // on the next frame, and firstPts is kept so numbering stays the same.
    avcodec_flush_buffers(d->cc);
    swr_free(&d->swr);
    d->swrFormat = -1;
    d->stageAt = d->stageFrames = 0;
    d->inputDone = d->codecDone = false;
    d->seekTarget = frame;
    eof_ = false;
    return true;
}

// Uses the stream's duration first, then the container's in AV_TIME_BASE microseconds: 180000000
// µs at 48000 gives 8640000 frames. It returns -1 when neither is known.
int64_t Decoder::nominalFrames() const
{
    if (!d->fmt)
        return -1;
    AVStream* st = d->fmt->streams[d->stream];
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        return av_rescale_q(st->duration, st->time_base, AVRational{1, opt_.sampleRate});
    if (d->fmt->duration != AV_NOPTS_VALUE && d->fmt->duration > 0)
        return av_rescale(d->fmt->duration, opt_.sampleRate, AV_TIME_BASE);
    return -1;
}

// Returns -1 when the container only estimated the duration from the bitrate.
int64_t Decoder::statedFrames() const
{
    if (!d->fmt || d->fmt->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return -1;
    return nominalFrames();
}

// Looks up the cache under the normalised output pair. A result of -1, from abort or failure, is
// never stored.
int64_t Decoder::measureFrames()
{
    if (!d->fmt || network_)
        return -1;
    FileKey key;
    const bool keyed = FileFactsCache::keyOf(target_, &key);
    const FileFacts known = keyed ? FileFactsCache::instance().find(key) : FileFacts{};
    const std::pair<int, int> output{opt_.sampleRate, opt_.channels};
    if (const auto it = known.lengths.find(output); it != known.lengths.end())
        return it->second;
    const int64_t frames = measureFramesOnce(known.format, known.format && known.streamProbeIdle);
    if (keyed && frames >= 0)
        FileFactsCache::instance().putLength(key, output, frames);
    return frames;
}

// guard gives the interrupt callback abort_ and a zero deadline. Its own close frees nothing, as
// its pointers stay null.
int64_t Decoder::measureFramesOnce(const void* knownFormat, bool streamProbeIdle)
{
    // A second, independent reader over the same file: the decoding position stays put.
    AVFormatContext* fmt = avformat_alloc_context();
    if (!fmt)
        return -1;
    fmt->interrupt_callback.callback = &Impl::interrupt;
    Impl guard;
    guard.abort = &abort_;
    fmt->interrupt_callback.opaque = &guard;
    AVDictionary* o = nullptr;
    av_dict_set(&o, "format_whitelist", kFormats, 0);
    av_dict_set(&o, "protocol_whitelist", "file", 0);
    if (knownFormat && streamProbeIdle)
        av_dict_set(&o, "max_probe_packets", "1", 0);
    const QByteArray url = "file:" + target_.toUtf8();
    int r = avformat_open_input(&fmt, url.constData(), static_cast<const AVInputFormat*>(knownFormat), &o);
    av_dict_free(&o);
    if (r < 0)
        return -1;
    int64_t total = -1;
    const int idx = d->stream;
    const int srcRate = d->cc->sample_rate;
    // Packet durations are exact for MPEG audio (with the encoder's trims) and PCM; other
    // codecs (Vorbis, WMA) trim by rules of their own, so those files are decoded in full.
    const AVCodecID id = d->cc->codec_id;
    // The PCM ids are the codec ids from PCM_S16LE up to, but not including, ADPCM_IMA_QT.
    const bool packetsExact = id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP1
                              || (id >= AV_CODEC_ID_PCM_S16LE && id < AV_CODEC_ID_ADPCM_IMA_QT);
    if (packetsExact && idx < int(fmt->nb_streams) && srcRate > 0) {
        for (unsigned i = 0; i < fmt->nb_streams; ++i)
            if (int(i) != idx)
                fmt->streams[i]->discard = AVDISCARD_ALL;
        const AVRational tb = fmt->streams[idx]->time_base;
        AVPacket* pkt = av_packet_alloc();
        int64_t samples = 0;
        bool complete = pkt != nullptr;
        while (complete && av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == idx) {
                // One packet without a duration abandons the count, which falls back to a full
                // decode below.
                if (pkt->duration <= 0) {
                    complete = false;
                } else {
                    int64_t n = av_rescale_q(pkt->duration, tb, AVRational{1, srcRate});
                    size_t sz = 0;
                    const uint8_t* sd = av_packet_get_side_data(pkt, AV_PKT_DATA_SKIP_SAMPLES, &sz);
                    // The side data's first two 32-bit little-endian values are the samples to
                    // skip at the start and at the end. A 1152-sample packet with 576 skipped at
                    // the start counts 576.
                    if (sd && sz >= 8) {
                        const int64_t trim = int64_t(AV_RL32(sd)) + int64_t(AV_RL32(sd + 4));
                        n = std::max<int64_t>(0, n - trim);
                    }
                    samples += n;
                }
            }
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        // Rounds to the nearest frame at the output rate: 441000 samples at 44100 give 480000
        // frames at 48000.
        if (complete)
            total = srcRate == opt_.sampleRate ? samples
                                               : av_rescale_rnd(samples, opt_.sampleRate, srcRate, AV_ROUND_NEAR_INF);
    }
    avformat_close_input(&fmt);
    if (total >= 0)
        return total;

    // Packets without durations: decode the whole file and count.
    Decoder counter;
    if (!counter.openFile(target_, opt_))
        return -1;
    std::vector<float> buf(8192 * size_t(opt_.channels));
    int64_t frames = 0;
    for (;;) {
        if (abort_.load())
            return -1;
        const int n = counter.read(buf.data(), 8192);
        if (n <= 0)
            break;
        frames += n;
    }
    return frames;
}

// These three return 0 or an empty string when no codec is open.
int Decoder::sourceRate() const { return d->cc ? d->cc->sample_rate : 0; }
int Decoder::sourceChannels() const { return d->cc ? d->cc->ch_layout.nb_channels : 0; }
QString Decoder::codecName() const { return d->cc && d->cc->codec ? QString::fromLatin1(d->cc->codec->name) : QString(); }

} // namespace tavro::audio
