/*
 * Builds the table of port names. The constructor fills COM1 to COM5 with their defaults, and
 * fromProgramFolder overrides them from Tavro.ini. Overrides and lookups go through the same
 * normalising of names.
 */
#include "platform/serial/PortMap.h"

#include "platform/text/IniFile.h"

#include <QDir>

namespace tavro::serial {

namespace {

QString normalised(const QString& portName)
{
    // " com2 " becomes "COM2", so case and surrounding blanks never matter.
    return portName.trimmed().toUpper();
}

} // namespace

PortMap::PortMap()
{
    for (int n = 1; n <= 5; ++n)
        devices_.insert(QStringLiteral("COM%1").arg(n), QStringLiteral("/dev/ttyS%1").arg(n - 1));
}

PortMap PortMap::fromProgramFolder(const QString& programFolder)
{
    PortMap map;
    const auto ini = text::IniFile::load(QDir(programFolder).filePath(QStringLiteral("Tavro.ini")));
    for (int n = 1; n <= 5; ++n) {
        const QString port = QStringLiteral("COM%1").arg(n);
        const QString device = ini.value(QStringLiteral("Portas"), port).trimmed();
        // A blank or missing entry keeps the default device.
        if (!device.isEmpty())
            map.set(port, device);
    }
    return map;
}

void PortMap::set(const QString& portName, const QString& device)
{
    const QString key = normalised(portName);
    // Only names already in the table are replaced, so the ini file cannot add a port.
    if (devices_.contains(key))
        devices_.insert(key, device);
}

QString PortMap::device(const QString& portName) const
{
    return devices_.value(normalised(portName));
}

} // namespace tavro::serial
