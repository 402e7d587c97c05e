/*
 * Copies the matching files of a folder one at a time through copyFileWhole. The progress callback
 * is consulted before each file, and ask is consulted for each target that already exists. Every
 * handled name lands in copied, skipped or failed. A failed file does not stop the loop; only
 * progress or ask can stop it early.
 */
#include "platform/fs/CopyFiles.h"

#include "platform/fs/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

namespace tavro::fs {

MaskCopyResult copyMatching(const QString& fromFolder, const QString& mask, const QString& toFolder,
                            const std::function<OverwriteChoice(const QString&)>& ask,
                            const std::function<bool(const CopyProgress&)>& progress)
{
    MaskCopyResult r;
    const QDir from(fromFolder);
    if (fromFolder.isEmpty() || !from.exists()) {
        r.error = QStringLiteral("Pasta não encontrada: %1").arg(fromFolder);
        return r;
    }
    if (toFolder.isEmpty() || !QDir().mkpath(toFolder)) {
        r.error = QStringLiteral("Não foi possível criar a pasta %1").arg(toFolder);
        return r;
    }
    // QDir name filters match without regard to case unless CaseSensitive is set. Files are
    // handled in name order, ignoring case.
    const QStringList names = from.entryList({mask}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    r.matched = int(names.size());
    const QDir to(toFolder);
    int done = 0;
    for (const QString& name : names) {
        // A stop here leaves every file copied so far in place.
        if (progress && !progress({done, r.matched, name})) {
            r.stopped = true;
            return r;
        }
        // done is counted before the copy, so skipped and failed files count as handled too.
        ++done;
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target) && ask) {
            const OverwriteChoice c = ask(name);
            if (c == OverwriteChoice::Stop) {
                r.stopped = true;
                return r;
            }
            if (c == OverwriteChoice::Skip) {
                r.skipped << name;
                continue;
            }
        }
        QString error;
        if (copyFileWhole(from.filePath(name), target, &error)) {
            r.copied << name;
        } else {
            r.failed << name;
            // Only the reason for the first failure is kept. Later failures show up only in
            // failed.
            if (r.error.isEmpty())
                r.error = QStringLiteral("Não foi possível copiar %1: %2").arg(name, error);
        }
    }
    // This last call reports done equal to total with an empty name, and its return value is
    // ignored.
    if (progress)
        progress({done, r.matched, QString()});
    return r;
}

} // namespace tavro::fs
