/*
 * Maps Windows paths, both drive-letter and UNC, onto Linux paths and back. Drive roots come from
 * drives.ini or a given table. Any of the letters C to J still unset is taken under a "drives"
 * folder beside the program, and UNC paths go under a shares root. toLinux splits a path into its
 * parts and walks them with lookup, which takes a case variant of each part missing as written and
 * refuses any result whose canonical form leaves the root. toWindows picks the drive with the
 * longest matching root and returns a result only if toLinux leads back to the same file.
 */
#include "platform/fs/PathMap.h"

#include "platform/fs/FolderIndex.h"
#include "platform/fs/Names.h"
#include "platform/text/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace tavro::fs {

namespace {

// A relative path is taken against base and an absolute one is kept. For example, base "/p" with
// "../d" gives "/d".
QString absoluteFrom(const QString& base, const QString& path)
{
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

bool isInside(const QString& root, const QString& path)
{
    if (path == root)
        return true;
    // The slash keeps "/data/ab" from counting as inside "/data/a".
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix);
}

// Canonical form of the deepest existing ancestor of `path` (itself when it exists),
// with the missing tail appended.
QString canonicalOfExisting(const QString& path)
{
    QString existing = path;
    QString tail;
    // The loop walks up to an existing folder. For "/a/b/c" where only "/a" exists, it stops at
    // "/a" with a tail of "/b/c". With no separator left, the path is returned unchanged.
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return path;
        tail = existing.mid(slash) + tail;
        existing = existing.left(slash);
    }
    const QString canon = QFileInfo(existing).canonicalFilePath();
    return canon.isEmpty() ? path : canon + tail;
}

