/*
 * Finds the program folder: TAVRO_HOME made absolute, else the executable's folder once a Qt
 * application exists, else the working directory, each cleaned.
 */
#include "platform/fs/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace tavro::fs {

QString programFolder()
{
    const QString home = qEnvironmentVariable("TAVRO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QDir::currentPath());
}

} // namespace tavro::fs
