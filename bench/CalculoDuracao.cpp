// The player's "Todas" duration scan of the song catalogue:
// - 1,000 generated files (a third each CBR MP3, VBR MP3 without its Xing header, WAVE) measured
//   and stored by the scan, against ffprobe counting every packet of each file, one after the
//   other (goal <= 1);
// - the durations stored that are off the exact decoded length, rounded (goal 0);
// - 1,000 files against 100 (goal <= 11).
#include "Offscreen.h"
#include "platform/db/Schema.h"
#include "platform/fs/PathMap.h"
#include "player/engine/U_CalculoDuracao.h"
#include "player/engine/UDM1.h"
#include "shared/MediaPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace tavro::db;

namespace {

bool roda(const QString& programa, const QStringList& args, QByteArray* saida = nullptr)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (saida)
        *saida = p.readAllStandardOutput();
    return true;
}

// Exact decoded frames at 48 kHz, by the ffmpeg command line.
double segundosDecodificados(const QString& arquivo)
{
    QByteArray pcm;
    if (!roda(QStringLiteral("ffmpeg"), {"-v", "error", "-i", arquivo, "-f", "s16le", "-ac", "1", "-ar", "48000", "-"}, &pcm))
        return -1;
    return double(pcm.size() / 2) / 48000;
}

struct Modelo {
    QString arquivo;
    QString extensao;
    double exato;
};

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path();
    const QString musicas = base + QStringLiteral("/drives/d/Musicas");
    QDir().mkpath(musicas);

    // Templates of several lengths, encoded once; the catalogue's files are copies (each its own file).
    std::vector<Modelo> modelos;
    for (int i = 0; i < 6; ++i) {
        const double s = 2.5 + i * 0.75;
        const QString wav = base + QStringLiteral("/m%1.wav").arg(i);
        if (!roda(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                             QStringLiteral("sine=f=%1:d=%2:sample_rate=44100").arg(220 + 40 * i).arg(s),
                                             "-ac", "2", wav})) {
            std::fprintf(stderr, "ffmpeg is needed\n");
            return 1;
        }
        const QString cbr = base + QStringLiteral("/m%1c.mp3").arg(i), vbr = base + QStringLiteral("/m%1v.mp3").arg(i);
        roda(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", wav, "-c:a", "libmp3lame", "-b:a", "128k", cbr});
        roda(QStringLiteral("ffmpeg"),
             {"-v", "error", "-y", "-i", wav, "-c:a", "libmp3lame", "-q:a", "5", "-write_xing", "0", vbr});
        modelos.push_back({cbr, QStringLiteral("mp3"), segundosDecodificados(cbr)});
        modelos.push_back({vbr, QStringLiteral("mp3"), segundosDecodificados(vbr)});
        modelos.push_back({wav, QStringLiteral("wav"), segundosDecodificados(wav)});
    }

    const QString arquivoBanco = base + QStringLiteral("/Corveldb.gdb");
    QString erro;
    Database db(QStringLiteral("bench"));
    if (!createDatabase(arquivoBanco, &erro) || !db.open(arquivoBanco, Credentials{}, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    TDM1 dm(db, base);
    TCalculoDuracao calculo(dm, MediaPaths::local(tavro::fs::PathMap(base)), tavro::fs::PathMap(base));

    // A catalogue of `n` songs whose codes start at `primeiro`; answers the exact length of each.
    auto catalogo = [&](int primeiro, int n) {
        db.exec(QStringLiteral("DELETE FROM TB_MUSICAS"));
        QHash<int, double> exatos;
        for (int k = 0; k < n; ++k) {
            const int codigo = primeiro + k;
            const Modelo& m = modelos[std::size_t(codigo) % modelos.size()];
            const QString disp = QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
            QFile::copy(m.arquivo, musicas + QLatin1Char('/') + disp + QLatin1Char('.') + m.extensao);
            db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_EXTENSAO, MUS_DRIVE) "
                                   "VALUES (:C, :D, :D, :E, 'D:')"),
                    {{"C", codigo}, {"D", disp}, {"E", m.extensao}});
            exatos.insert(codigo, m.exato);
        }
        return exatos;
    };
    auto varre = [&] {
        QElapsedTimer t;
        t.start();
        calculo.CalculaMusicas({});
        calculo.Aguarda(TCalculoDuracao::Lista::Musicas);
        return t.nsecsElapsed() / 1e6;
    };

    catalogo(100000, 100);
    const double cem = varre();
    const QHash<int, double> exatos = catalogo(200000, 1000);
    const double mil = varre();

    int fora = 0;
    QSqlQuery q = db.exec(QStringLiteral("SELECT MUS_CODIGO, MUS_TEMPO FROM TB_MUSICAS"));
    while (q.next())
        if (q.value(1).toString() != TempoMmSs(SegundosInteiros(exatos.value(q.value(0).toInt()))))
            ++fora;

    // ffprobe reading every packet of each file, one after the other.
    QStringList arquivos = QDir(musicas).entryList({QStringLiteral("2*")}, QDir::Files);
    QElapsedTimer t;
    t.start();
    for (const QString& a : arquivos)
        roda(QStringLiteral("ffprobe"), {"-v", "error", "-count_packets", "-show_entries", "stream=nb_read_packets",
                                         "-of", "csv=p=0", musicas + QLatin1Char('/') + a});
    const double ffprobe = t.nsecsElapsed() / 1e6;

    std::printf("calculo_duracao_todas_vs_ffprobe: %.3f (goal <= 1)\n", mil / ffprobe);
    std::printf("calculo_duracao_fora_do_exato: %d (goal <= 0)\n", fora);
    std::printf("calculo_duracao_1000_vs_100: %.2f (goal <= 11)\n", mil / cem);
    std::printf("  (1000 files: %.0f ms; 100 files: %.0f ms; ffprobe over %d files: %.0f ms)\n", mil, cem,
                int(arquivos.size()), ffprobe);
    return 0;
}
