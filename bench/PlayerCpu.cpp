// The on-air player's processor use as a station runs it: the real program on a fresh demo
// station, on a virtual display (Xvfb, 1280 x 1024), once idle in manual operation and once
// playing the music list (the demo station's automatic operation starts the list as the
// player opens). Prints, for each, the CPU time of the player's process over the wall time.
//
//   bench_player_cpu [seconds per run, 60 by default]
#include "bench/Offscreen.h"
#include "platform/app/SingleInstance.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

const QString kTitulo = QStringLiteral("Tavro Play (Locução)");

// User plus system time of a process, in seconds (-1 once it is gone).
double cpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    // Fields after the command name (which may hold blanks), from field 3 on.
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble(); // utime, stime
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The player of `station` holds its single-instance socket under `tmp` (the name depends on
// both, as the player computes it).
bool runningIn(const QString& tmp, const QString& station)
{
    const QByteArray oldTmp = qgetenv("TMPDIR"), oldHome = qgetenv("TAVRO_HOME");
    qputenv("TMPDIR", tmp.toLocal8Bit());
    qputenv("TAVRO_HOME", station.toLocal8Bit());
    const bool up = tavro::app::SingleInstance::isRunning(kTitulo);
    qputenv("TMPDIR", oldTmp);
    qputenv("TAVRO_HOME", oldHome);
    return up;
}

void sleepSeconds(double s)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(qint64(s * 1000)));
}

// CPU time / wall time of the player over `seconds`, or a negative value with *error set.
double measure(const QString& bin, bool manual, int seconds, QString* error)
{
    QTemporaryDir dir;
    const QString station = dir.filePath(QStringLiteral("estacao"));
    QProcess demo;
    demo.setProcessChannelMode(QProcess::MergedChannels);
    demo.start(bin + QStringLiteral("/demo/CriaEstacaoDemo"),
               {station, QStringLiteral("--dia"), QDate::currentDate().toString(Qt::ISODate)});
    if (!demo.waitForFinished(300000) || demo.exitCode() != 0) {
        *error = QStringLiteral("the demo station was not built: ") + QString::fromLocal8Bit(demo.readAll());
        return -1;
    }
    if (manual) {
        tavro::db::Database db(QStringLiteral("bench_cpu"));
        if (!db.open(station + QStringLiteral("/Corveldb.gdb"), tavro::db::Credentials{}, error))
            return -1;
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M'"));
        db.close();
    }

    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    const QString pidFile = dir.filePath(QStringLiteral("player.pid"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the player draws on the virtual display
    env.insert(QStringLiteral("TAVRO_HOME"), station);
    env.insert(QStringLiteral("TMPDIR"), tmp); // its own single-instance lock
    env.insert(QStringLiteral("TAVRO_AUTO_ANSWER"), QStringLiteral("yes"));
    env.insert(QStringLiteral("TAVRO_MESSAGE_LOG"), dir.filePath(QStringLiteral("mensagens.log")));
    QProcess xvfb;
    xvfb.setProcessEnvironment(env);
    xvfb.setStandardOutputFile(dir.filePath(QStringLiteral("player.out")));
    xvfb.setStandardErrorFile(dir.filePath(QStringLiteral("player.err")));
    // The shell writes the player's process id, then becomes the player.
    xvfb.start(QStringLiteral("xvfb-run"),
               {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"), QStringLiteral("sh"),
                QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec \"$1\""), pidFile,
                bin + QStringLiteral("/player/TavroPlayLocucao")});
    if (!xvfb.waitForStarted(10000)) {
        *error = QStringLiteral("xvfb-run did not start");
        return -1;
    }
    qint64 pid = 0;
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 120000 && xvfb.state() == QProcess::Running) {
        QFile f(pidFile);
        if (f.open(QIODevice::ReadOnly))
            pid = f.readAll().trimmed().toLongLong();
        if (pid > 0 && runningIn(tmp, station))
            break;
        xvfb.waitForFinished(200);
    }
    double ratio = -1;
    if (pid <= 0 || !runningIn(tmp, station)) {
        *error = QStringLiteral("the player did not open");
    } else {
        sleepSeconds(5); // the automatic operation starts the list at the first schedule check
        const double c0 = cpuSeconds(pid);
        QElapsedTimer wall;
        wall.start();
        sleepSeconds(seconds);
        const double c1 = cpuSeconds(pid);
        const double w = wall.nsecsElapsed() * 1e-9;
        if (c0 < 0 || c1 < 0)
            *error = QStringLiteral("the player ended during the run");
        else
            ratio = (c1 - c0) / w;
    }
    if (pid > 0) {
        ::kill(pid_t(pid), SIGTERM);
        if (!xvfb.waitForFinished(15000)) {
            ::kill(pid_t(pid), SIGKILL);
            xvfb.waitForFinished(15000);
        }
    }
    return ratio;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 60;
    // The bench lies in <build>/bench; the player and the demo builder beside it.
    const QString bin = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    int rc = 0;
    for (const bool manual : {true, false}) {
        QString error;
        const double r = measure(bin, manual, seconds, &error);
        const char* name = manual ? "cpu_idle" : "cpu_playing";
        if (r < 0) {
            std::printf("%s: run failed (%s)\n", name, qPrintable(error));
            rc = 1;
        } else {
            std::printf("%s: %.3f (goal <= %s)\n", name, r, manual ? "0.03" : "0.08");
        }
        std::fflush(stdout);
    }
    return rc;
}
