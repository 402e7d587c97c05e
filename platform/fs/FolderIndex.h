#pragma once
// Names of a folder found without regard to case, without reading a large folder on each look.
//
// An index of a folder (case-folded name -> names on disk) is built with one plain read of the
// folder and kept while the folder's device, inode, size and modification time (nanoseconds)
// stay as they were. The whole-file routines of this library (AtomicFile.h) tell the index what
// they added or removed, so a program adding files one by one does not read the folder again;
// any other change to the folder changes its stamp and the index is read again. A name the index
// gives is checked on disk before it is returned, so a removed file is never answered.
//
// The stamp is only as fine as the file system's clock: on kernels that stamp folders by the
// coarse tick (before Linux 6.13), another process adding a case variant within the same tick
// as the index's last read or update may go unseen until the folder changes again.
//
// Safe from any thread (one mutex); a few folders are kept, the least recently used dropped.
#include <QString>
#include <QStringList>
#include <sys/stat.h>

namespace tavro::fs::folderindex {

// The entry of `folder` that equals `name` but for case (the first in code-unit order when
// several do); empty when there is none or the folder cannot be read.
QString findIgnoringCase(const QString& folder, const QString& name);

// Forgets every index (tests; a tool that knows better).
void clear();
// How many times a folder has been read whole since the program started (tests check that this
// library's own changes do not cost a read).
quint64 folderReads();

// Around a change this library makes in one folder: taken before the change, told after it
// what names were added or removed. An index that was current before the change is brought up
// to date; one that was not (or a change never told) is simply read again on its next use.
class FolderChange {
public:
    explicit FolderChange(const QString& folder);
    void done(const QStringList& added, const QStringList& removed);

private:
    QString folder_;
    bool tracked_ = false;
    struct stat before_ {};
};

// Folder and file name of a path, as the index keys them.
QString folderOf(const QString& path);
QString nameOf(const QString& path);

} // namespace tavro::fs::folderindex
