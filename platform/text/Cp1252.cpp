/*
 * Converts text to and from code page 1252 and reads and writes the program's exchange text files.
 * Reading runs readExchangeFile (bounded raw bytes of a regular file), then decodeExchangeText
 * (UTF-8 after a byte-order mark, else 1252), then splitLines. Writing runs joinLinesCrLf, then
 * toCp1252, then fs::writeFileAtomic. Helpers reject lines with control characters and shorten a
 * line for messages.
 */
#include "platform/text/Cp1252.h"

#include "platform/fs/AtomicFile.h"
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::text {

namespace {
constexpr const char* kCodePage = "windows-1252";
}

QByteArray toCp1252(const QString& text)
{
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that an unmappable one becomes a single '?',
    // whatever the converter would do with it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate is encoded together with the unit after it, so a character outside the
        // BMP becomes one '?', not two.
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringView ch = QStringView(text).mid(i, len);
        i += len - 1;
        // ASCII is copied byte for byte without the encoder.
        if (len == 1 && ch.at(0).unicode() < 0x80) {
            out.append(char(ch.at(0).unicode()));
            continue;
        }
        QByteArray enc = encoder.encode(ch);
        // An error, or any result that is not exactly one byte, writes '?'. resetState clears the
        // error so the next character is judged on its own.
        if (encoder.hasError() || enc.size() != 1) {
            encoder.resetState();
            out.append('?');
        } else {
            out.append(enc);
        }
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<QString> decodeExchangeText(const QByteArray& bytes, QString* error)
{
    // Without the three-byte UTF-8 mark the bytes are taken as 1252, unchecked. With it, the mark
    // is dropped and invalid UTF-8 fails.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return fromCp1252(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes).sliced(3));
    if (utf8.hasError()) {
        if (error)
            *error = QStringLiteral("texto UTF-8 inválido");
        return std::nullopt;
    }
    return text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text.at(i);
        // CR, LF and CR LF each end a line, and CRs just before an LF count as one break.
        // "a\r\r\nb" gives "a","b", while "a\r\rb" gives "a","","b".
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r') {
                qsizetype j = i + 1;
                while (j < n && text.at(j) == u'\r')
                    ++j;
                if (j < n && text.at(j) == u'\n')
                    i = j;
            }
            start = i + 1;
        }
    }
    // A last line without a break is kept. Text that ends in a break adds no empty line, and empty
    // text gives an empty list.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLinesCrLf(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l;
        // Every line, the last included, ends in CR LF.
        out += QStringLiteral("\r\n");
    }
    return out;
}

std::optional<QByteArray> readExchangeFile(const QString& path, qint64 maxBytes, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking open: a pipe or a device put in a file's place must not hold the program.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(QStringLiteral("não foi possível abrir o arquivo (%1)").arg(fs::describeFileError(errno, path)));
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail(QStringLiteral("não é um arquivo comum"));
    // The size is checked before any allocation.
    if (st.st_size > maxBytes)
        return fail(QStringLiteral("arquivo grande demais (%1 bytes; no máximo %2)").arg(st.st_size).arg(maxBytes));
    QByteArray data;
    data.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    // Read until the end; a file that grows past the limit while being read is refused too.
    for (;;) {
        if (got == data.size()) {
            if (data.size() > maxBytes)
                return fail(QStringLiteral("arquivo grande demais (no máximo %1 bytes)").arg(maxBytes));
            // The buffer grows by 4096 bytes, capped at maxBytes + 1, so one byte past the limit
            // proves the file too large. With maxBytes 10, a 10-byte file reads 10 and then hits
            // end of file, but a file grown to 12 fills 11 and fails.
            data.resize(std::min<qint64>(qint64(data.size()) + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0) {
            // A read cut short by a signal is retried.
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("erro de leitura (%1)").arg(fs::describeFileError(errno, path)));
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return fail(QStringLiteral("arquivo grande demais (no máximo %1 bytes)").arg(maxBytes));
    // Drops any room left unread, as when the file shrank after fstat.
    data.truncate(got);
    return data;
}

std::optional<QString> readCp1252File(const QString& path, qint64 maxBytes, QString* error)
{
    const std::optional<QByteArray> data = readExchangeFile(path, maxBytes, error);
    if (!data)
        return std::nullopt;
    return decodeExchangeText(*data, error);
}

std::optional<QStringList> readCp1252Lines(const QString& path, qint64 maxBytes, QString* error)
{
    auto text = readCp1252File(path, maxBytes, error);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

bool isTextLine(const QString& line)
{
    for (const QChar c : line)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return false;
    return true;
}

QString firstLineForMessage(const QString& text, int width)
{
    const QStringList lines = splitLines(text);
    QString line = lines.isEmpty() ? QString() : lines.first();
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    if (line.size() > width)
        line = line.left(width) + QStringLiteral("...");
    return line;
}

bool writeCp1252File(const QString& path, const QString& text, QString* error)
{
    // Characters with no 1252 byte are written as '?'.
    return fs::writeFileAtomic(path, toCp1252(text), error);
}

bool writeCp1252Lines(const QString& path, const QStringList& lines, QString* error)
{
    return writeCp1252File(path, joinLinesCrLf(lines), error);
}

} // namespace tavro::text
