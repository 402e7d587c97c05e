#pragma once
// Copies every file of a folder that matches a mask ("*.cvl", compared without regard to case)
// into another folder, one whole file at a time (see copyFileWhole), asking before each file
// that already exists there and reporting progress between files. Nothing is undone: a file
// copied stays copied when a later one fails or the user stops.
// Any thread; the callbacks run on the calling thread.
#include <QString>
#include <QStringList>
#include <functional>

namespace tavro::fs {

enum class OverwriteChoice { Replace, Skip, Stop };

struct CopyProgress {
    int done = 0;   // files handled so far (copied, skipped or failed)
    int total = 0;  // files matching the mask
    QString name;   // the file about to be handled; empty once all are done
};

struct MaskCopyResult {
    int matched = 0;
    QStringList copied;   // names, in the order copied
    QStringList skipped;  // existing files the user kept
    QStringList failed;   // names that could not be copied
    QString error;        // why the first failure (or the whole copy) failed, in Portuguese
    bool stopped = false; // the user stopped the copy
    bool ok() const { return error.isEmpty() && failed.isEmpty(); }
};

// `ask` is called for a target file that exists (its name); without it existing files are
// replaced. `progress` returns false to stop before the next file. A missing source folder, or
// a target folder that cannot be made, fails the whole copy before any file.
MaskCopyResult copyMatching(const QString& fromFolder, const QString& mask, const QString& toFolder,
                            const std::function<OverwriteChoice(const QString& name)>& ask = {},
                            const std::function<bool(const CopyProgress&)>& progress = {});

} // namespace tavro::fs
