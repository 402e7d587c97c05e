// Irradiacao on a month's log (100,000 airings over 30 days, 40 clients, 24 blocks a day): the
// client search, then RP_IrrData and one client's RPArquivoCont to PDF, for a day and for the
// month, and the same day in a database of that day alone. Prints rows, pages, seconds and
// peak memory, and the goals: month time per row at most 1.3x the day's, a day's report in
// the month's database at most 1.5x that in a one-day database, the month's PDF peak memory
// at most 2x the day's.
#include "airing/Irradiacao/Relatorios.h"
#include "airing/Irradiacao/UDM1.h"
#include "bench/Airing.h"

#include <QApplication>

using namespace airing_bench;

namespace {

// The window's client search ("Localizar por: " Contrato), rows fetched whole.
void clientSearch(tavro::db::Database& db, const QString& label)
{
    TDM1 dm(db);
    QElapsedTimer t;
    t.start();
    dm.BuscaClientes(QStringLiteral("cliente 1"));
    const int rows = dm.Q_Clientes.recordCount();
    std::printf("client search \"cliente 1\", %s: %d rows, %.3f s\n", qPrintable(label), rows, t.nsecsElapsed() * 1e-9);
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    tavro::db::Database::prepareEngine();
    QApplication app(argc, argv);
    Stations st;
    if (!st.make(true, false))
        return 1;
    clientSearch(st.day, QStringLiteral("one-day database"));
    clientSearch(st.month, QStringLiteral("month's database"));

    const QDate day = benchDay(), first = firstDay(), last = firstDay().addDays(kDays - 1);
    struct Kind {
        QString layout;
        bool client;
    };
    for (const Kind& k : {Kind{NomeRelatorio(true, false, false, false), false}, Kind{QStringLiteral("RPArquivoCont"), true}}) {
        auto run = [&](tavro::db::Database& db, const QString& folder, const QDate& from, const QDate& to,
                       const QString& label) {
            OpcoesRelatorio o;
            o.inicio = from;
            o.fim = to;
            o.hoje = last.addDays(1);
            o.cliente = k.client;
            o.contrato = contract(7);
            o.nomeCliente = clientName(7);
            const Consulta c = k.client ? TDM1::ConsultaArquivo(o) : TDM1::ConsultaRelatorio(o);
            return writePdf(k.layout + QStringLiteral(", ") + label,
                            report(db, folder, LayoutIrradiacao(k.layout), c.sql, c.params, from, to), st.pdf);
        };
        const Figures alone = run(st.day, st.dayFolder, day, day, QStringLiteral("a day, one-day database"));
        const Figures inMonth = run(st.month, st.monthFolder, day, day, QStringLiteral("a day, month's database"));
        const Figures month = run(st.month, st.monthFolder, first, last, QStringLiteral("the month"));
        goals(k.layout, alone, inMonth, month);
    }
    return 0;
}
