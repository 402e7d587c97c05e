/*
 * Writes a file beside its target and renames it into place only after every byte is written and
 * synced. open() resolves a link to its target, creates a hidden temporary file in the same
 * folder, and copies the old file's permission bits onto it. writeData() collects bytes in held_
 * and flushHeld() writes them out in large pieces. commit() writes what is left, syncs, closes and
 * renames, and discard() undoes everything short of that. The first errno is kept in err_ and
 * turned into a Portuguese message by describeFileError().
 */
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::fs {

namespace {

// What is held before it is written out: a few large writes rather than many small ones.
constexpr qsizetype kHeld = 64 * 1024;

// A short name of its own in the folder of `target` (a hidden one, that no mask of the suite
// lists), whatever the length of the target's own name.
QByteArray tempNameBeside(const QByteArray& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const qsizetype slash = target.lastIndexOf('/');
    // For "/a/b/Sabado.pla" this gives "/a/b/.tavro-" plus 8 random letters. A name without a
    // slash gets no folder part, so the temporary file lands in the working directory.
    QByteArray name = slash < 0 ? QByteArray() : target.left(slash + 1);
    name += ".tavro-";
    for (int i = 0; i < 8; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

} // namespace

SaveFile::SaveFile(const QString& path, QObject* parent) : QIODevice(parent), path_(path) {}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::open(OpenMode mode)
{
    // Only WriteOnly, with at most Truncate and Unbuffered added, gets through. ReadWrite, Append
    // or Text are refused, and so is a second open while already open.
    if (isOpen() || (mode & ~(Truncate | Unbuffered)) != WriteOnly) {
        setErrorString(QStringLiteral("modo de abertura não suportado"));
        return false;
    }
    // Resets what an earlier, failed or cancelled, use of the same object left behind.
    err_ = 0;
    cancelled_ = false;
    held_.clear();
    target_ = path_;
    // A link is followed: its target is the file replaced, the link stays.
    if (const QFileInfo info(path_); info.isSymLink()) {
        const QString alvo = info.canonicalFilePath();
        if (!alvo.isEmpty())
            target_ = alvo;
    }
    const QByteArray target = QFile::encodeName(target_);
    struct stat st {};
    const bool existed = ::stat(target.constData(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        return false;
    }
    // O_EXCL makes a name clash fail with EEXIST, and then a new name is drawn, up to 100 times.
    // Any other error stops at once and is reported from errno.
    for (int tries = 0; tries < 100; ++tries) {
        temp_ = tempNameBeside(target);
        fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        temp_.clear();
        fail(errno);
        return false;
    }
    // The temporary file was created as 0666 minus the umask. It takes the old file's mode bits,
    // including setuid, setgid and sticky, and a failure here is ignored.
    if (existed)
        (void)::fchmod(fd_, st.st_mode & 07777);
    // Unbuffered is added so QIODevice keeps no buffer of its own and held_ is the only one.
    return QIODevice::open(mode | Unbuffered);
}

void SaveFile::fail(int err)
{
    // Only the first error is kept. Later failures only rebuild the message, which still describes
    // that first error.
    if (!err_)
        err_ = err;
    setErrorString(describeFileError(err_, target_));
}

qint64 SaveFile::writeData(const char* data, qint64 len)
{
    if (err_ || cancelled_ || fd_ < 0)
        return -1;
    held_.append(data, len);
    // Bytes are reported written while they may still be only in memory. A write failure surfaces
    // on a later write or at commit().
    if (held_.size() >= kHeld && !flushHeld())
        return -1;
    return len;
}

bool SaveFile::flushHeld()
{
    const char* p = held_.constData();
    qsizetype left = held_.size();
    // Loops over partial writes and retries EINTR. A write that accepts nothing is taken as a full
    // disk.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return false;
        }
        if (n == 0) {
            fail(ENOSPC);
            return false;
        }
        p += n;
        left -= n;
    }
    held_.clear();
    return true;
}

bool SaveFile::commit()
{
    if (fd_ < 0 || !isOpen()) {
        if (!err_)
            setErrorString(QStringLiteral("o arquivo não está aberto para gravação"));
        discard();
        return false;
    }
    // Nothing goes in place after an earlier error or cancelWriting(), even if the final flush
    // would succeed.
    bool ok = !err_ && !cancelled_ && flushHeld();
    // The bytes on the disk before the name: a crash or a full disk never leaves an empty file
    // under the old name. File systems that cannot sync (EINVAL) hold nothing back.
    if (ok && ::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) {
        fail(errno);
        ok = false;
    }
    const int fd = fd_;
    // Cleared before closing so that discard() never closes the descriptor a second time.
    fd_ = -1;
    // A close interrupted by a signal is not taken as a failure. Other close errors fail the
    // commit, because they can report a write that was lost.
    if (::close(fd) != 0 && ok && errno != EINTR) {
        fail(errno);
        ok = false;
    }
    // The temporary file is in the target's own folder, so the rename replaces the old file in one
    // step and never leaves it half written.
    if (ok && ::rename(temp_.constData(), QFile::encodeName(target_).constData()) != 0) {
        fail(errno);
        ok = false;
    }
    if (!ok) {
        if (cancelled_ && !err_)
            setErrorString(QStringLiteral("gravação cancelada"));
        discard();
        return false;
    }
    // After the rename the temporary name no longer exists, so a later discard() has nothing to
    // unlink.
    temp_.clear();
    // The new name on the disk too (best effort: some file systems cannot sync a folder).
    const qsizetype slash = QFile::encodeName(target_).lastIndexOf('/');
    // "/x.pla" gives "/", "x.pla" gives ".", and "/a/b.pla" gives "/a".
    const QByteArray folder = slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : QFile::encodeName(target_).left(slash);
    if (const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
    // The base close is called here, because this class's own close() would discard.
    QIODevice::close();
    return true;
}

void SaveFile::cancelWriting()
{
    cancelled_ = true;
}

void SaveFile::close()
{
    discard();
}

void SaveFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(temp_.constData());
        temp_.clear();
    }
    held_.clear();
    // Closes the base device so that isOpen() turns false and open() can be called again.
    if (isOpen())
        QIODevice::close();
}

QString describeFileError(int err, const QString& path)
{
    switch (err) {
    case ENOSPC: return QStringLiteral("não há espaço livre no disco");
    case EDQUOT: return QStringLiteral("a cota de espaço em disco acabou");
    case EFBIG: return QStringLiteral("o arquivo é grande demais para este disco");
    case ENAMETOOLONG: return QStringLiteral("o nome do arquivo é longo demais para este disco");
    case EACCES:
    case EPERM: return QStringLiteral("acesso negado");
    case EROFS: return QStringLiteral("o disco está protegido contra gravação");
    case ENOENT:
        // A name with U+FFFD was decoded lossily from bytes that are not UTF-8, so the real file
        // can never be found under it.
        if (nameLostBytes(path))
            return QStringLiteral("o nome do arquivo tem caracteres que não estão em UTF-8 (como num compartilhamento "
                                  "montado sem esse conjunto de caracteres) e não pode ser usado; renomeie o arquivo");
        return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR: return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR: return QStringLiteral("o nome é de uma pasta, não de um arquivo");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("arquivos abertos demais");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case ENOTCONN:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH: return QStringLiteral("a pasta de rede não está acessível");
    case EILSEQ: return QStringLiteral("o nome do arquivo tem caracteres inválidos");
    default: break;
    }
    // An unlisted error shows its number and the system's own text.
    return QStringLiteral("erro %1 (%2)").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
}

QString saveRefused(const QString& path, const QString& reason)
{
    QString why = reason.trimmed();
    // Trailing periods are removed so the template's final period is not doubled: "sem espaço."
    // ends as ": sem espaço.".
    while (why.endsWith(u'.'))
        why.chop(1);
    const QString name = QFileInfo(path).fileName();
    return why.isEmpty() ? QStringLiteral("Não foi possível gravar o arquivo %1.").arg(name)
                         : QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(name, why);
}

bool nameLostBytes(const QString& path)
{
    return path.contains(QChar(QChar::ReplacementCharacter));
}

} // namespace tavro::fs
