#pragma once
// A small disk of its own for a test that needs a full one: a tmpfs of a few hundred kilobytes
// mounted on a temporary folder, filled to the last byte by a filler file when asked, unmounted
// when it goes. Mounting takes root (CAP_SYS_ADMIN): without it ok() is false and porque() says
// why, for the test's GTEST_SKIP.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tavro::test {

class DiscoCheio {
public:
    explicit DiscoCheio(int kb = 1024)
    {
        if (!dir_.isValid()) {
            porque_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray opcoes = "size=" + QByteArray::number(kb) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, opcoes.constData()) != 0) {
            porque_ = QStringLiteral("a tmpfs cannot be mounted here (%1): run as root").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        montado_ = true;
    }
    ~DiscoCheio()
    {
        if (montado_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    bool ok() const { return montado_; }
    QString porque() const { return porque_; }
    QString pasta() const { return dir_.path(); }
    QString arquivo(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

    // Fills the disk with the filler file, then gives `livres` bytes (whole pages) back.
    bool enche(qint64 livres = 0)
    {
        const QByteArray nome = QFile::encodeName(arquivo(QStringLiteral("enchimento")));
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray bloco(4096, '\0');
        for (;;) {
            const ssize_t n = ::write(fd, bloco.constData(), size_t(bloco.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
        }
        const bool cheio = errno == ENOSPC;
        const off_t tamanho = ::lseek(fd, 0, SEEK_END);
        const bool ok = cheio && (livres <= 0 || ::ftruncate(fd, std::max<off_t>(0, tamanho - off_t(livres))) == 0);
        ::close(fd);
        return ok;
    }
    // Free bytes left.
    qint64 livre() const
    {
        QStorageInfo s(dir_.path());
        s.refresh();
        return s.bytesAvailable();
    }
    // Frees the whole disk again.
    void esvazia() { QFile::remove(arquivo(QStringLiteral("enchimento"))); }
    // The names in the folder but the filler's (a writer must leave nothing beside the file).
    QStringList nomes() const
    {
        QStringList l = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        l.removeAll(QStringLiteral("enchimento"));
        return l;
    }

private:
    QTemporaryDir dir_;
    QString porque_;
    bool montado_ = false;
};

} // namespace tavro::test
