#include "platform/fs/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::fs {

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

bool appendWhole(const QString& path, const std::function<QByteArray(bool created)>& content, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    auto fail = [&](int err) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(err));
        return false;
    };
    bool created = true;
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0)
        return fail(errno);

    struct stat st {};
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    const QByteArray data = content(created);
    const ssize_t n = data.isEmpty() ? 0 : ::write(fd, data.constData(), size_t(data.size()));
    const int writeErr = errno;
    if (n != data.size()) {
        if (n > 0 && before >= 0)
            (void)!::ftruncate(fd, before);
        ::close(fd);
        if (created)
            ::unlink(name.constData());
        return fail(n < 0 ? writeErr : ENOSPC);
    }
    if (::close(fd) != 0)
        return fail(errno);
    return true;
}

} // namespace tavro::fs
