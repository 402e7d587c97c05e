#pragma once
// Reads a PDF back as the tests check it: its text laid out (pdftotext -layout) and its facts
// (pdfinfo), from poppler-utils.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tavro::test {

inline QString pdfTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfText(const QString& pdf)
{
    return pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline QString pdfInfo(const QString& pdf)
{
    return pdfTool(QStringLiteral("pdfinfo"), {pdf});
}

// The lines of the text that hold times of day, each as the number of times it holds.
inline QList<int> timesPerLine(const QString& text)
{
    static const QRegularExpression hora(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d\\b"));
    QList<int> out;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        if (l.contains(QStringLiteral("Data:")))
            continue;
        int n = 0;
        for (auto it = hora.globalMatch(l); it.hasNext(); it.next())
            ++n;
        if (n > 0)
            out << n;
    }
    return out;
}

} // namespace tavro::test