// The names between separators (either slash), empty ones dropped. Called for every file a
// program opens: a plain scan, no expression built per call.
QStringList splitWindows(const QString& rest)
{
    QStringList parts;
    qsizetype start = 0;
    // The loop runs one step past the end to flush the last part. For example, "\\a\\\\b/" gives
    // "a" and "b".
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest.at(i) == u'\\' || rest.at(i) == u'/') {
            if (i > start)
                parts.append(rest.mid(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

PathMap::PathMap(const QString& programFolder)
    : programFolder_(QDir::cleanPath(programFolder))
{
    const auto ini = text::IniFile::load(QDir(programFolder_).filePath(QStringLiteral("drives.ini")));
    for (const QString& key : ini.keys(QStringLiteral("Drives"))) {
        // Any letter from A to Z is accepted here, and a key with an empty folder is ignored.
        auto letter = driveLetter(key, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        const QString folder = ini.value(QStringLiteral("Drives"), key);
        if (letter && !folder.isEmpty())
            drives_.insert(*letter, absoluteFrom(programFolder_, folder));
    }
    const QString shares = ini.value(QStringLiteral("Shares"), QStringLiteral("Root"));
    // An empty Root falls back to "shares" under the program folder.
    sharesRoot_ = shares.isEmpty() ? absoluteFrom(programFolder_, QStringLiteral("shares"))
                                   : absoluteFrom(programFolder_, shares);
    addDefaults();
}

PathMap::PathMap(const QString& programFolder, const QHash<QChar, QString>& drives, const QString& sharesRoot)
    : programFolder_(QDir::cleanPath(programFolder)), sharesRoot_(absoluteFrom(programFolder, sharesRoot))
{
    for (auto it = drives.cbegin(); it != drives.cend(); ++it)
        drives_.insert(it.key().toUpper(), absoluteFrom(programFolder_, it.value()));
    addDefaults();
}

void PathMap::addDefaults()
{
    for (char16_t c = u'C'; c <= u'J'; ++c) {
        if (!drives_.contains(QChar(c))) {
            // lookup returns the path as written even when the letter's folder is missing, so
            // these letters get a root unless a link leads out of "drives".
            drives_.insert(QChar(c), lookup(absoluteFrom(programFolder_, QStringLiteral("drives")), {QString(QChar(c))})
                                         .value_or(QString()));
        }
    }
}

bool PathMap::isKnownDrive(QChar letter) const
{
    return !drives_.value(letter.toUpper()).isEmpty();
}

QString PathMap::driveRoot(QChar letter) const
{
    return drives_.value(letter.toUpper());
}

std::optional<QString> PathMap::toLinux(const QString& windowsPath) const
{
    const QString p = windowsPath;
    // Two leading separators of either kind mark a share path. For example, "\\\\HOST\\share\\f"
    // becomes HOST/share/f under sharesRoot_. lookup checks the later parts.
    const bool unc = p.size() > 2 && (p.at(0) == u'\\' || p.at(0) == u'/') && (p.at(1) == u'\\' || p.at(1) == u'/');
    if (unc) {
        const QStringList parts = splitWindows(p.mid(2));
        if (parts.size() < 2 || !isPlainHost(parts.at(0)) || !isPlainName(parts.at(1)))
            return std::nullopt;
        return lookup(sharesRoot_, parts);
    }
    // Empty parts are dropped, so "D:foo" maps the same as "D:\\foo".
    if (p.size() >= 2 && p.at(1) == u':') {
        auto letter = driveLetter(p.left(2), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        if (!letter || !isKnownDrive(*letter))
            return std::nullopt;
        return lookup(driveRoot(*letter), splitWindows(p.mid(2)));
    }
    // Relative paths and any other form have no mapping.
    return std::nullopt;
}

std::optional<QString> PathMap::toWindows(const QString& linuxPath) const
{
    if (!linuxPath.startsWith(u'/'))
        return std::nullopt;
    const QString path = QDir::cleanPath(linuxPath);
    const QString canonPath = canonicalOfExisting(path);
    QChar best;
    QString bestRoot;
    QString bestRest;
    for (auto it = drives_.cbegin(); it != drives_.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        // As written first, then through links (a drive folder that is itself a link).
        for (const auto& [root, p] : {std::pair{it.value(), path}, std::pair{canonicalOfExisting(it.value()), canonPath}}) {
            if (!isInside(root, p))
                continue;
            // The longest root wins, with ties going to the lower letter. For example, with D at
            // /data and E at /data/music, the path /data/music/a.mp3 gives E:\\a.mp3.
            const bool better = root.size() > bestRoot.size() || (root.size() == bestRoot.size() && it.key() < best);
            if (best.isNull() || better) {
                best = it.key();
                bestRoot = root;
                bestRest = p.mid(root.size());
            }
            break;
        }
    }
    if (best.isNull())
        return std::nullopt;
    QString rest = bestRest;
    rest.replace(u'/', u'\\');
    // A drive root itself has an empty rest and becomes "E:\\".
    if (!rest.startsWith(u'\\'))
        rest.prepend(u'\\');
    const QString windows = QString(best) + u':' + rest;
    // Only a form that leads back to the same file (a link leading out of the drive does not).
    const std::optional<QString> back = toLinux(windows);
    // The path goes back through toLinux and must reach the same canonical file as the input.
    if (!back || canonicalOfExisting(*back) != canonPath)
        return std::nullopt;
    return windows;
}

std::optional<QString> PathMap::resolveFree(const QString& path) const
{
    // An absolute Linux path is only cleaned and gets no root check. A leading "//" is taken as a
    // share path instead.
    if (path.startsWith(u'/') && !path.startsWith(QStringLiteral("//")))
        return QDir::cleanPath(path);
    return toLinux(path);
}

std::optional<QString> PathMap::lookup(const QString& root, const QStringList& components)
{
    if (root.isEmpty())
        return std::nullopt;
    const QString cleanRoot = QDir::cleanPath(root);
    QString current = cleanRoot;
    // Folders are scanned only while every part so far exists. Once a part is missing, the
    // remaining parts are taken as written without reading any folder.
    bool scanning = QFileInfo(current).isDir();
    for (const QString& c : components) {
        // Parts that could climb out of the root or carry a separator or NUL make the whole lookup
        // fail.
        if (c.isEmpty() || c == u"." || c == u".." || c.contains(u'/') || c.contains(QChar(0)))
            return std::nullopt;
        QString next = current + u'/' + c;
        // A name that exists exactly as written is preferred over any case variant.
        if (scanning && !QFileInfo::exists(next)) {
            // Not there as written: take an entry that differs only in case.
            const QString found = folderindex::findIgnoringCase(current, c);
            if (found.isEmpty())
                scanning = false;
            else
                next = current + u'/' + found;
        }
        if (scanning)
            scanning = QFileInfo(next).isDir() || QFileInfo::exists(next);
        current = next;
    }
    // Links inside the root must not lead outside it.
    const QString canonRoot = canonicalOfExisting(cleanRoot);
    // The check uses canonical forms of both the root and the result, so a link anywhere along the
    // way cannot lead outside the root.
    if (!isInside(canonRoot, canonicalOfExisting(current)))
        return std::nullopt;
    return current;
}

} // namespace tavro::fs
