#include "platform/joystick/LinuxJoystick.h"

#include "platform/text/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavro::joystick {

namespace {

// struct js_event of <linux/joystick.h>, little-endian on every machine we run on.
constexpr int kRecordSize = 8;
constexpr quint8 kTypeButton = 0x01;
constexpr quint8 kTypeInit = 0x80;

} // namespace

LinuxJoystick::LinuxJoystick(const QString& path, QObject* parent)
    : Joystick(parent), path_(path), retry_(new QTimer(this))
{
    retry_->setInterval(1000);
    connect(retry_, &QTimer::timeout, this, [this] {
        if (openDevice())
            retry_->stop();
    });
    if (!openDevice())
        retry_->start();
}

LinuxJoystick::~LinuxJoystick()
{
    closeDevice();
}

QString LinuxJoystick::configuredPath(const QString& programFolder)
{
    const auto ini = text::IniFile::load(QDir(programFolder).filePath(QStringLiteral("Tavro.ini")));
    const QString path = ini.value(QStringLiteral("Joystick"), QStringLiteral("Dispositivo")).trimmed();
    return path.isEmpty() ? QStringLiteral("/dev/input/js0") : path;
}

bool LinuxJoystick::openDevice()
{
    if (fd_ >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    fd_ = fd;
    pending_.clear();
    notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LinuxJoystick::readRecords);
    return true;
}

void LinuxJoystick::closeDevice()
{
    if (notifier_) {
        // Maybe inside its own signal: let it go once that has returned.
        notifier_->setEnabled(false);
        notifier_->disconnect(this);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    pending_.clear();
}

void LinuxJoystick::readRecords()
{
    char buf[kRecordSize * 64];
    bool gone = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            pending_.append(buf, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or a device error: the joystick (or the FIFO's writer) went away.
        gone = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        break;
    }
    qsizetype at = 0;
    for (; at + kRecordSize <= pending_.size(); at += kRecordSize) {
        const auto* r = reinterpret_cast<const uchar*>(pending_.constData() + at);
        const qint16 value = qFromLittleEndian<qint16>(r + 4);
        const quint8 type = r[6];
        const quint8 number = r[7];
        if ((type & ~kTypeInit) == kTypeButton)
            setButton(int(number) + 1, value != 0);
    }
    pending_.remove(0, at);
    if (!gone)
        return;
    // Nothing held can be seen any more; look for the device again, at once and then
    // every second.
    closeDevice();
    releaseAll();
    if (!openDevice())
        retry_->start();
}

} // namespace tavro::joystick
