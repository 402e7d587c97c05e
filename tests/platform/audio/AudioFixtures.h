/*
 * Builds WAVE files from a WavSpec whose value callback gives every sample, and writes them to
 * disk. It also runs the ffmpeg command line as a child process, either to turn those files into
 * compressed ones or to count the frames it decodes. app() makes sure a QCoreApplication exists
 * before any Qt object is used, and tone and level make value callbacks for WavSpec.
 * LoopbackServer takes a free loopback TCP port and answers each connection from its own thread
 * with one fixed HTTP/1.0 response, until it is destroyed.
 */
#pragma once
// Audio files made by the tests: tones, levels and silence of exact length as WAVE,
// and compressed files made from them with the ffmpeg command line.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtEndian>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <cmath>
#include <functional>

namespace fixtures {

// Returns the running application, or creates one on the first call; argc and argv are static
// because QCoreApplication keeps references to them for its whole life.
inline QCoreApplication* app()
{
    static int argc = 1;
    static char name[] = "audio_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = QCoreApplication::instance() ? QCoreApplication::instance()
                                                               : new QCoreApplication(argc, argv);
    return a;
}

// Pcm16 is written with format tag 1 as 2-byte integers, and Float32 with format tag 3 as 4-byte
// IEEE floats.
enum class Sample { Pcm16, Float32 };

// value is called once per frame and channel, in frame order; for Pcm16 its result is clamped to
// [-1, 1]. A lieDataSize of 0 or more is written into the data chunk header while frames *
// channels samples still follow, which makes damaged files.
struct WavSpec {
    int rate = 48000;
    int channels = 2;
    qint64 frames = 48000;
    Sample sample = Sample::Pcm16;
    std::function<float(qint64 frame, int channel)> value = [](qint64, int) { return 0.0f; };
    qint64 lieDataSize = -1; // write this as the data size instead of the true one
};

// RIFF fields are little-endian.
inline void put16(QByteArray& b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); }
inline void put32(QByteArray& b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); }

// The image is a 12-byte RIFF header, a 16-byte fmt chunk and the data chunk header, so samples
// start at byte 44, interleaved by channel. Channels sit at bytes 22-23 and the rate at 24-27, and
// the bad-input cases patch those offsets. Example: 48000 stereo Pcm16 frames give a dataSize of
// 192000 and a RIFF size of 192036.
inline QByteArray wavBytes(const WavSpec& s)
{
    const int bytes = s.sample == Sample::Pcm16 ? 2 : 4;
    const quint32 dataSize = quint32(s.frames * s.channels * bytes);
    QByteArray b;
    b.append("RIFF");
    put32(b, 36 + dataSize);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, s.sample == Sample::Pcm16 ? 1 : 3);
    put16(b, quint16(s.channels));
    put32(b, quint32(s.rate));
    // Byte rate, e.g. 48000 * 2 * 2 = 192000 for stereo Pcm16.
    put32(b, quint32(s.rate * s.channels * bytes));
    put16(b, quint16(s.channels * bytes));
    put16(b, quint16(bytes * 8));
    b.append("data");
    // A declared size that differs from the samples actually written is what makes the
    // damaged-file cases.
    put32(b, s.lieDataSize >= 0 ? quint32(s.lieDataSize) : dataSize);
    b.reserve(b.size() + int(dataSize));
    for (qint64 f = 0; f < s.frames; ++f) {
        for (int c = 0; c < s.channels; ++c) {
            const float v = s.value(f, c);
            if (s.sample == Sample::Pcm16) {
                // Rounds half away from zero, so 0.5 becomes 16384 (16383.5 rounded) and -1
                // becomes -32767.
                put16(b, quint16(qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
            } else {
                quint32 u;
                // The float's bits go out unchanged, so a decoder reads back exactly v; tests rely
                // on this to compare captured floats exactly.
                std::memcpy(&u, &v, 4);
                put32(b, u);
            }
        }
    }
    return b;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QString writeWav(const QString& path, const WavSpec& s)
{
    // Returns the path on success and an empty string otherwise, so callers only test isEmpty().
    return writeFile(path, wavBytes(s)) ? path : QString();
}

inline std::function<float(qint64, int)> tone(double hz, int rate, float level = 0.5f)
{
    // The same sine goes on every channel, starting at 0 on frame 0.
    return [=](qint64 f, int) { return float(level * std::sin(2.0 * M_PI * hz * double(f) / rate)); };
}

inline std::function<float(qint64, int)> level(float v)
{
    // A constant level on every frame and channel lets tests read gains straight from the output.
    return [=](qint64, int) { return v; };
}

// Encodes with the ffmpeg command line; empty on failure.
inline QString encode(const QString& in, const QString& out, const QStringList& codecArgs)
{
    QProcess p;
    // -y overwrites an existing output; the codec arguments go between the input and the output
    // name.
    p.start("ffmpeg", QStringList{"-v", "error", "-y", "-i", in} + codecArgs + QStringList{out});
    // A run that takes over 60 s or exits non-zero counts as failure.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return out;
}

// Frames the ffmpeg command line decodes from a file at a rate, in stereo.
inline qint64 ffmpegFrames(const QString& path, int rate = 48000)
{
    QProcess p;
    // Decodes to raw stereo 32-bit floats on stdout, so every frame is 8 bytes.
    p.start("ffmpeg", {"-v", "error", "-i", path, "-f", "f32le", "-ac", "2", "-ar", QString::number(rate), "-"});
    qint64 bytes = 0;
    // stdout is drained while the process runs and after it stops, so a full pipe never stalls
    // ffmpeg and no trailing bytes are lost.
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(1000);
        bytes += p.readAllStandardOutput().size();
        if (p.state() == QProcess::NotRunning && p.bytesAvailable() == 0)
            break;
    }
    p.waitForFinished(60000);
    // For example, 384000 bytes are 48000 frames; a non-zero exit gives -1.
    return p.exitCode() == 0 ? bytes / 8 : -1;
}

// Serves one body to every request, on 127.0.0.1 only, from its own thread.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray body, QByteArray type) : body_(std::move(body)), type_(std::move(type))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        // The port comes back in network order.
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    // stop_ is set first; shutdown and close then make a blocked accept return an error, so serve
    // leaves its loop and join can finish.
    ~LoopbackServer()
    {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    // Each connection gets one recv of up to 4096 bytes, then the header with Content-Length, the
    // body and a close. MSG_NOSIGNAL keeps a client that hung up from raising SIGPIPE. The loop
    // ends when accept fails.
    void serve()
    {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            ::recv(c, buf, sizeof buf, 0); // the request; its details do not matter here
            const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: " + type_ + "\r\nContent-Length: "
                                  + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n";
            ::send(c, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
            ::send(c, body_.constData(), size_t(body_.size()), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    QByteArray body_, type_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor writes it on the owner thread while serve reads it on the
    // server thread.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace fixtures
