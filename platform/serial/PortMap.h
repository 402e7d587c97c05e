#pragma once
// Which device stands behind a Windows port name. Only "COM1" to "COM5" (any case, blanks
// around ignored) name a port; each maps to /dev/ttyS0 to /dev/ttyS4 unless the station's
// Tavro.ini says otherwise:
//
//   [Portas]
//   COM1=/dev/ttyUSB0
//
// Any other name (an empty one, "JOYSTICK", "COM9", a path) maps to nothing, so a value
// read from the database never chooses an arbitrary file to open.
#include <QHash>
#include <QString>

namespace tavro::serial {

class PortMap {
public:
    // The defaults only.
    PortMap();
    // The defaults, overridden by section [Portas] of <programFolder>/Tavro.ini.
    static PortMap fromProgramFolder(const QString& programFolder);

    void set(const QString& portName, const QString& device);
    // The device of a port name, or an empty text when the name is not a known port.
    QString device(const QString& portName) const;

private:
    QHash<QString, QString> devices_; // "COM1" -> "/dev/ttyS0"
};

} // namespace tavro::serial
