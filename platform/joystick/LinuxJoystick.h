#pragma once
// A joystick through the Linux joystick interface: 8-byte js_event records (time, value,
// type, number) read from /dev/input/jsN without blocking, whenever the descriptor is
// readable. The records the kernel sends at open (the initial state) set the held buttons
// like any other. Axes are ignored.
//
// A device that goes away (unplugged, or the writer of a FIFO that ends) lets go of every
// button; the reader then opens the path again, at once and then every second, so a
// contact box plugged back in works without a restart.
//
// The path comes from the station's Tavro.ini, default /dev/input/js0:
//
//   [Joystick]
//   Dispositivo=/dev/input/js1
#include "platform/joystick/Joystick.h"

#include <QByteArray>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace tavro::joystick {

class LinuxJoystick : public Joystick {
    Q_OBJECT
public:
    // Opens at once; isOpen() tells whether that worked (it is tried again every second).
    explicit LinuxJoystick(const QString& path, QObject* parent = nullptr);
    ~LinuxJoystick() override;

    // The device of <programFolder>/Tavro.ini, or the default.
    static QString configuredPath(const QString& programFolder);

    bool isOpen() const override { return fd_ >= 0; }
    QString path() const { return path_; }

private:
    bool openDevice();
    void closeDevice();
    void readRecords();

    QString path_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* retry_;
    QByteArray pending_; // a record cut between two reads
};

} // namespace tavro::joystick
