#pragma once
// Resolves the station's Windows paths to Linux paths.
//
//   "D:\Musicas\00042.mp3"        -> <root of drive D>/Musicas/00042.mp3
//   "\\NOAR1\D\Musicas\00042.mp3" -> <shares root>/NOAR1/D/Musicas/00042.mp3
//
// Drive roots and the shares root come from "drives.ini" in the program folder:
//
//   [Drives]
//   C=/srv/tavro/c
//   D=/mnt/musicas
//   [Shares]
//   Root=/mnt/tavro
//
// A drive not listed maps to <program folder>/drives/<letter>; the shares root defaults to
// <program folder>/shares. Relative folders are taken from the program folder.
//
// Every component is looked up without regard to case (the Windows file system ignores it):
// an existing entry keeps its case on disk, a missing one keeps the case given. A path that
// would leave its root (through "..", or a link pointing outside) is refused.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavro::fs {

class PathMap {
public:
    // Drives "C:" to "J:" are known unless drives.ini lists others.
    explicit PathMap(const QString& programFolder);
    // For tests and tools: explicit roots; drives not in `drives` use <programFolder>/drives/<letter>.
    PathMap(const QString& programFolder, const QHash<QChar, QString>& drives, const QString& sharesRoot);

    const QString& programFolder() const { return programFolder_; }
    bool isKnownDrive(QChar letter) const;
    // Linux folder of a known drive (upper or lower letter); empty for an unknown one.
    QString driveRoot(QChar letter) const;
    const QString& sharesRoot() const { return sharesRoot_; }

    // A Windows path ("X:\..." or "\\host\share\...") as a Linux path; nullopt when it is not
    // such a path, names an unknown drive, or leaves its root.
    std::optional<QString> toLinux(const QString& windowsPath) const;
    // toLinux as the database bootstrap's resolver: a path it cannot map goes on as written (a
    // Linux path, "host:path"). The map must outlive the function.
    std::function<QString(const QString&)> resolverOrAsWritten() const
    {
        return [this](const QString& path) { return toLinux(path).value_or(path); };
    }

    // The drive map reversed: a Linux path under a drive's folder in its Windows form
    // ("<root of C>/Musicas/x.mp3" -> "C:\Musicas\x.mp3"), for paths that the station stores.
    // The deepest drive folder holding the path wins (a drive mapped inside another's folder);
    // links are followed on both sides. nullopt for a path under no drive.
    std::optional<QString> toWindows(const QString& linuxPath) const;

    // A path stored freely (a file the user picked): an absolute Linux path is taken as it is,
    // a Windows path goes through toLinux. Meant only for files that are opened to be read.
    std::optional<QString> resolveFree(const QString& path) const;

    // Looks `components` up below `root`, each without regard to case, and checks that the
    // result stays inside `root`. nullopt when a component is "." / ".." or the result escapes.
    static std::optional<QString> lookup(const QString& root, const QStringList& components);

private:
    void addDefaults();
    QString programFolder_;
    QHash<QChar, QString> drives_;
    QString sharesRoot_;
};

} // namespace tavro::fs
