#pragma once
// The port the satellite cue decoder talks on, as the player sees it: open by Windows port
// name, close, and the bytes received. The real one is SerialCuePort; FakeCuePort stands in
// for it where a test drives the player with bytes of its own.
//
// Thread: every object here lives on the thread that created it (the GUI thread) and
// raises received() there, through the event loop.
#include <QByteArray>
#include <QObject>
#include <QString>

namespace tavro::serial {

// What a read of the decoder means. Only the read's first byte counts: 0xE0 and 0xF0 start
// a local block, 0xD0 ends it, anything else is noise.
enum class Cue { None, Start, End };
Cue decodeCue(const QByteArray& bytes);

class CuePort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // At most this many bytes make one read, as the decoder's events were read.
    static constexpr int kReadSize = 10;

    // Opens the port of that name ("COM1" ...), closing any other first. False, with
    // errorString() set, when the name maps to no device or the device does not open.
    virtual bool open(const QString& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;

signals:
    // One read: 1 to kReadSize bytes, in the order they arrived.
    void received(const QByteArray& bytes);
    // An open port stopped working (the adapter was pulled out) and is now closed.
    void lost(const QString& reason);
};

// A port that opens any name the map knows (or every name when none is given) and
// receives what the test injects, split into reads as the real port splits them.
class FakeCuePort : public CuePort {
    Q_OBJECT
public:
    using CuePort::CuePort;
    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override { return open_; }
    QString errorString() const override { return error_; }
    QString portName() const { return name_; }

    // Refuse every open from now on (a port taken by another program).
    void setRefuseOpen(bool refuse) { refuse_ = refuse; }
    // Delivers bytes now, as reads; ignored while closed (a closed port hears nothing).
    void inject(const QByteArray& bytes);
    // The port stops working, as when its adapter is pulled out.
    void pullOut();

private:
    bool open_ = false;
    bool refuse_ = false;
    QString name_;
    QString error_;
};

// Splits what arrived into reads of at most CuePort::kReadSize bytes.
template <typename F>
void forEachRead(const QByteArray& bytes, F&& f)
{
    for (qsizetype at = 0; at < bytes.size(); at += CuePort::kReadSize)
        f(bytes.mid(at, CuePort::kReadSize));
}

} // namespace tavro::serial
