// The demo station exactly as the demo builder makes it, left on its own from 06:00 to 01:00 the
// next day, on the manual clock with the audio rendered offline: every block due airs once, at
// its minute or after the item on air; the station is never silent but for its scheduled pauses
// (the line or a stream on air then); after midnight the block lists hold the next day's blocks.
// The process's memory is printed at every hour.
#include "TestDatabase.h"
#include "demo/CriaEstacao.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/text/Cp1252.h"
#include "player/engine/U_Nucleo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>
#include <gtest/gtest.h>
#include <malloc.h>
#include <map>

using tavro::audio::OfflineOutput;
using tavro::clock::ManualClock;

namespace {

constexpr int kTaxa = 16000;
const QDate kDia(2026, 12, 14); // a Monday: the weekday stream pause at 07:00 runs too

// The resident memory of this process, in MB.
double memoriaMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The heap this process has in use (malloc's count), in MB: beside the resident memory it tells
// growth of live objects from memory the allocator or a library keeps.
double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The items of a block that air as sound ("C" and "R" spots), read from its rundown file.
int spotsDoRoteiro(const QString& arquivo)
{
    const std::optional<QStringList> linhas = tavro::text::readCp1252Lines(arquivo);
    int n = 0;
    for (const QString& l : linhas.value_or(QStringList()))
        if (l.size() >= 132 && (l.at(131) == u'C' || l.at(131) == u'R'))
            ++n;
    return n;
}

TEST(DiaDemo, TheDemoStationRunsFromMorningToPastMidnightOnItsOwn)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/dia_demo");
    o.dia = kDia;
    const QString erro = CriaEstacaoDemo(o);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    qputenv("TAVRO_HOME", o.pasta.toLocal8Bit());

    // The blocks due from 06:00 on, with the spots each rundown holds.
    std::map<QString, int> devidos;
    for (int h = 6; h < 24; ++h) {
        const QString bloco = QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'));
        devidos[bloco] = spotsDoRoteiro(o.pasta + QStringLiteral("/Txt/") + kDia.toString(QStringLiteral("ddMM"))
                                        + bloco.left(2) + QStringLiteral("30.txt"));
        ASSERT_GT(devidos[bloco], 0) << bloco.toStdString();
    }

    QElapsedTimer maquina;
    maquina.start();
    ManualClock clock(QDateTime(kDia, QTime(5, 59, 30)));
    OfflineOutput out(kTaxa, 256);
    out.followClock(&clock);
    tavro::db::Database db(QStringLiteral("dia_demo"));
    TDM1 dm(db, o.pasta);
    dm.setNow([&] { return clock.now(); });
    ASSERT_TRUE(dm.DataModuleCreate().connected);
    TNucleoPlayer nucleo(dm, o.pasta, clock, &out);
    dm.PrincipalPronto = true;
    nucleo.Agenda.CarregaBreaksDoDia();
    out.setCapture(true);

    double silencio = 0, maiorSilencio = 0;
    QDateTime inicioSilencio, maiorEm;
    bool soou = false;
    std::vector<std::tuple<int, double, double>> memoria{{-1, memoriaMb(), heapMb()}}; // -1: at the start
    const QDateTime fim(kDia.addDays(1), QTime(1, 0));
    while (clock.now() < fim) {
        const int hora = clock.now().time().hour();
        clock.advance(250);
        if (clock.now().time().hour() != hora)
            memoria.push_back({clock.now().time().hour(), memoriaMb(), heapMb()});
        // Silence counts from the first sound on, and not while a scheduled pause has the line
        // or a stream on air.
        const std::vector<float>& s = out.captured();
        const bool pausa = nucleo.NoAr.PausaAtiva;
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const bool mudo = std::abs(s[i]) < 1e-5f && std::abs(s[i + 1]) < 1e-5f;
            soou = soou || !mudo;
            if (!mudo || pausa || !soou) {
                silencio = 0;
                continue;
            }
            if (silencio == 0)
                inicioSilencio = clock.now();
            silencio += 1.0 / kTaxa;
            if (silencio > maiorSilencio) {
                maiorSilencio = silencio;
                maiorEm = inicioSilencio;
            }
        }
        out.clearCaptured();
    }
    const double segundos = maquina.elapsed() / 1000.0;

    // Each block due: its spots logged once, the first at its minute or after the item on air
    // then (the demo's longest song, its mix and a time call are under three minutes).
    int aireados = 0, spotsDevidos = 0, spotsRegistrados = 0;
    QStringList faltas;
    for (const auto& [bloco, n] : devidos) {
        spotsDevidos += n;
        QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_HORA FROM TB_IRRADIACAO WHERE IRR_BREAK = :B AND IRR_DATA = :D "
                                             "ORDER BY IRR_CODIGO"),
                              {{"B", bloco}, {"D", QDateTime(kDia, QTime(0, 0))}});
        QStringList horas;
        while (q.next())
            horas << q.value(0).toString();
        spotsRegistrados += int(horas.size());
        const QTime minuto = QTime::fromString(bloco, QStringLiteral("HH:mm"));
        const QTime primeira = horas.isEmpty() ? QTime() : QTime::fromString(horas.first(), QStringLiteral("HH:mm:ss"));
        const bool naHora = primeira.isValid() && primeira >= minuto && minuto.secsTo(primeira) < 180;
        if (horas.size() == n && naHora)
            ++aireados;
        else
            faltas << QStringLiteral("%1: %2 of %3 spots, first at %4").arg(bloco).arg(horas.size()).arg(n)
                          .arg(horas.value(0, QStringLiteral("-")));
    }
    std::printf("demo day: blocks due %zu, aired once on time %d; spots logged %d / due %d; longest silence %.3f s "
                "(from %s); machine time %.1f s\n",
                devidos.size(), aireados, spotsRegistrados, spotsDevidos, maiorSilencio,
                qPrintable(maiorEm.toString(QStringLiteral("HH:mm:ss"))), segundos);
    std::printf("memory by hour, resident / heap in use (MB):");
    for (const auto& [h, mb, heap] : memoria)
        std::printf(" %s %.1f/%.1f", h < 0 ? "start" : qPrintable(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'))), mb, heap);
    std::printf("\n");

    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(aireados, int(devidos.size()));
    EXPECT_LT(maiorSilencio, 1.0);
    // The next day's blocks taken up after midnight.
    Dataset& b = dm.Q_Break2;
    ASSERT_TRUE(b.isActive() && !b.isEmpty()) << "no block list after midnight";
    b.first();
    EXPECT_EQ(b.asDateTime(QStringLiteral("BREAK_DATA")).date(), kDia.addDays(1));
    EXPECT_EQ(b.recordCount(), db.scalar(QStringLiteral("SELECT COUNT(DISTINCT BREAK_BREAK) FROM TB_BREAK WHERE BREAK_DATA = :D"),
                                         {{"D", QDateTime(kDia.addDays(1), QTime(0, 0))}})
                                   .toInt());
    EXPECT_TRUE(nucleo.NoAr.Automatico());
    qunsetenv("TAVRO_HOME");
}

} // namespace
