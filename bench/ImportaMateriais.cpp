// Importing a 2,000-line materials file against the same inserts run by isql in one script:
// prints both times and their ratio (goal: at most 1.5).
#include "bench/Offscreen.h"
#include "bench/Tools.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/Cp1252.h"
#include "shared/Materiais.h"
#include "shared/MediaPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

// Builds 2,000 fixed-width lines and the 2,000 matching INSERT statements once, then runs five
// rounds, each in a fresh station folder with a new database. Each round times the player's import
// and an isql script doing the same inserts, and the lowest time of each side is kept; any failure
// returns 1.
int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QStringList lines, inserts;
    for (int i = 1; i <= 2000; ++i) {
        // Each line starts as 204 spaces. put writes a field at a 1-based column, padded or cut to
        // its length, so put(2, 11, "SPOT00001") fills indexes 1 to 11 with "SPOT00001" and two
        // spaces.
        QString l(204, QLatin1Char(' '));
        auto put = [&](int col, int len, const QString& v) {
            l.replace(col - 1, len, v.leftJustified(len, QLatin1Char(' '), true));
        };
        const QString code = QStringLiteral("SPOT%1").arg(i, 5, 10, QLatin1Char('0'));
        // Every tenth line (i = 10, 20, ...) gets type T and the rest get C, so 200 of the 2,000
        // are T.
        const QString tipo = i % 10 == 0 ? QStringLiteral("T") : QStringLiteral("C");
        put(2, 11, code);
        put(16, 45, QStringLiteral("Anúncio número %1").arg(i));
        put(78, 3, QStringLiteral("mp3"));
        put(109, 1, tipo);
        put(113, 10, QStringLiteral("CT%1").arg(i));
        put(125, 45, QStringLiteral("Cliente %1").arg(i));
        put(187, 5, QStringLiteral("00:30"));
        put(199, 1, QStringLiteral("S"));
        // Column 204 is the line's last character, index 203, so the line stays 204 long.
        put(204, 1, QStringLiteral("N"));
        lines << l;
        // Each insert carries the same code, text, type, contract and client as its line, so both
        // sides write the same rows.
        inserts << QStringLiteral("INSERT INTO TB_MATERIAIS (MAT_CODIGO, MAT_DISPOSITIVO, MAT_CLIENTE, MAT_EXTENSAO, "
                                  "MAT_DISP_RABICHO, MAT_DISP_TRILHA, MAT_TIPO, MAT_CONTRATO, MAT_NOMECLIENTE, MAT_TEMPO, "
                                  "MAT_ROTATIVIDADE, MAT_DIARIO) VALUES (GEN_ID(GEN_MATERIAIS, 1), '%1', 'Anúncio número %2', "
                                  "'mp3', NULL, NULL, '%3', 'CT%2', 'Cliente %2', '00:30', 'S', 'N');")
                       .arg(code).arg(i).arg(tipo);
    }
    // Both start at 1e9 ms so that the first round's times replace them.
    double ours = 1e9, isql = 1e9;
    for (int run = 0; run < 5; ++run) {
        // A separate folder and database for each round means neither side finds rows left by an
        // earlier round.
        const QString station = dir.filePath(QStringLiteral("st%1").arg(run));
        QDir().mkpath(station + QStringLiteral("/Txt"));
        QString error;
        if (!createDatabase(station + QStringLiteral("/Corveldb.gdb"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // The player's import: read the whole file, replace the table in one transaction, delete the file.
        {
            // The block ends this Database's life before isql connects to the same file.
            Database db(QStringLiteral("ours%1").arg(run));
            db.open(station + QStringLiteral("/Corveldb.gdb"), Credentials{});
            // The file is written before the timer starts, so only the import itself is timed.
            tavro::text::writeCp1252Lines(station + QStringLiteral("/Txt/Materiais.txt"), lines);
            const MediaPaths paths = MediaPaths::local(tavro::fs::PathMap(station));
            QElapsedTimer t;
            t.start();
            const ImportacaoArquivo r = ImportaMateriais(db, paths);
            ours = std::min(ours, t.nsecsElapsed() / 1e6);
            // A round that does not import all 2,000 lines stops the bench with its message.
            if (!r.importado() || r.linhas != 2000) {
                std::fprintf(stderr, "import failed: %s\n", qPrintable(r.mensagem));
                return 1;
            }
        }
        // The same inserts by isql, in one script and one transaction.
        const QString script = station + QStringLiteral("/inserts.sql");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // The script empties the table, runs every insert and commits once at the end, which
        // matches the import's single transaction.
        f.write((QStringLiteral("CONNECT '%1/Corveldb.gdb';\nDELETE FROM TB_MATERIAIS;\n").arg(station)
                 + inserts.join(QLatin1Char('\n')) + QStringLiteral("\nCOMMIT;\n"))
                    .toUtf8());
        f.close();
        // A negative time means the isql run failed.
        const double ms = isqlScriptMs(script);
        if (ms < 0)
            return 1;
        isql = std::min(isql, ms);
    }
    std::printf("materials import of 2000 lines: %.1f ms; isql, same inserts: %.1f ms\n", ours, isql);
    std::printf("importa_materiais_2000: %.2f (goal <= 1.5)\n", ours / isql);
    return 0;
}
