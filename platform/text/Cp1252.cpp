#include "platform/text/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringView ch = QStringView(text).mid(i, len);
        i += len - 1;
        if (len == 1 && ch.at(0).unicode() < 0x80) {
            out.append(char(ch.at(0).unicode()));
            continue;
        }
        QByteArray enc = encoder.encode(ch);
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

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLinesCrLf(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l;
        out += QStringLiteral("\r\n");
    }
    return out;
}

std::optional<QString> readCp1252File(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return fromCp1252(data);
}

std::optional<QStringList> readCp1252Lines(const QString& path)
{
    auto text = readCp1252File(path);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

bool writeCp1252File(const QString& path, const QString& text, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray data = toCp1252(text);
    if (f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

bool writeCp1252Lines(const QString& path, const QStringList& lines, QString* error)
{
    return writeCp1252File(path, joinLinesCrLf(lines), error);
}

} // namespace tavro::text
