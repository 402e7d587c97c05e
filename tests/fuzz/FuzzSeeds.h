#pragma once
// Seeds written into an empty corpus folder at start-up (the first argument that is not a
// flag), so that the targets need no committed files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

inline void seedCorpus(int argc, char** argv, const QList<QByteArray>& seeds)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        QDir dir(QString::fromLocal8Bit(argv[i]));
        if (dir.exists() && dir.isEmpty()) {
            for (qsizetype n = 0; n < seeds.size(); ++n) {
                QFile f(dir.filePath(QStringLiteral("seed%1").arg(n)));
                if (f.open(QIODevice::WriteOnly))
                    f.write(seeds.at(n));
            }
        }
        return;
    }
}

[[noreturn]] inline void fuzzFail(const char* target, const char* what)
{
    fprintf(stderr, "%s fuzz: %s\n", target, what);
    abort();
}
