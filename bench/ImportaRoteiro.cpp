// Importing a 1,000-line rundown file against the same inserts run by isql in one script:
// prints both times and their ratio (goal: at most 1.5).
#include "bench/Offscreen.h"
#include "bench/Tools.h"
#include "platform/db/Schema.h"
#include "platform/text/Cp1252.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_Blocos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

namespace {
// Pads v with spaces to len, or cuts it to len, so field("mp3", 5) is "mp3  " and a 50-character
// name with len 45 loses its last 5.
QString field(const QString& v, int len)
{
    return v.leftJustified(len, QLatin1Char(' '), true);
}
} // namespace

// Builds 1,000 fixed-width rundown lines for the 10:00 break and matching INSERTs once. Then, over
// five rounds in fresh station folders, it times the player's break import against an isql script
// of the same inserts, keeping each side's lowest time.
int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The data module's now, the manual clock and every insert's COM_DATA all use this day, with
    // both clocks fixed at 09:00.
    const QDate dia(2026, 12, 14);
    QStringList lines, inserts;
    for (int i = 1; i <= 1000; ++i) {
        // Each line is 240 columns, and put writes each field at its 1-based column through field.
        QString l(240, QLatin1Char(' '));
        auto put = [&](int col, int len, const QString& v) { l.replace(col - 1, len, field(v, len)); };
        const QString code = QStringLiteral("SPOT%1").arg(i, 5, 10, QLatin1Char('0'));
        put(1, 5, QStringLiteral("10:00"));
        put(13, 11, code);
        put(27, 45, QStringLiteral("Anúncio número %1").arg(i));
        put(89, 3, QStringLiteral("mp3"));
        put(132, 1, QStringLiteral("C"));
        put(136, 8, QString::number(i));
        put(144, 10, QStringLiteral("CT%1").arg(i));
        put(156, 45, QStringLiteral("Cliente %1").arg(i));
        put(218, 5, QStringLiteral("00:30"));
        lines << l;
        inserts << QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_EXTENSAO, "
                                  "COM_DISP_RABICHO, COM_DISP_TRILHA, COM_TIPO, COM_ORDEM, COM_CONTRATO, COM_NOMECLIENTE, "
                                  "COM_TEMPO, COM_ROTATIVIDADE, COM_DIARIO, COM_DATA) VALUES (GEN_ID(GEN_COMERCIAL, 1), "
                                  "'10:00', '%1', 'Anúncio número %2', 'mp3', NULL, NULL, 'C', %3, 'CT%2', 'Cliente %2', "
                                  "'00:30', NULL, NULL, '2026-12-14');")
                       .arg(code).arg(i).arg(i * 10);
    }
    // Both start at 1e9 ms so that the first round's times replace them.
    double ours = 1e9, isql = 1e9;
    for (int run = 0; run < 5; ++run) {
        const QString station = dir.filePath(QStringLiteral("st%1").arg(run));
        QDir().mkpath(station + QStringLiteral("/Txt"));
        QString error;
        // A new database for each round means the import and the isql script each start from an
        // empty TB_COMERCIAL.
        if (!createDatabase(station + QStringLiteral("/Corveldb.gdb"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // The player's import: read, check, insert in one transaction, reload, delete the file.
        {
            Database db(QStringLiteral("ours%1").arg(run));
            db.open(station + QStringLiteral("/Corveldb.gdb"), Credentials{});
            // The data module, the on-air state and TBlocos are built on this round's database and
            // folder before the timer starts.
            TDM1 dm(db, station);
            dm.setNow([&] { return QDateTime(dia, QTime(9, 0)); });
            tavro::clock::ManualClock relogio(QDateTime(dia, QTime(9, 0)));
            TEstadoNoAr noAr(relogio);
            TBlocos blocos(dm, noAr, station);
            tavro::text::writeCp1252Lines(station + QStringLiteral("/Txt/14121000.txt"), lines);
            // The whole-table statement is set on Q_Comercial before timing, and the import is
            // given that query.
            dm.Q_Comercial.setSql({QStringLiteral("SELECT * FROM TB_COMERCIAL")});
            QElapsedTimer t;
            t.start();
            const ResultadoImportacao r = blocos.ImportaRoteiroBreak(dm.Q_Comercial, QStringLiteral("10:00"), true,
                                                                     FiltroTextos::Todos);
            ours = std::min(ours, t.nsecsElapsed() / 1e6);
            // The round counts only if the import succeeded with exactly 1,000 items; otherwise
            // the bench stops with its message.
            if (!r.importado || r.itens != 1000) {
                std::fprintf(stderr, "import failed: %s\n", qPrintable(r.mensagem));
                return 1;
            }
        }
        // The same inserts by isql, in one script and one transaction.
        const QString script = station + QStringLiteral("/inserts.sql");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // No DELETE is needed here, since the table of this round's database received only the
        // player's import.
        f.write((QStringLiteral("CONNECT '%1/Corveldb.gdb';\n").arg(station) + inserts.join(QLatin1Char('\n'))
                 + QStringLiteral("\nCOMMIT;\n")).toUtf8());
        f.close();
        // A negative time means the isql run failed.
        const double ms = isqlScriptMs(script);
        if (ms < 0)
            return 1;
        isql = std::min(isql, ms);
    }
    std::printf("rundown import of 1000 lines: %.1f ms; isql, same inserts: %.1f ms\n", ours, isql);
    // A ratio above 1 means the player's import took longer than isql's script.
    std::printf("ratio import/isql: %.2f (goal <= 1.5)\n", ours / isql);
    return 0;
}
