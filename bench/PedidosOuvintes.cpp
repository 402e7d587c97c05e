// The listener requests' poll (every 10 s while their window is hidden: today's pending requests
// with their listeners and songs) on a station with 200,000 past requests besides today's 200,
// against the same poll on a station holding only today's 200: prints both times and their
// ratio (goal: at most 1.5).
#include "bench/Offscreen.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "player/engine/U_Nucleo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

namespace {

const QDate kHoje(2026, 12, 14);
// Codes derive from these counts: a request with code c goes to listener 1 + c % kOuvintes (1 to
// 2000, as inserted) and song c % kMusicas (0 to 499, within the 0 to 500 inserted).
constexpr int kOuvintes = 2000, kMusicas = 500, kHojePedidos = 200, kPassados = 200000;

bool criaEstacao(const QString& pasta, int passados)
{
    QDir().mkpath(pasta);
    QString erro;
    if (!createDatabase(pasta + QStringLiteral("/Corveldb.gdb"), &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    QFile ini(pasta + QStringLiteral("/Base.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write((pasta + QStringLiteral("/Corveldb.gdb\r\n")).toLocal8Bit());
    ini.close();
    // The connection name carries the past-request count, so the two stations' connections get
    // distinct names.
    Database db(QStringLiteral("cria-") + QString::number(passados));
    if (!db.open(pasta + QStringLiteral("/Corveldb.gdb"), Credentials{}))
        return false;
    // All inserts share one transaction, committed only after the last request is in.
    Transaction t(db);
    QSqlQuery ouv(db.handle()), mus(db.handle()), ped(db.handle());
    ouv.prepare(QStringLiteral("INSERT INTO TB_OUVINTES (OUV_CODIGO, OUV_NOME, OUV_CIDADE, OUV_ESTADO) VALUES (?, ?, 'Pardo', 'SP')"));
    for (int i = 1; i <= kOuvintes; ++i) {
        ouv.addBindValue(i);
        ouv.addBindValue(QStringLiteral("Ouvinte %1").arg(i));
        ouv.exec();
    }
    mus.prepare(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                               "MUS_EXTENSAO, MUS_DRIVE, MUS_NOMECOMPLETO) VALUES (?, ?, ?, 'Banda', '03:30', 'mp3', 'D:', ?)"));
    for (int i = 0; i <= kMusicas; ++i) {
        mus.addBindValue(i);
        mus.addBindValue(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
        mus.addBindValue(QStringLiteral("Canção %1").arg(i));
        mus.addBindValue(QStringLiteral("Canção %1 - Banda").arg(i));
        mus.exec();
    }
    ped.prepare(QStringLiteral("INSERT INTO TB_PEDIDOS (PED_CODIGO, PED_TOCOU, PED_DATA, OUV_CODIGO, MUS_CODIGO, PED_OFERECE, "
                               "PED_TPOFERECE) VALUES (?, ?, ?, ?, ?, 'Um abraço', 'E')"));
    // Values are bound in the prepared statement's column order; the result of exec lets the loops
    // stop at the first failed insert.
    auto pedido = [&](int codigo, const QString& tocou, const QDateTime& quando) {
        ped.addBindValue(codigo);
        ped.addBindValue(tocou);
        ped.addBindValue(quando);
        ped.addBindValue(1 + codigo % kOuvintes);
        ped.addBindValue(codigo % kMusicas);
        return ped.exec();
    };
    // The past: two years of requests, most played, some left pending.
    for (int i = 1; i <= passados; ++i)
        if (!pedido(i, i % 7 == 0 ? QStringLiteral("N") : QStringLiteral("S"),
                    QDateTime(kHoje.addDays(-1 - i % 730), QTime(8 + i % 14, i % 60))))
            return false;
    // Today's codes continue after the past ones (passados + 1 onward), so PED_CODIGO stays
    // distinct; all are pending ('N').
    for (int i = 1; i <= kHojePedidos; ++i)
        if (!pedido(passados + i, QStringLiteral("N"), QDateTime(kHoje, QTime(6 + i % 16, i % 60))))
            return false;
    t.commit();
    return true;
}

// The best time of a poll, in milliseconds: the list read again and every row fetched, as the
// window's grid shows it.
double tempoDaVarredura(const QString& pasta, const QString& nome)
{
    // The clock is fixed at noon of kHoje, so the poll's "today" is the day the requests were
    // dated on.
    tavro::clock::ManualClock relogio{QDateTime(kHoje, QTime(12, 0))};
    Database db(nome);
    TDM1 dm(db, pasta);
    // -1 marks a failed run; main stops on any negative time.
    if (!dm.DataModuleCreate().connected)
        return -1;
    TNucleoPlayer nucleo(dm, pasta, relogio, nullptr);
    double melhor = 1e9;
    // Thirty polls on the same connection; only the fastest counts.
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        nucleo.Ouvintes.TimerBuscaPedidoTimer();
        // Fetching every row makes the time include reading the whole result, not just opening the
        // query.
        dm.Q_Ouvintes.fetchAll();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
        // The large station holds about 28,571 past pending requests (every code divisible by 7),
        // all dated 1 to 730 days before today, so exactly 200 rows shows the poll kept only
        // today's.
        if (dm.Q_Ouvintes.fetchedCount() != kHojePedidos) {
            std::fprintf(stderr, "poll listed %d requests\n", dm.Q_Ouvintes.fetchedCount());
            return -1;
        }
    }
    return melhor;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pequena = dir.filePath(QStringLiteral("hoje")), grande = dir.filePath(QStringLiteral("historico"));
    if (!criaEstacao(pequena, 0) || !criaEstacao(grande, kPassados))
        return 1;
    // "so" is the station with no past requests, "com" the one with 200,000; the printed ratio is
    // com over so.
    const double so = tempoDaVarredura(pequena, QStringLiteral("pequena"));
    const double com = tempoDaVarredura(grande, QStringLiteral("grande"));
    if (so < 0 || com < 0)
        return 1;
    std::printf("requests poll: %.2f ms with %d past requests, %.2f ms with today's %d only\n", com, kPassados, so,
                kHojePedidos);
    std::printf("pedidos_ouvintes_200000: %.2f (goal <= 1.5)\n", com / so);
    return 0;
}
