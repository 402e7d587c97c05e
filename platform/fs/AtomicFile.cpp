/*
 * Carries out the whole-file writes, copies and moves. Each routine takes a FolderChange on the
 * folder it will touch before touching the disk. It calls done with the names it added or removed
 * only after the change has succeeded. A failed call never tells the index anything and leaves it
 * to its stamp check. Writes and copies go through SaveFile, and appends through a single O_APPEND
 * write. A move tries rename first and falls back to a whole copy followed by removing the source.
 */
#include "platform/fs/AtomicFile.h"

#include "platform/fs/FolderIndex.h"
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::fs {

using folderindex::FolderChange;
using folderindex::folderOf;
using folderindex::nameOf;

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    FolderChange change(folderOf(path));
    SaveFile f(path);
    // All three steps must succeed: open, a write of every byte, then commit, which puts the new
    // file over the old one. A failure at any step reports SaveFile's error text.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The name is told as added even when the file already existed, because done skips a name the
    // index already holds.
    change.done({nameOf(path)}, {});
    return true;
}

bool appendWhole(const QString& path, const std::function<QByteArray(bool created)>& content, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    auto fail = [&](int err) {
        if (error)
            *error = describeFileError(err, path);
        return false;
    };
    FolderChange change(folderOf(path));
    bool created = true;
    // O_EXCL makes creating the file and learning that this call created it a single step. If
    // another writer made the file first, the call gets EEXIST and falls back to a plain open of
    // the existing file.
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        // If the file disappears between the two opens, this open fails too and the call reports
        // that errno.
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0)
        return fail(errno);

    struct stat st {};
    // The size is taken before writing so that a partial write can be cut back to it. It is -1
    // when fstat fails, and then no cut is made.
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    // content is built only once the call knows whether it created the file.
    const QByteArray data = content(created);
    const ssize_t n = data.isEmpty() ? 0 : ::write(fd, data.constData(), size_t(data.size()));
    // errno is kept here because ftruncate, close and unlink below may overwrite it.
    const int writeErr = errno;
    // For example, if the file held 100 bytes and 40 of 60 bytes were written, the file is
    // truncated back to 100. A file this call created is then removed altogether.
    if (n != data.size()) {
        if (n > 0 && before >= 0)
            (void)!::ftruncate(fd, before);
        ::close(fd);
        if (created)
            ::unlink(name.constData());
        // A short write that set no error is reported as ENOSPC.
        return fail(n < 0 ? writeErr : ENOSPC);
    }
    if (::close(fd) != 0)
        return fail(errno);
    // Appending to an existing file adds no name, so only a file this call created is told.
    change.done(created ? QStringList{nameOf(path)} : QStringList{}, {});
    return true;
}

} // namespace tavro::fs

namespace tavro::fs {

namespace {

// The copy itself; the callers tell the folder index.
bool copyWhole(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    SaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        if (error)
            *error = target.errorString();
        return false;
    }
    // The copy moves through a 64 KiB buffer on the stack, and the loop ends when read returns 0.
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        // A write that stores fewer bytes than were read counts as a failure. The target is then
        // never committed, so `to` stays as it was.
        if (n < 0 || (n > 0 && target.write(buffer, n) != n)) {
            if (error)
                *error = n < 0 ? source.errorString() : target.errorString();
            return false;
        }
        if (n == 0)
            break;
    }
    if (!target.commit()) {
        if (error)
            *error = target.errorString();
        return false;
    }
    return true;
}

} // namespace

bool copyFileWhole(const QString& from, const QString& to, QString* error)
{
    folderindex::FolderChange change(folderindex::folderOf(to));
    if (!copyWhole(from, to, error))
        return false;
    change.done({folderindex::nameOf(to)}, {});
    return true;
}

bool moveFileWhole(const QString& from, const QString& to, QString* error)
{
    // The source is checked before anything else, so a missing source never falls through to the
    // copy path.
    if (!QFileInfo::exists(from)) {
        if (error)
            *error = QStringLiteral("o arquivo de origem não existe");
        return false;
    }
    using namespace folderindex;
    const QString source = folderOf(from);
    const QString target = folderOf(to);
    // One folder: one change that removes a name and adds another.
    FolderChange inSource(source);
    // A single folder gets only one change. A second FolderChange on the same folder would see the
    // stamp already updated by the first done and would drop the index.
    std::optional<FolderChange> inTarget;
    if (target != source)
        inTarget.emplace(target);
    auto done = [&] {
        if (inTarget) {
            inSource.done({}, {nameOf(from)});
            inTarget->done({nameOf(to)}, {});
        } else {
            inSource.done({nameOf(to)}, {nameOf(from)});
        }
        return true;
    };
    // rename(2) replaces the target at once on one file system.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return done();
    if (!copyWhole(from, to, error))
        return false;
    // If the source cannot be removed, the new copy is deleted again so the file does not end up
    // in two places.
    if (!QFile::remove(from)) {
        QFile::remove(to);
        if (error)
            *error = QStringLiteral("o arquivo de origem não pôde ser removido");
        return false;
    }
    return done();
}

} // namespace tavro::fs
