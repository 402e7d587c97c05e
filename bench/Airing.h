#pragma once
// What the two airing benchmarks share: a station of a month's log (100,000 airings over 30
// days, 40 clients, 24 blocks a day, and 9,000 plays of 300 songs) or of one of its days only,
// a report put together as the programs put it, and a PDF written with its rows, pages,
// seconds and peak memory measured.
#include "shared/CabecalhoEmpresa.h"
#include "bench/Offscreen.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <cstdio>

namespace airing_bench {

constexpr int kLog = 100000;
constexpr int kPlays = 9000;
constexpr int kDays = 30;
constexpr int kClients = 40;
constexpr int kSongs = 300;

inline QDate firstDay() { return QDate(2026, 11, 1); }
// The day compared: mid-month, so that the month's rows lie on both sides of it.
inline QDate benchDay() { return firstDay().addDays(14); }

inline QString contract(int client) { return QStringLiteral("CT%1").arg(client, 4, 10, QLatin1Char('0')); }
inline QString clientName(int client) { return QStringLiteral("Cliente %1 Comércio Ltda").arg(client, 2, 10, QLatin1Char('0')); }

// Row k of n spread over the days: its day and its place within that day.
struct Spread {
    int day, index, perDay;
};
inline Spread spread(int k, int n)
{
    const int day = int(qint64(k) * kDays / n);
    const int first = int((qint64(day) * n + kDays - 1) / kDays);
    const int next = int((qint64(day + 1) * n + kDays - 1) / kDays);
    return {day, k - first, next - first};
}

// The station record, the songs, then the month's rows or only those of benchDay().
inline bool fillStation(tavro::db::Database& db, bool wholeMonth, bool log, bool plays)
{
    const int only = firstDay().daysTo(benchDay());
    db.exec(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME, RAD_DENOMINACAO, RAD_ENDERECO, RAD_CIDADE, RAD_FONEFAX, "
                           "RAD_CGCINSCRICAO, RAD_PATHLOGO) VALUES ('Rádio Bancada', 'FM 99,9', 'Avenida Central, 1000', "
                           "'São José do Rio Preto - SP', '(17) 5555-0000', '12.345.678/0001-90', 'C:\\Logo\\logo.png')"));
    db.begin();
    QSqlQuery q(db.handle());
    if (log) {
        q.prepare(QStringLiteral("INSERT INTO TB_IRRADIACAO (IRR_CONTRATO, IRR_CLIENTE, IRR_BREAK, IRR_DISPOSITIVO, "
                                 "IRR_NOMEDISPOSITIVO, IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA) "
                                 "VALUES (?, ?, ?, ?, ?, '00:30', 'C', ?, ?)"));
        for (int k = 0; k < kLog; ++k) {
            const Spread s = spread(k, kLog);
            if (!wholeMonth && s.day != only)
                continue;
            const int client = k % kClients, spot = client * 3 + (k / kClients) % 3;
            const int block = s.index * 24 / s.perDay;
            const int second = (s.index * 3600 * 24 / s.perDay) % 3600;
            q.addBindValue(contract(client));
            q.addBindValue(clientName(client));
            q.addBindValue(QStringLiteral("%1:00").arg(block, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("SPOT%1").arg(spot, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("Anúncio %1 de %2").arg(spot % 3 + 1).arg(clientName(client)));
            q.addBindValue(QDateTime(firstDay().addDays(s.day), QTime(0, 0)));
            q.addBindValue(QTime(block, second / 60, second % 60).toString(QStringLiteral("HH:mm:ss")));
            if (!q.exec()) {
                std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
                return false;
            }
        }
    }
    if (plays) {
        q.prepare(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                                 "MUS_COMPOSITOR) VALUES (?, ?, ?, ?, '03:30', ?)"));
        for (int m = 1; m <= kSongs; ++m) {
            q.addBindValue(m);
            q.addBindValue(QStringLiteral("M%1").arg(m, 7, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("Canção número %1").arg(m));
            q.addBindValue(QStringLiteral("Intérprete %1").arg(m % 60));
            q.addBindValue(QStringLiteral("Compositor %1").arg(m % 45));
            if (!q.exec())
                return false;
        }
        q.prepare(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) VALUES (?, ?, ?)"));
        for (int k = 0; k < kPlays; ++k) {
            const Spread s = spread(k, kPlays);
            if (!wholeMonth && s.day != only)
                continue;
            const int second = s.index * 86400 / s.perDay;
            q.addBindValue(QDateTime(firstDay().addDays(s.day), QTime(0, 0)));
            q.addBindValue(QTime(0, 0).addSecs(second).toString(QStringLiteral("HH:mm:ss")));
            q.addBindValue(k * 7 % kSongs + 1);
            if (!q.exec())
                return false;
        }
    }
    db.commit();
    return true;
}

// A station folder with its database, filled.
inline bool makeStation(const QString& folder, tavro::db::Database& db, bool wholeMonth, bool log, bool plays)
{
    QDir().mkpath(folder);
    QString error;
    const QString file = folder + QStringLiteral("/Corveldb.gdb");
    if (!tavro::db::createDatabase(file, &error) || !db.open(file, tavro::db::Credentials{}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return fillStation(db, wholeMonth, log, plays);
}

// The two stations compared, in a folder of their own: the month's and one day's.
struct Stations {
    QTemporaryDir dir;
    QString dayFolder = dir.filePath(QStringLiteral("dia"));
    QString monthFolder = dir.filePath(QStringLiteral("mes"));
    QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
    tavro::db::Database day{QStringLiteral("dia")};
    tavro::db::Database month{QStringLiteral("mes")};

    bool make(bool log, bool plays)
    {
        QElapsedTimer t;
        t.start();
        if (!makeStation(dayFolder, day, false, log, plays) || !makeStation(monthFolder, month, true, log, plays))
            return false;
        std::printf("stations filled in %.1f s\n", t.nsecsElapsed() * 1e-9);
        return true;
    }
};

// A report as the programs put it together: the layout, the statement, the station record.
inline tavro::report::Report report(tavro::db::Database& db, const QString& folder, tavro::report::Layout layout,
                                    const QString& sql, const QVariantMap& params, const QDate& from, const QDate& to)
{
    tavro::report::Report r;
    r.layout = std::move(layout);
    tavro::db::Database* d = &db;
    r.rows = [d, sql, params]() -> std::unique_ptr<tavro::report::RowSource> {
        return std::make_unique<tavro::report::QueryRows>(*d, sql, params);
    };
    r.values = LeEmpresa(db, from, to);
    r.printedAt = QDateTime(to.addDays(1), QTime(9, 0));
    r.resolveImage = ResolveLogo(folder);
    return r;
}

// A line of /proc/self/status in MB: "VmHWM:" the peak resident memory since the last
// resetPeak(), "VmRSS:" the resident memory now.
inline double statusMb(const QByteArray& key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Figures {
    int rows = 0, pages = 0;
    double seconds = 0, peak = 0, before = 0;
    double perRow() const { return rows > 0 ? seconds / rows : 0; }
};

// Writes the report to PDF; the best time of `runs`, the peak memory of the first.
inline Figures writePdf(const QString& label, const tavro::report::Report& r, const QString& path, int runs = 2)
{
    Figures f;
    f.seconds = 1e9;
    for (int run = 0; run < runs; ++run) {
        resetPeak();
        if (run == 0)
            f.before = statusMb("VmRSS:");
        QElapsedTimer t;
        t.start();
        QString error;
        const tavro::report::RenderStats s = tavro::report::writePdf(r, path, &error);
        f.seconds = std::min(f.seconds, t.nsecsElapsed() * 1e-9);
        if (run == 0)
            f.peak = statusMb("VmHWM:");
        if (!error.isEmpty())
            std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(error));
        f.rows = s.records;
        f.pages = s.pages;
    }
    std::printf("%s: %d rows, %d pages, %.3f s, peak %.1f MB (%.1f MB before)\n", qPrintable(label), f.rows, f.pages,
                f.seconds, f.peak, f.before);
    return f;
}

// The three goals for one report: the day in the one-day database, the day and the month in
// the month's.
inline void goals(const QString& name, const Figures& dayAlone, const Figures& day, const Figures& month)
{
    std::printf("%s month time per row / day's: %.2f (goal <= 1.3)\n", qPrintable(name), month.perRow() / day.perRow());
    std::printf("%s day in the month's database / in a one-day database: %.2f (goal <= 1.5)\n", qPrintable(name),
                day.seconds / dayAlone.seconds);
    std::printf("%s month PDF peak memory / day's: %.2f (goal <= 2)\n", qPrintable(name), month.peak / day.peak);
}

} // namespace airing_bench
