// The standalone player's costs, in one run:
//  - the meter and spectrum path as the player's timer runs it (read the tap, FFT, bands,
//    levels, paint both meters and the spectrum into their images) at 60 updates a second over
//    a playing file: the CPU time of that path as a fraction of one core (goal <= 0.02);
//  - the mix of 8 decks with the tap against the same mix without it (goal <= 1.1);
//  - loading a 1,000-entry .m3u of real MP3 files against reading the first 8 KB of each
//    (goal <= 3).
#include "bench/Offscreen.h"
#include "bench/Melhor.h"
#include "bench/Tools.h"
#include "platform/audio/Analyser.h"
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/audio/Tap.h"
#include "platform/text/Cp1252.h"
#include "standalone-player/Imagens.h"
#include "standalone-player/ListaM3u.h"
#include "standalone-player/Medidores.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

using namespace tavro;

namespace {

constexpr int kRate = 44100;

// Music-like input: two tones over pink noise, stereo, 44.1 kHz.
bool makeMusic(const QString& path, int seconds, const QString& codec)
{
    return ffmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=220:duration=%1:sample_rate=44100").arg(seconds),
                   "-f", "lavfi", "-i", QStringLiteral("anoisesrc=color=pink:duration=%1:sample_rate=44100:amplitude=0.3").arg(seconds),
                   "-filter_complex", "amix=inputs=2,aformat=channel_layouts=stereo", "-c:a", codec, path});
}

// The player's timer: every 1/60 s of output, the analyser and the painting of the meters.
double meterFraction(const QString& music)
{
    constexpr int kUpdates = 60 * 20; // 20 s of playing
    audio::OfflineOutput out(kRate, 256);
    audio::OutputTap tap;
    out.mixer().setTap(&tap);
    audio::Deck deck(QStringLiteral("avulso"), &out);
    deck.setFileName(music);
    out.render(kRate / 2); // the decoder under way
    audio::Analyser analyser(tap, kRate);
    const QPixmap nivel = avulso::CarregaImagemRecurso(QStringLiteral("BM_BAR1"));
    const QPixmap espectro = avulso::CarregaImagemRecurso(QStringLiteral("BM_BAR2"));
    QImage imgEsq(nivel.size(), QImage::Format_RGB32), imgDir(nivel.size(), QImage::Format_RGB32);
    QImage imgEspectro(espectro.size(), QImage::Format_RGB32);
    double cpu = 0;
    float lit = 0;
    for (int i = 0; i < kUpdates; ++i) {
        out.render(kRate / 60);
        if (i % 8 == 0) // let the decoder refill, as real time would
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double t0 = threadCpuSeconds();
        analyser.update();
        {
            QPainter g(&imgEsq);
            avulso::PintaNivel(g, nivel, analyser.level(0));
        }
        {
            QPainter g(&imgDir);
            avulso::PintaNivel(g, nivel, analyser.level(1));
        }
        {
            QPainter g(&imgEspectro);
            avulso::PintaEspectro(g, espectro, analyser.bands(0), analyser.bands(1));
        }
        cpu += threadCpuSeconds() - t0;
        lit += analyser.level(0);
    }
    out.mixer().setTap(nullptr);
    if (lit <= 0) {
        std::fprintf(stderr, "the meters never moved\n");
        return -1;
    }
    return cpu / (double(kUpdates) / 60.0);
}

// CPU time of the thread that mixes 8 decks over `seconds` of the file, with or without a tap.
double mixCpu(const QString& music, int seconds, bool withTap)
{
    constexpr int kBlock = 512;
    constexpr qint64 kChunk = 8192;
    audio::OfflineOutput out(kRate, kBlock);
    audio::OutputTap tap;
    if (withTap)
        out.mixer().setTap(&tap);
    std::vector<std::unique_ptr<audio::Deck>> decks;
    for (int i = 0; i < 8; ++i) {
        decks.push_back(std::make_unique<audio::Deck>(QStringLiteral("deck%1").arg(i), &out));
        decks.back()->setVolume(-100 * i);
        decks.back()->setFileName(music);
    }
    out.render(kRate / 2);
    double cpu = 0;
    for (qint64 frames = 0; frames + kChunk <= qint64(seconds - 1) * kRate; frames += kChunk) {
        // The decoders refill in between (their threads' time is not counted).
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const double t0 = threadCpuSeconds();
        out.render(kChunk);
        cpu += threadCpuSeconds() - t0;
    }
    out.mixer().setTap(nullptr);
    return cpu;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString music = dir.filePath(QStringLiteral("musica.wav"));
    const QString mp3 = dir.filePath(QStringLiteral("musica.mp3"));
    if (!makeMusic(music, 40, QStringLiteral("pcm_s16le")) || !makeMusic(mp3, 4, QStringLiteral("libmp3lame"))) {
        std::fprintf(stderr, "ffmpeg could not make the files\n");
        return 1;
    }

    const double fraction = meterFraction(music);
    std::printf("meters and spectrum at 60 updates/s, fraction of one core: %.4f (goal <= 0.02)\n", fraction);

    // A mix costs a few milliseconds, so the machine's drift weighs on it: fifteen pairs.
    const Pares tap = emPares(
        15, [&] { return mixCpu(music, 30, true); }, [&] { return mixCpu(music, 30, false); });
    std::printf("8-deck mix, 29 s: best %.1f ms CPU with the tap, %.1f ms without\n", tap.melhorA * 1e3,
                tap.melhorB * 1e3);
    std::printf("mix with tap/without: %.3f (goal <= 1.1)\n", tap.razao);

    // 1,000 real MP3 files (copies of one), listed in a .m3u as the editor writes it.
    const QString pasta = dir.filePath(QStringLiteral("musicas"));
    QDir().mkpath(pasta);
    QStringList entradas;
    for (int i = 0; i < 1000; ++i) {
        const QString f = pasta + QStringLiteral("/Canção %1.mp3").arg(i, 4, 10, QLatin1Char('0'));
        QFile::copy(mp3, f);
        entradas << f;
    }
    const QString lista = dir.filePath(QStringLiteral("lista.m3u"));
    if (!avulso::GravarListaM3u(lista, entradas)) {
        std::fprintf(stderr, "the list could not be written\n");
        return 1;
    }
    const fs::PathMap mapa(dir.path());
    double carga = 1e9, leitura = 1e9;
    qint64 bytes = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        QStringList lida;
        if (!avulso::CarregarListaM3u(lista, lida, mapa) || lida.size() != 1000) {
            std::fprintf(stderr, "the list loaded %d entries\n", int(lida.size()));
            return 1;
        }
        carga = std::min(carga, t.nsecsElapsed() * 1e-9);
        t.restart();
        for (const QString& f : entradas) {
            QFile in(f);
            if (in.open(QIODevice::ReadOnly))
                bytes += in.read(8192).size();
        }
        leitura = std::min(leitura, t.nsecsElapsed() * 1e-9);
    }
    std::printf("loading a 1000-entry .m3u: %.1f ms; reading 8 KB of each file: %.1f ms (%lld bytes read)\n",
                carga * 1e3, leitura * 1e3, bytes);
    std::printf("m3u load/8 KB reads: %.2f (goal <= 3)\n", carga / leitura);
    return 0;
}
