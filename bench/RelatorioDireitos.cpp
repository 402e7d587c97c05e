// RelatorioDireitos on a month's plays (9,000 over 30 days, 300 songs): RPArquivo to PDF for a
// day and for the month, and the same day in a database of that day alone, with the same goals
// as Irradiacao's benchmark.
#include "airing/RelatorioDireitos/Relatorios.h"
#include "airing/RelatorioDireitos/UDM1.h"
#include "bench/Airing.h"

#include <QApplication>

using namespace airing_bench;

int main(int argc, char** argv)
{
    benchOffscreen();
    tavro::db::Database::prepareEngine();
    QApplication app(argc, argv);
    Stations st;
    if (!st.make(false, true))
        return 1;
    const QDate day = benchDay(), first = firstDay(), last = firstDay().addDays(kDays - 1);
    auto run = [&](tavro::db::Database& db, const QString& folder, const QDate& from, const QDate& to, const QString& label) {
        // The whole default band.
        const std::optional<ConsultaEcad> c = TDM1::Q_ECAD(from, to, QStringLiteral("00:00"), QStringLiteral("23:59"), std::nullopt);
        return writePdf(QStringLiteral("RPArquivo, ") + label,
                        report(db, folder, LayoutEcad(QStringLiteral("RPArquivo")), c->sql, c->params, from, to), st.pdf);
    };
    const Figures alone = run(st.day, st.dayFolder, day, day, QStringLiteral("a day, one-day database"));
    const Figures inMonth = run(st.month, st.monthFolder, day, day, QStringLiteral("a day, month's database"));
    const Figures month = run(st.month, st.monthFolder, first, last, QStringLiteral("the month"));
    goals(QStringLiteral("RPArquivo"), alone, inMonth, month);
    return 0;
}
