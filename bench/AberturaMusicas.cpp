// Opening the song catalogue as the player does and reading its first 50 rows must not
// grow with the size of the catalogue: prints both times and their ratio (goal: <= 1.3).
#include "bench/Offscreen.h"
#include "platform/db/Dataset.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

static double openAndRead50(Database& db)
{
    // Best of several runs, so a stray scheduling hiccup does not decide the figure.
    double best = 1e9;
    for (int run = 0; run < 7; ++run) {
        Dataset q(db, QStringLiteral("Q_Musicas"));
        q.setSql({QStringLiteral("select * from TB_Musicas "), QStringLiteral("where mus_codigo <> 0"),
                  QStringLiteral("order by Mus_Dispositivo")});
        QElapsedTimer t;
        t.start();
        q.open();
        for (int i = 1; i < 50 && !q.eof(); ++i)
            q.next();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    double ms[2] = {0, 0};
    const int sizes[2] = {1000, 100000};
    for (int k = 0; k < 2; ++k) {
        const QString file = dir.filePath(QStringLiteral("musicas%1.gdb").arg(sizes[k]));
        QString error;
        if (!createDatabase(file, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        Database db(QStringLiteral("bench%1").arg(k));
        if (!db.open(file, Credentials{}, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        {
            // Run unprepared: ":I" is a variable of the block here, not a parameter. The insert is
            // committed when the query object goes away.
            QSqlQuery fill(db.handle());
            fill.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                   "INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, MUS_EXTENSAO, "
                                   "MUS_TIPO, MUS_DRIVE) VALUES (LPAD(MOD(:I * 7919, %1), 8, '0'), 'Canção ' || :I, "
                                   "'Intérprete', '03:30', 'mp3', 'M', 'D:'); I = I + 1; END END")
                         .arg(sizes[k]));
            if (fill.lastError().isValid()) {
                std::fprintf(stderr, "%s\n", qPrintable(fill.lastError().text()));
                return 1;
            }
        }
        ms[k] = openAndRead50(db);
        std::printf("%6d songs: open + first 50 rows %.3f ms\n", sizes[k], ms[k]);
    }
    std::printf("ratio 100000/1000: %.2f (goal <= 1.3)\n", ms[1] / ms[0]);
    return 0;
}
