// Opens the database given as argument as any program of a station does, adds one block named
// after itself, says so in "<folder>/<name>.ok" (with the engine and lock folders it was
// given), then holds the connection until "<folder>/fim" appears and prints how many blocks
// it sees. Exits 0 when it saw both its own block and the other program's.
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    auto write = [&](const QString& file, const QByteArray& text) {
        QFile f(folder + QLatin1Char('/') + file);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    };
    tavro::db::Database db;
    QString error;
    if (!db.open(database, tavro::db::Credentials{}, &error)) {
        write(name + QStringLiteral(".erro"), error.toUtf8());
        return 1;
    }
    try {
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO, BREAK_DATA) VALUES (:B, :U, :D)"),
                {{QStringLiteral("B"), name}, {QStringLiteral("U"), QStringLiteral("00:01:00")},
                 {QStringLiteral("D"), QDateTime(QDate(2026, 12, 14), QTime(0, 0))}});
    } catch (const std::exception& e) {
        write(name + QStringLiteral(".erro"), e.what());
        return 1;
    }
    write(name + QStringLiteral(".ok"), qgetenv("FIREBIRD") + '\n' + qgetenv("FIREBIRD_LOCK") + '\n');
    for (int i = 0; i < 1200 && !QFileInfo::exists(folder + QStringLiteral("/fim")); ++i)
        QThread::msleep(50);
    const int blocks = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BREAK")).toInt();
    std::printf("%d\n", blocks);
    return blocks == 2 ? 0 : 3;
}
