// A 10,000-statement update script run by the suite's script runner against the same script
// run by isql: prints both times and their ratio (goal: at most 1.5).
#include "bench/Tools.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/ScriptRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

int main(int argc, char** argv)
{
    Database::prepareEngine();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Each script has one ALTER, 9,997 inserts and a COMMIT after the CONNECT, so the runner must
    // report 1 + 9,997 = 9,998 committed statements.
    auto script = [](const QString& base) {
        QStringList s;
        s << QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD 'lanternox';").arg(base)
          << QStringLiteral("ALTER TABLE TB_AGENDA ADD AGE_ATUALIZADO DATE;");
        for (int i = 1; i <= 9997; ++i)
            s << QStringLiteral("INSERT INTO TB_AGENDA (AGE_CODIGO, AGE_NOME, AGE_CIDADE, AGE_ATUALIZADO) VALUES (%1, "
                                "'Contato nº %1', \"São Paulo\", '14-DEC-2026 10:30:00');")
                     .arg(i);
        s << QStringLiteral("COMMIT;");
        return s.join(QLatin1Char('\n')) + QLatin1Char('\n');
    };
    double ours = 1e9, isql = 1e9;
    // Three runs on fresh databases, a for the runner and b for isql, so neither sees the other's
    // added column or rows; the best time of each side is kept.
    for (int run = 0; run < 3; ++run) {
        QString error;
        const QString a = dir.filePath(QStringLiteral("a%1.gdb").arg(run)), b = dir.filePath(QStringLiteral("b%1.gdb").arg(run));
        if (!createDatabase(a, &error) || !createDatabase(b, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        ScriptRunner runner(dir.path());
        const QString texto = script(a);
        QElapsedTimer t;
        t.start();
        // Only the run itself is timed, not the building of the script text.
        const ScriptRunner::Result r = runner.run(texto);
        ours = std::min(ours, t.nsecsElapsed() / 1e6);
        // A short or incomplete run would make the time meaningless, so the benchmark stops.
        if (!r.completed || r.committed != 9998) {
            std::fprintf(stderr, "runner: %s (%d)\n", qPrintable(r.error), r.committed);
            return 1;
        }
        const QString arquivo = dir.filePath(QStringLiteral("s%1.sql").arg(run));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        // Under dialect 1 the double-quoted city is read as a string literal rather than an
        // identifier.
        f.write(("SET SQL DIALECT 1;\n" + script(b)).toUtf8());
        f.close();
        const double ms = isqlScriptMs(arquivo);
        // A negative time means isql could not run the script.
        if (ms < 0)
            return 1;
        isql = std::min(isql, ms);
    }
    std::printf("script of 10000 statements: %.1f ms; isql, same script: %.1f ms\n", ours, isql);
    // Above 1 the runner is slower than isql; the goal allows up to half again its time.
    std::printf("aplica_scripts_10000: %.2f (goal <= 1.5)\n", ours / isql);
    return 0;
}
