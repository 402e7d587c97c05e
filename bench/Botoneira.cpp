// Prints, for the cart wall on the player's nucleus (manual clock, offline output of blocks of
// 256 frames, a real station database):
//  - the frames from a button's start to its first audible frame, with no other button and
//    with 49 others sounding, and the same for F9's jingle deck (goal: at most one block);
//  - the handler time of a start (best of several, in processor time of the player's thread,
//    on a real-time output whose mix runs on its own thread), 50 sounding against 1, and a cart
//    button against F9 (goal: ratios at most 1.2).
#include "bench/Offscreen.h"
#include "bench/Tools.h"
#include "platform/db/Schema.h"
#include "player/engine/U_Nucleo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBloco = 256;

// The best of several runs of `f`, in milliseconds of this thread's processor time (the
// handler's own cost: the decks' decode threads running beside it are not counted).
template <class F, class G>
double melhorCpu(int vezes, F f, G antes)
{
    double best = 1e18;
    for (int i = 0; i < vezes; ++i) {
        antes();
        const double t0 = threadCpuSeconds();
        f();
        best = std::min(best, (threadCpuSeconds() - t0) * 1000);
    }
    return best;
}

struct Medida {
    qint64 quadros = -1; // first audible frame after the start, counted from the start
    double ms = 0;       // the start's handler time
};

// Starts what `dispara` starts and renders until the sum rises above what was sounding.
Medida mede(tavro::clock::ManualClock& clock, tavro::audio::OfflineOutput& out, const std::function<void()>& dispara,
            float antes)
{
    out.clearCaptured();
    out.setCapture(true);
    const qint64 inicio = out.framesRendered();
    QElapsedTimer t;
    t.start();
    dispara();
    Medida m;
    m.ms = t.nsecsElapsed() / 1e6;
    clock.advance(200);
    const auto& c = out.captured();
    for (size_t i = 0; i < c.size(); i += 2)
        if (c[i] > antes + 0.05f) {
            m.quadros = qint64(i / 2) + out.captureStart() - inicio;
            break;
        }
    out.setCapture(false);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    tavro::db::Database::prepareEngine();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pasta = dir.path();
    QDir().mkpath(pasta + "/drives/c/Comercial");
    // A steady level, so the first audible frame is the first frame of the file.
    if (!ffmpeg({"-f", "lavfi", "-i", "aevalsrc=0.1:s=48000:d=30", pasta + "/drives/c/Comercial/6001.wav"})) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    const QString gdb = pasta + "/Corveldb.gdb";
    QString erro;
    if (!tavro::db::createDatabase(gdb, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    QFile ini(pasta + "/Base.ini");
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write((gdb + "\r\n").toLocal8Bit());
    ini.close();

    tavro::clock::ManualClock clock(QDateTime(QDate(2026, 12, 14), QTime(3, 0)));
    tavro::audio::OfflineOutput out(48000, kBloco);
    out.followClock(&clock);
    tavro::db::Database db(QStringLiteral("bench_botoneira"));
    {
        TDM1 dm(db, pasta);
        if (!dm.DataModuleCreate().connected)
            return 1;
        db.exec("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                "VALUES (1, '6001', 'NIVEL', '00:30', 'wav', 'V')");
        db.exec("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES (1, 'B', 100, 0)");
        for (int i = 0; i < 100; ++i)
            db.exec("INSERT INTO TB_BOTONEIRA (BT_CODIGO, BT_DESCRICAO, BT_TIPO, VIN_CODIGO, USU_CODIGO, PBO_CODIGO) "
                    "VALUES (GEN_ID(GEN_BOTONEIRA, 1), 'B', 'V', 1, 0, 1)");
        dm.Q_Vinhetas.close();
        dm.Q_Vinhetas.open();
        // Handler times on a real-time output, as on a station: the mix is rendered on the
        // output's own thread, never on the player's between two key presses. The best of 101
        // starts of one button alone, of the fiftieth with 49 sounding, and of F9; before each,
        // the event loop runs (the wall's tidy-up: a chain made ready for the next start) and
        // the decoders have filled their buffers, as both would long before a key press.
        double umMs = 0, cinquentaMs = 0, f9Ms = 0;
        {
            tavro::audio::NullOutput tempoReal(48000, kBloco);
            tempoReal.start();
            TNucleoPlayer nucleo(dm, pasta, clock, &tempoReal);
            TBotoneira& wall = nucleo.Botoneira;
            wall.Carrega(1);
            const auto pronto = [] {
                QCoreApplication::processEvents();
                QThread::msleep(30);
                QCoreApplication::processEvents();
            };
            // The three take turns, one start each a round, so that a drift of the machine's
            // speed over the seconds this takes falls on all three alike.
            umMs = cinquentaMs = f9Ms = 1e18;
            for (int volta = 0; volta < 101; ++volta) {
                umMs = std::min(umMs, melhorCpu(1, [&] { wall.TocaBotao(0); }, [&] {
                    wall.ParaTodos();
                    pronto();
                }));
                cinquentaMs = std::min(cinquentaMs, melhorCpu(1, [&] { wall.TocaBotao(49); }, [&] {
                    wall.ParaTodos();
                    for (int i = 0; i < 49; ++i)
                        wall.TocaBotao(i);
                    pronto();
                }));
                f9Ms = std::min(f9Ms, melhorCpu(1, [&] { nucleo.Avulsos.TocarVinhetaExecute(); }, [&] {
                    wall.ParaTodos();
                    if (nucleo.Avulsos.Vinhetas.Tocando())
                        nucleo.Avulsos.SBStopVinhetasClick();
                    pronto();
                }));
            }
            wall.ParaTodos();
            if (nucleo.Avulsos.Vinhetas.Tocando())
                nucleo.Avulsos.SBStopVinhetasClick();
            QCoreApplication::processEvents();
            tempoReal.stop();
        }

        TNucleoPlayer nucleo(dm, pasta, clock, &out);
        TBotoneira& wall = nucleo.Botoneira;
        wall.Carrega(1);
        clock.advance(100);

        // Frames to the first audible frame.
        const Medida um = mede(clock, out, [&] { wall.TocaBotao(0); }, 0);
        wall.ParaTodos();
        for (int i = 1; i < 50; ++i)
            wall.TocaBotao(i);
        clock.advance(100);
        const Medida cinquenta = mede(clock, out, [&] { wall.TocaBotao(0); }, 4.9f);
        wall.ParaTodos();
        clock.advance(100);
        const Medida f9 = mede(clock, out, [&] { nucleo.Avulsos.TocarVinhetaExecute(); }, 0);

        std::printf("cart_first_frame_1_sounding: %lld frames (goal <= %d)\n", (long long)um.quadros, kBloco);
        std::printf("cart_first_frame_50_sounding: %lld frames (goal <= %d)\n", (long long)cinquenta.quadros, kBloco);
        std::printf("f9_first_frame: %lld frames (goal <= %d)\n", (long long)f9.quadros, kBloco);
        std::printf("cart_start_ms_1_sounding: %.3f\n", umMs);
        std::printf("cart_start_ms_50_sounding: %.3f\n", cinquentaMs);
        std::printf("f9_start_ms: %.3f\n", f9Ms);
        std::printf("cart_50_vs_1: %.2f (goal <= 1.2)\n", umMs > 0 ? cinquentaMs / umMs : -1.0);
        std::printf("cart_vs_f9: %.2f (goal <= 1.2)\n", f9Ms > 0 ? umMs / f9Ms : -1.0);
    }
    db.close();
    return 0;
}
