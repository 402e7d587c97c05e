/*
 * Keeps at most four folder indexes in one process-wide cache guarded by a mutex. Each index is
 * built by one readFolder and stamped with the folder's stat. findIgnoringCase answers from a
 * cached index whose stamp still matches the folder. Otherwise it reads the folder outside the
 * lock and caches the result only if the folder did not change during the read. Each answer is
 * checked on disk before it is returned. FolderChange records the stamp before a change; its done
 * applies the told names only if the index was untouched since, and otherwise drops the index.
 */
#include "platform/fs/FolderIndex.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <vector>

namespace tavro::fs::folderindex {

namespace {

constexpr std::size_t kFolders = 4;

struct Index {
    QString folder;
    struct stat stamp {};
    // Several names on disk can share one key, such as "Ab" and "aB".
    QMultiHash<QString, QString> names; // case-folded -> as on disk
    quint64 lastUse = 0;
};

std::mutex mutex;
std::vector<std::unique_ptr<Index>> cache; // guarded by mutex
quint64 uses = 0;                          // guarded by mutex
std::atomic<quint64> reads{0};

// The folder's ctime is compared as well as its mtime, so any difference in these fields means the
// folder may have changed.
bool sameStamp(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool statFolder(const QString& folder, struct stat* st)
{
    return ::stat(QFile::encodeName(folder).constData(), st) == 0 && S_ISDIR(st->st_mode);
}

// One plain read: no sorting, nothing asked of each entry.
bool readFolder(const QString& folder, QMultiHash<QString, QString>* names)
{
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return false;
    ++reads;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        // Only "." and ".." are skipped; other names that start with a dot are indexed.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const QString name = QFile::decodeName(n);
        names->insert(name.toCaseFolded(), name);
    }
    ::closedir(d);
    return true;
}

QString pick(const Index& index, const QString& name)
{
    QString best;
    const auto [first, last] = index.names.equal_range(name.toCaseFolded());
    for (auto it = first; it != last; ++it) {
        const QString& e = *it;
        // Among several matches the smallest in code-unit order wins. For example, "AB" beats "ab"
        // because 'A' (0x41) sorts before 'a' (0x61).
        if (e.compare(name, Qt::CaseInsensitive) == 0 && (best.isEmpty() || e < best))
            best = e;
    }
    return best;
}

// Callers hold the mutex.
Index* cached(const QString& folder)
{
    for (const auto& i : cache) {
        if (i->folder == folder)
            return i.get();
    }
    return nullptr;
}

void forget(const QString& folder)
{
    std::erase_if(cache, [&](const auto& i) { return i->folder == folder; });
}

void keep(std::unique_ptr<Index> index)
{
    // The folder's old index is dropped first, so a folder is never cached twice. When four are
    // already held, the one with the smallest lastUse is evicted.
    forget(index->folder);
    if (cache.size() >= kFolders) {
        auto oldest = std::min_element(cache.begin(), cache.end(),
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        cache.erase(oldest);
    }
    // uses only ever grows, so a larger lastUse means more recently used.
    index->lastUse = ++uses;
    cache.push_back(std::move(index));
}

} // namespace

QString findIgnoringCase(const QString& folder, const QString& name)
{
    // A second round only when the index named an entry that is gone.
    for (int round = 0; round < 2; ++round) {
        struct stat now {};
        if (!statFolder(folder, &now))
            return {};
        QString found;
        bool known = false;
        {
            std::lock_guard lock(mutex);
            // A cached index is used only when its stamp still matches the folder's, and each hit
            // marks it as recently used.
            if (Index* i = cached(folder); i && sameStamp(i->stamp, now)) {
                i->lastUse = ++uses;
                found = pick(*i, name);
                known = true;
            }
        }
        if (!known) {
            // Read outside the lock: a large folder takes a while.
            auto index = std::make_unique<Index>();
            index->folder = folder;
            index->stamp = now;
            // An unreadable folder answers empty and caches nothing.
            if (!readFolder(folder, &index->names))
                return {};
            found = pick(*index, name);
            // Changed while it was read: use what was read, but do not keep it.
            struct stat after {};
            // The folder is stat'ed again after the read. If it changed in the meantime, the
            // answer from this read still stands, but the index is not kept.
            if (statFolder(folder, &after) && sameStamp(after, now)) {
                std::lock_guard lock(mutex);
                keep(std::move(index));
            }
        }
        if (found.isEmpty())
            return {};
        struct stat entry {};
        // lstat is used so that a dangling link still counts as present. A name that is gone means
        // the index is stale: the index is dropped and the second round reads the folder afresh.
        if (::lstat(QFile::encodeName(folder + u'/' + found).constData(), &entry) == 0)
            return found;
        std::lock_guard lock(mutex);
        forget(folder);
    }
    return {};
}

quint64 folderReads()
{
    return reads;
}

void clear()
{
    std::lock_guard lock(mutex);
    cache.clear();
}

FolderChange::FolderChange(const QString& folder)
    : folder_(folder)
{
    struct stat now {};
    if (!statFolder(folder_, &now))
        return;
    std::lock_guard lock(mutex);
    // The change is tracked only when a current index exists. Otherwise done does nothing, and the
    // next lookup rereads the folder once its stamp has moved.
    if (Index* i = cached(folder_); i && sameStamp(i->stamp, now)) {
        tracked_ = true;
        before_ = now;
    }
}

void FolderChange::done(const QStringList& added, const QStringList& removed)
{
    if (!tracked_)
        return;
    // tracked_ is cleared first, so a second done is ignored.
    tracked_ = false;
    struct stat now {};
    const bool readable = statFolder(folder_, &now);
    std::lock_guard lock(mutex);
    Index* i = cached(folder_);
    if (!i)
        return;
    // Someone else's change in between (another thread's, told or not): read it again.
    if (!readable || !sameStamp(i->stamp, before_)) {
        forget(folder_);
        return;
    }
    for (const QString& name : removed)
        i->names.remove(name.toCaseFolded(), name);
    for (const QString& name : added) {
        const QString key = name.toCaseFolded();
        // An added name the index already holds is not inserted a second time.
        if (!i->names.contains(key, name))
            i->names.insert(key, name);
    }
    // The new stamp makes the updated index count as current for the next lookup.
    i->stamp = now;
}

QString folderOf(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    // For example, "/a/b.txt" gives "/a", "/b" gives "/", and "b" gives ".".
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : clean.left(slash);
}

QString nameOf(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    return clean.mid(clean.lastIndexOf(u'/') + 1);
}

} // namespace tavro::fs::folderindex
