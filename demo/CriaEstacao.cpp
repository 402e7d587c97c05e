/*
 * Builds a whole demonstration station inside one folder and returns an empty string when done, or
 * the message of the step that stopped it. It first refuses a non-empty folder that lacks the
 * marker file. It then generates every song, spot, jingle and time call as audio, running external
 * tools in parallel through runAll, so that lengthOf can measure the spots and jingles later. Next
 * the database is created and filled in one transaction with catalogue, programming, history and
 * settings rows. After the database is closed, the side files the programs read are laid out:
 * fixed-column texts in Windows-1252 via rundownLine and writeCp1252, ini sections, links, skins,
 * play lists and tags.
 */
#include "demo/CriaEstacao.h"
#include "platform/media/Id3v1.h"
#include "shared/ID3v2.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/Schema.h"
#include "shared/ListaPla.h"
#include "shared/ListaPms.h"
#include "shared/MediaPaths.h"
#include "shared/PerfilVinhetas.h"
#include "platform/skin/Icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QThread>
#include <vector>

using tavro::db::Database;

namespace {

// The grids' row icons (a square in the colour of the kind, a dark frame, a lighter core for a
// missing file) and background textures (a soft two-tone weave), drawn here as bitmaps.
void criaIconesETexturas(const QString& base)
{
    // Icones is made here; Texturas, where the textures are saved, is among the folders
    // CriaEstacaoDemo has already created before it calls this.
    QDir().mkpath(base + QStringLiteral("/Icones"));
    const QList<std::pair<const char*, QColor>> icones = {
        {"GridComercial", QColor(0, 0, 0)},           {"GridSemAudioComercial", QColor(255, 0, 255)},
        {"GridHoraCerta", QColor(255, 128, 0)},       {"GridTexto", QColor(255, 0, 0)},
        {"GridRabicho", QColor(234, 117, 0)},         {"GridVinhetaComercial", QColor(0, 0, 255)},
        {"GridVinhetaArea", QColor(0, 0, 255)},       {"GridVinheta", QColor(0, 0, 255)},
        {"GridSemAudioArea", QColor(255, 0, 255)},    {"GridSemAudioVinheta", QColor(255, 0, 255)},
        {"GridHoraCertaArea", QColor(255, 128, 0)},   {"GridHoraCertaVinheta", QColor(255, 128, 0)},
        {"GridMusicaComercial", QColor(0, 0, 128)},   {"GridMusicaArea", QColor(0, 0, 128)},
        {"GridMusica", QColor(0, 0, 128)},            {"GridSemAudioMusica", QColor(255, 0, 255)},
        {"GridMusicaImportada", QColor(0, 128, 0)},   {"GridAreaPlay", QColor(128, 0, 128)},
    };
    // Each icon is 16 by 16 pixels filled dark grey, with pixels 2 to 13 on both axes painted in
    // the kind's colour, which leaves a two-pixel frame. For a name containing "SemAudio", pixels
    // 5 to 10 get the colour lightened by 160, a six-by-six lighter core. Each image is saved as a
    // .bmp named after its entry.
    for (const auto& [nome, cor] : icones) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(QColor(40, 40, 40));
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                img.setPixelColor(x, y, QString::fromLatin1(nome).contains(QLatin1String("SemAudio")) && x > 4 && x < 11
                                                && y > 4 && y < 11
                                            ? cor.lighter(160)
                                            : cor);
        img.save(base + QStringLiteral("/Icones/") + QLatin1String(nome) + QStringLiteral(".bmp"));
    }
    const QList<std::pair<const char*, QColor>> texturas = {{"FundoGridArea", QColor(236, 240, 248)},
                                                            {"FundoGridMusicas", QColor(240, 246, 236)},
                                                            {"FundoGridComercial", QColor(248, 242, 232)},
                                                            {"FundoGridVinheta", QColor(244, 236, 246)}};
    // Draws a 32 by 32 checkerboard of 4-pixel cells: an odd (x/4 + y/4) takes the colour and an
    // even one takes it 4% darker. Pixel (5,1) gives 1 + 0 = 1 and the plain colour; pixel (0,0)
    // gives 0 and the darker one.
    for (const auto& [nome, cor] : texturas) {
        QImage img(32, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                img.setPixelColor(x, y, ((x / 4 + y / 4) % 2) ? cor : cor.darker(104));
        img.save(base + QStringLiteral("/Texturas/") + QLatin1String(nome) + QStringLiteral(".bmp"));
    }
}


// One external command. The program and its argument list go straight to QProcess::start, so texts
// with spaces, quotes or accents reach the tool as single arguments without any quoting.
struct Job {
    QString program;
    QStringList args;
};

// Runs the audio tools a few at a time; never through a shell.
QString runAll(const std::vector<Job>& jobs, const std::function<void(const QString&)>& progress)
{
    // At most this many processes run at once: the machine's ideal thread count, but never fewer
    // than two, even when that count is 1.
    const int width = std::max(2, QThread::idealThreadCount());
    std::vector<std::unique_ptr<QProcess>> running;
    // next is the first job not yet started and done counts the finished ones. reported starts at
    // the largest size_t so that a count of 0 can still be reported once, and no count is reported
    // twice.
    std::size_t next = 0, done = 0, reported = std::size_t(-1);
    QString failure;
    while (done < jobs.size()) {
        while (running.size() < static_cast<std::size_t>(width) && next < jobs.size()) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->setProperty("job", static_cast<qulonglong>(next));
            p->start(jobs[next].program, jobs[next].args);
            ++next;
            running.push_back(std::move(p));
        }
        for (auto it = running.begin(); it != running.end();) {
            QProcess& p = **it;
            // Polls each running process with a 20 ms wait, and one still running after that stays
            // for the next pass. A finished one, or one already NotRunning, is judged and removed,
            // so a pass costs at most 20 ms per running job.
            if (p.state() != QProcess::NotRunning && !p.waitForFinished(20)) {
                ++it;
                continue;
            }
            // The job index travels as a property because the running list drops finished jobs, so
            // a position in it no longer matches the job's index.
            const Job& j = jobs[p.property("job").toULongLong()];
            // Any crash or non-zero exit records the command line followed by the last 400
            // characters of the merged output. If several jobs fail in the same pass, the message
            // kept is the last one found.
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                failure = j.program + QLatin1Char(' ') + j.args.join(QLatin1Char(' ')) + QStringLiteral(": ")
                          + QString::fromLocal8Bit(p.readAll()).right(400);
            ++done;
            it = running.erase(it);
        }
        // Reports when done lands on a multiple of 20 or reaches the total. With 94 voice jobs (6
        // spots, 4 jingles, 24 hours, 60 minutes) that is 0, 20, 40, 60, 80 and 94, unless a pass
        // jumps past a multiple, say from 19 to 21, which then goes unreported.
        if (progress && done != reported && (done % 20 == 0 || done == jobs.size())) {
            reported = done;
            progress(QStringLiteral("Áudio: %1 de %2").arg(done).arg(jobs.size()));
        }
        // On the first failure the jobs still running are killed, each given up to two seconds to
        // end, and jobs never started are dropped; the caller gets the message and stops there.
        if (!failure.isEmpty()) {
            for (auto& p : running) {
                p->kill();
                p->waitForFinished(2000);
            }
            return failure;
        }
    }
    return {};
}

// Seconds as two-digit minutes and seconds: 75 gives "01:15" and 134 gives "02:14". The width is
// only a minimum, so 6000 seconds gives "100:00"; block durations prefix "00:" to make an hours
// field.
QString mmss(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// One line of a block rundown file: each value at its fixed 1-based column.
QString rundownLine(const QList<std::tuple<int, int, QString>>& fields)
{
    // Starts from 240 spaces and writes each field at its 1-based column, cut or padded to exactly
    // its length, so a long value never pushes into the next column. {13, 11, "PADARIA01"} fills
    // columns 13 to 23 with the code and two spaces; a later field overwrites any overlap with an
    // earlier one.
    QString line(240, QLatin1Char(' '));
    for (const auto& [start, len, value] : fields)
        line.replace(start - 1, len, value.left(len).leftJustified(len, QLatin1Char(' ')));
    // A line whose fields are all blank comes back empty rather than as 240 spaces; any other line
    // keeps its trailing spaces for fixed-width readers.
    return line.trimmed() == QString() ? QString() : line;
}

// Encodes the text as Windows-1252 and writes it through QSaveFile, so the target is replaced only
// when commit succeeds. false means the file could not be opened or committed, and an older file
// of that name then stays as it was.
bool writeCp1252(const QString& path, const QString& text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder enc("windows-1252");
    f.write(enc(text));
    return f.commit();
}

// Words for 0 to 20, indexed by the number; 1 and 2 are the feminine forms, which porExtenso swaps
// for the masculine ones when asked.
const char* const kNumeros[] = {"zero", "uma", "duas", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez",
                                "onze", "doze", "treze", "catorze", "quinze", "dezesseis", "dezessete", "dezoito",
                                "dezenove", "vinte"};

// Spells n in Portuguese for 0 to 59, the range the dezenas table covers. Up to 20 the word comes
// from kNumeros; above 20 the tens word is joined to the unit with " e ". 21 feminine gives "vinte
// e uma", 32 masculine "trinta e dois" and 40 just "quarenta"; hours use the feminine, minutes the
// masculine.
QString porExtenso(int n, bool feminino)
{
    static const char* const dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta"};
    auto unidade = [&](int u) {
        if (!feminino && u == 1)
            return QStringLiteral("um");
        if (!feminino && u == 2)
            return QStringLiteral("dois");
        return QString::fromUtf8(kNumeros[u]);
    };
    if (n <= 20)
        return unidade(n);
    const QString d = QString::fromUtf8(dezenas[n / 10]);
    return n % 10 == 0 ? d : d + QStringLiteral(" e ") + unidade(n % 10);
}

// code is the five-digit file stem under drives/d/Musicas and the device code in every table;
// seconds is both the generated length and the length written to the rows.
struct Song {
    QString code, name, artist, composer, category;
    int seconds;
};
// seconds stays 0 in every spot; the real spot lengths are measured from the generated files into
// spotSeconds.
struct Spot {
    QString code, client, text;
    int seconds;
};

} // namespace

// Uses the options' folder, song count, quick flag, day and progress callback. Every date written
// is relative to o.dia: history lies before it, that day's blocks on it, and editor material one
// and two days after.
QString CriaEstacaoDemo(const OpcoesEstacao& o)
{
    auto say = [&](const QString& s) {
        if (o.progresso)
            o.progresso(s);
    };
    // A user who cannot make the database is told before any audio is made.
    tavro::db::Database::prepareEngine();
    // Prepares the database engine and checks its lock folder before anything else; a non-empty
    // message becomes the result, and the station folder is not touched.
    if (const QString m = tavro::db::lockFolderClosedMessage({}, tavro::db::engineLockFolder()); !m.isEmpty())
        return m;
    QDir root(o.pasta);
    const QString marca = QString::fromLatin1(kMarcaEstacaoDemo);
    // A folder that exists, holds any entry (hidden ones included) and lacks the marker file is
    // refused. An empty folder, a missing one, or one already marked goes on, so a demo station
    // can be made again over itself.
    if (root.exists() && !root.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        && !root.exists(marca))
        return QStringLiteral("A pasta %1 já tem arquivos e não é uma estação de demonstração; nada foi alterado.")
            .arg(o.pasta);
    if (!root.mkpath(QStringLiteral(".")))
        return QStringLiteral("Não foi possível criar a pasta %1").arg(o.pasta);
    // Marked first, so that even a station left half made can be made again.
    if (QFile m(root.filePath(marca)); !m.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível criar a pasta %1").arg(o.pasta);
    // All paths below hang off this absolute base. drives/c and drives/d hold what the rows and
    // lists name as drives C: and D:, such as 'D:' for every song.
    const QString base = root.absolutePath();
    const QString comercial = base + QStringLiteral("/drives/c/Comercial");
    const QString horas = comercial + QStringLiteral("/Horas/Todos");
    const QString musicas = base + QStringLiteral("/drives/d/Musicas");
    for (const QString& d : {comercial, horas, musicas, base + QStringLiteral("/drives/c/Textos"),
                             base + QStringLiteral("/drives/c/Textos Avulsos"), base + QStringLiteral("/Txt"),
                             base + QStringLiteral("/Listas"), base + QStringLiteral("/Texturas"),
                             base + QStringLiteral("/Skins"), base + QStringLiteral("/Pedidos")})
        QDir().mkpath(d);

    // --- catalogue ------------------------------------------------------------------
    static const char* const titles[][4] = {
        {"Manhã de Sol", "Banda Aurora", "J. Prado", "NOVA"},
        {"Coração do Interior", "Dupla Serra Azul", "M. Campos", "NOVA"},
        {"Estrada Velha", "Os Viajantes", "A. Lima", "FLASH BACK"},
        {"Noite de São João", "Trio Fogueira", "L. Gonçalves", "FLASH BACK"},
        {"Maré Cheia", "Célia Mar", "C. Mar", "MIDI BACK"},
        {"Café com Pão", "Grupo Cotidiano", "R. Souza", "NOVA"},
        {"Céu de Abril", "Ana Lúcia", "P. Rocha", "MIDI BACK"},
        {"Rádio Ligado", "Os Ouvintes", "T. Vieira", "NOVA"},
        {"Saudade Boa", "Zé do Violão", "Zé do Violão", "FLASH BACK"},
        {"Ponte Nova", "Banda Aurora", "J. Prado", "NOVA"},
        {"Chuva no Telhado", "Marina Flor", "E. Duarte", "MIDI BACK"},
        {"Último Trem", "Os Viajantes", "A. Lima", "FLASH BACK"},
    };
    // Song i gets code i + 1 padded to five digits and a title from the twelve rows in turn. From
    // the thirteenth song on the name gains a suffix: i = 12 is the first title to end in " 2",
    // and i = 24 gets " 3".
    std::vector<Song> songs;
    for (int i = 0; i < o.musicas; ++i) {
        const auto& t = titles[i % 12];
        // Quick mode makes songs of 4 to 6 seconds. Otherwise the length is 75 + (i·17) mod 60, so
        // song 0 lasts 75 s, song 1 92 s and song 4 83 s, always between 75 and 134.
        const int seconds = o.rapida ? 4 + i % 3 : 75 + (i * 17) % 60;
        songs.push_back({QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QString::fromUtf8(t[0]),
                         QString::fromUtf8(t[1]), QString::fromUtf8(t[2]), QString::fromUtf8(t[3]), seconds});
        if (i >= 12)
            songs.back().name += QStringLiteral(" %1").arg(i / 12 + 1);
    }
    const std::vector<Spot> spots = {
        {QStringLiteral("PADARIA01"), QStringLiteral("Padaria Pão Quente"),
         QStringLiteral("Padaria Pão Quente. Pão francês saindo agora, todo dia, às seis da manhã."), 0},
        {QStringLiteral("FARMACIA01"), QStringLiteral("Farmácia Saúde"),
         QStringLiteral("Farmácia Saúde: plantão vinte e quatro horas, na praça da matriz."), 0},
        {QStringLiteral("LOJA01"), QStringLiteral("Loja do Povo"),
         QStringLiteral("Loja do Povo. Liquidação de verão com descontos de até cinquenta por cento."), 0},
        {QStringLiteral("AUTO01"), QStringLiteral("Auto Peças Brasil"),
         QStringLiteral("Auto Peças Brasil, tudo para o seu carro, com entrega grátis."), 0},
        {QStringLiteral("MERCADO01"), QStringLiteral("Supermercado Economia"),
         QStringLiteral("Supermercado Economia. Ofertas de quarta verde, frutas e verduras fresquinhas."), 0},
        {QStringLiteral("ESCOLA01"), QStringLiteral("Escola Saber"),
         QStringLiteral("Escola Saber. Matrículas abertas para o ano que vem."), 0},
    };
    // Jingles coded as the jingle catalogue codes them: its import numbers the files from 6001 on
    // and "Adicionar Hora Certa" gives the time call the next number.
    const std::vector<std::pair<QString, QString>> jingles = {
        {QStringLiteral("6001"), QStringLiteral("Rádio Tavro, a sua rádio!")},
        {QStringLiteral("6002"), QStringLiteral("Tavro FM, música boa o dia inteiro.")},
        {QStringLiteral("6003"), QStringLiteral("Intervalo comercial.")},
        {QStringLiteral("6004"), QStringLiteral("Voltamos com a programação.")},
    };
    // The time call takes the code after the four jingles, and its rows carry the fixed name 'HORA
    // CERTA' and length 00:04.
    const QString horaCerta = QStringLiteral("6005");

    // --- audio ----------------------------------------------------------------------
    say(QStringLiteral("Gerando o áudio da estação..."));
    // Voice recordings go to this scratch folder; the mixes read them from it, and the folder is
    // removed only after both runs succeed.
    const QString work = base + QStringLiteral("/.gerando");
    QDir().mkpath(work);
    std::vector<Job> voices, mixes;
    const QStringList quiet = {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                               QStringLiteral("-y")};
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const Song& s = songs[i];
        // Each song's base pitch is 196 + 22·(i mod 7) Hz, giving seven tones from 196 to 328 that
        // repeat. In the expression, floor(mod(t,8)/2) steps through 0, 1, 2 and 3 every two
        // seconds, multiplying the pitch by 1, 1.25, 1.5 and 1.75; the two channels differ in
        // their pulse (sin against cos) and their upper tone.
        const int root = 196 + static_cast<int>(i % 7) * 22;
        // A little chord progression with a pulse, four chords of two seconds each.
        // Commas inside a filter argument are escaped for the filter graph.
        const QString expr = QStringLiteral(
            "0.18*sin(2*PI*%1*(1+0.25*floor(mod(t\\,8)/2))*t)*(0.6+0.4*sin(4*PI*t))+0.12*sin(3*PI*%1*t)"
            "|0.18*sin(2*PI*%1*(1+0.25*floor(mod(t\\,8)/2))*t)*(0.6+0.4*cos(4*PI*t))+0.12*sin(2.5*PI*%1*t)")
                                 .arg(root);
        // Renders s.seconds of that stereo expression at 44.1 kHz into the song's code.mp3 at 128
        // kbit/s. It fades in over the first second and out over the last, starting at seconds −
        // 1: a 4-second quick song fades out from 3.
        mixes.push_back({QStringLiteral("ffmpeg"),
                         quiet + QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                             QStringLiteral("aevalsrc=%1:s=44100:d=%2").arg(expr).arg(s.seconds),
                                             QStringLiteral("-af"), QStringLiteral("afade=t=in:d=1,afade=t=out:st=%1:d=1")
                                                                        .arg(std::max(0, s.seconds - 1)),
                                             QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                                             QStringLiteral("128k"), musicas + QLatin1Char('/') + s.code + QStringLiteral(".mp3")}});
    }
    // Queues a speech job that writes the text to a WAV file in the Brazilian Portuguese voice at
    // 165 words per minute.
    auto voice = [&](const QString& text, const QString& wav) {
        voices.push_back({QStringLiteral("espeak-ng"),
                          {QStringLiteral("-v"), QStringLiteral("pt-br"), QStringLiteral("-s"), QStringLiteral("165"),
                           QStringLiteral("-w"), wav, text}});
    };
    // Queues a mix of a voice WAV over a 60-second sine bed at 8% volume. The voice is padded with
    // 0.6 s of silence, and amix ends with that first input, so the result lasts the voice plus
    // 0.6 s whatever the bed's length; the output is stereo at 44.1 kHz and 96 kbit/s.
    auto voiceOverBed = [&](const QString& wav, const QString& mp3, int freq) {
        mixes.push_back({QStringLiteral("ffmpeg"),
                         quiet + QStringList{QStringLiteral("-i"), wav, QStringLiteral("-f"), QStringLiteral("lavfi"),
                                             QStringLiteral("-i"), QStringLiteral("sine=f=%1:d=60").arg(freq),
                                             QStringLiteral("-filter_complex"),
                                             QStringLiteral("[1]volume=0.08[b];[0]apad=pad_dur=0.6[v];[v][b]amix=inputs=2:"
                                                            "duration=first:normalize=0,aresample=44100"),
                                             QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
                                             QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("96k"), mp3}});
    };
    // Spots sit over a 220 Hz bed and jingles over a 440 Hz one; both land in the Comercial folder
    // under their codes.
    for (const Spot& s : spots) {
        voice(s.text, work + QLatin1Char('/') + s.code + QStringLiteral(".wav"));
        voiceOverBed(work + QLatin1Char('/') + s.code + QStringLiteral(".wav"),
                     comercial + QLatin1Char('/') + s.code + QStringLiteral(".mp3"), 220);
    }
    for (const auto& [code, text] : jingles) {
        voice(text, work + QLatin1Char('/') + code + QStringLiteral(".wav"));
        voiceOverBed(work + QLatin1Char('/') + code + QStringLiteral(".wav"),
                     comercial + QLatin1Char('/') + code + QStringLiteral(".mp3"), 440);
    }
    // Time calls: an hour file and a minute file per value, in the default voice folder.
    for (int h = 0; h < 24; ++h)
        voice(h == 0 ? QStringLiteral("Meia-noite") : h == 1 ? QStringLiteral("Uma hora")
                                                              : porExtenso(h, true) + QStringLiteral(" horas"),
              horas + QStringLiteral("/H%1.wav").arg(h, 2, 10, QLatin1Char('0')));
    for (int m = 0; m < 60; ++m)
        voice(m == 0 ? QStringLiteral("em ponto") : m == 1 ? QStringLiteral("e um minuto")
                                                            : QStringLiteral("e ") + porExtenso(m, false) + QStringLiteral(" minutos"),
              horas + QStringLiteral("/M%1.wav").arg(m, 2, 10, QLatin1Char('0')));
    // All voices must finish before any mix starts, because every mix reads a WAV that a voice job
    // writes. A failure in either run returns its message and leaves the scratch folder in place.
    if (QString e = runAll(voices, o.progresso); !e.isEmpty())
        return e;
    if (QString e = runAll(mixes, o.progresso); !e.isEmpty())
        return e;
    QDir(work).removeRecursively();

    // Spot and jingle lengths are those of the generated files (voice + 0.6 s), rounded up.
    auto lengthOf = [](const QString& file) {
        // lengthOf asks the probe tool for the file's duration, waits up to 30 s and rounds up to
        // whole seconds, so 3.2 s becomes 4. With no usable output the empty text converts to 0,
        // and the length is then 0.
        QProcess p;
        p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                            QStringLiteral("format=duration"), QStringLiteral("-of"),
                                            QStringLiteral("default=nw=1:nk=1"), file});
        p.waitForFinished(30000);
        return static_cast<int>(std::ceil(QString::fromLatin1(p.readAll()).trimmed().toDouble()));
    };

    // --- database -------------------------------------------------------------------
    say(QStringLiteral("Criando a base de dados..."));
    const QString dbFile = base + QStringLiteral("/Corveldb.gdb");
    // Deletes any database left by an earlier run in this folder, so createDatabase starts from
    // nothing.
    QFile::remove(dbFile);
    QString error;
    if (!tavro::db::createDatabase(dbFile, &error))
        return error;
    Database db(QStringLiteral("demo"));
    if (!db.open(dbFile, tavro::db::Credentials{}, &error))
        return error;
    // Writes the rows below inside one transaction, committed near the end. A std::exception
    // thrown by any step is caught after the block and its text returned as the result.
    try {
        tavro::db::Transaction t(db);
        db.exec(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME, RAD_DENOMINACAO, RAD_ENDERECO, RAD_CIDADE, RAD_FONEFAX, "
                               "RAD_CGCINSCRICAO, RAD_PATHLOGO) VALUES (:N, :D, :E, :C, :F, :R, :L)"),
                {{"N", QStringLiteral("Rádio Tavro FM")}, {"D", QStringLiteral("FM 104,7")},
                 {"E", QStringLiteral("Rua das Antenas, 100")}, {"C", QStringLiteral("São José do Rio Claro - SP")},
                 {"F", QStringLiteral("(11) 5555-0100")}, {"R", QStringLiteral("12.345.678/0001-90")},
                 {"L", QStringLiteral("C:\\Tavro\\Logo.png")}});
        // Takes the first genre's code from the generator before inserting its row; every
        // generated song carries that code.
        const int genero = db.generatorValue(QStringLiteral("GEN_GENERO"));
        db.exec(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (:C, 'Popular')"), {{"C", genero}});
        // Songs go in before the music list, the play history and the requests, which find a song
        // by its device code through a subquery; MUS_NOMECOMPLETO is "name - artist".
        for (const Song& s : songs)
            db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, MUS_EXTENSAO, "
                                   "MUS_TIPO, MUS_DRIVE, MUS_CATEGORIA, MUS_COMPOSITOR, MUS_NOMECOMPLETO, GEN_CODIGO) "
                                   "VALUES (:D, :N, :I, :T, 'mp3', 'M', 'D:', :C, :CO, :NC, :G)"),
                    {{"D", s.code}, {"N", s.name}, {"I", s.artist}, {"T", mmss(s.seconds)}, {"C", s.category},
                     {"CO", s.composer}, {"NC", s.name + QStringLiteral(" - ") + s.artist}, {"G", genero}});
        // Each jingle row stores its name cut to 45 characters and the length measured from its
        // generated mp3; jingles 6001 to 6004 take generator codes in that order.
        for (const auto& [code, text] : jingles)
            db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, "
                                   "VIN_TIPO) VALUES (GEN_ID(GEN_VINHETAS, 1), :D, :N, :T, 'mp3', 'V')"),
                    {{"D", code}, {"N", text.left(45)}, {"T", mmss(lengthOf(comercial + QLatin1Char('/') + code + QStringLiteral(".mp3")))}});
        db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                               "VALUES (GEN_ID(GEN_VINHETAS, 1), :D, 'HORA CERTA', '00:04', 'MP3', 'V')"),
                {{"D", horaCerta}});
        // Inserts four programmes on each of the seven days, 28 rows, with day numbers 1 to 7
        // stored as text.
        for (int dia = 1; dia <= 7; ++dia)
            for (const auto& [bloco, programa, locutor] :
                 {std::tuple{"01:30", "Corujão da Madrugada", "Rui Barros"},
                  std::tuple{"06:30", "Bom Dia Cidade", "Carlos Alberto"}, std::tuple{"12:30", "Hora do Almoço", "Marta Reis"},
                  std::tuple{"18:30", "Fim de Tarde", "Paulo Sérgio"}})
                db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_CODIGO, LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIRETORIO, LOC_BREAK, "
                                       "LOC_DIASEMANA) VALUES (GEN_ID(GEN_LOCUTORES, 1), :P, :L, 'Todos', :B, :D)"),
                        {{"P", QString::fromUtf8(programa)}, {"L", QString::fromUtf8(locutor)},
                         {"B", QString::fromLatin1(bloco)}, {"D", QString::number(dia)}});
        // The station runs unattended for a week: automatic operation, music between the blocks.
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'A'"));
        // The grids show their background textures (drawn below).
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TEXTURA = 'S'"));
        // Pauses: the network news every day at 19:00 on the line input between two jingles, and
        // a partner station's stream on weekdays at 07:00.
        db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_DIARIO, PAU_DOMINGO, PAU_SEGUNDA, PAU_TERCA, "
                               "PAU_QUARTA, PAU_QUINTA, PAU_SEXTA, PAU_SABADO, PAU_HORA, PAU_DURACAO, PAU_LINHA, PAU_STATUSLINHA, "
                               "PAU_VINHETA, PAU_PLAYINICIO, PAU_PLAYFIM, PAU_ISSTREAMING) VALUES (GEN_ID(GEN_PAUSAS, 1), "
                               "'Jornal da Rede', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', '19:00', 5, 'ENTRADA', 'A', "
                               "(SELECT MIN(VIN_CODIGO) FROM TB_VINHETAS WHERE VIN_NOME <> 'HORA CERTA'), 'S', 'S', 'N')"));
        // The second pause runs Monday to Friday only (PAU_DOMINGO and PAU_SABADO are 'N'). It
        // names no jingle and carries PAU_ISSTREAMING 'S' with a stream address.
        db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_DIARIO, PAU_DOMINGO, PAU_SEGUNDA, PAU_TERCA, "
                               "PAU_QUARTA, PAU_QUINTA, PAU_SEXTA, PAU_SABADO, PAU_HORA, PAU_DURACAO, PAU_LINHA, PAU_STATUSLINHA, "
                               "PAU_PLAYINICIO, PAU_PLAYFIM, PAU_ISSTREAMING, PAU_STREAMING) VALUES (GEN_ID(GEN_PAUSAS, 1), "
                               "'Boletim da parceira', 'S', 'N', 'S', 'S', 'S', 'S', 'S', 'N', '07:00', 2, 'ENTRADA', 'A', "
                               "'N', 'N', 'S', 'http://127.0.0.1:8000/parceira.mp3')"));
        // Satellite cues on COM1 (off until the announcer switches them on), the network on the
        // line input; now playing told to a site on this machine.
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_SATATIVO = 'N', CFG_SATPORT = 'COM1', CFG_LINHA = 'ENTRADA', "
                               "CFG_FECHARLINHA = 'S', CFG_ABRIRLINHA = 'S', CFG_BLOCOPREFERENCIA = 'N', CFG_WEB = 'S', "
                               "CFG_WEBLINK = 'http://127.0.0.1:8080/agora.php?radio=1'"));
        // Automatic operation runs from o.dia at midnight to midnight seven days later, each day
        // from 00:00 to 23:59.
        db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_CODIGO, PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, "
                               "PRA_HORAFINAL, PRA_OPERADOR, PRA_PLAYAREA) VALUES (GEN_ID(GEN_PROGAUTO, 1), :I, :F, "
                               "'00:00', '23:59', 'S', 'S')"),
                {{"I", QDateTime(o.dia, QTime(0, 0))}, {"F", QDateTime(o.dia.addDays(7), QTime(0, 0))}});
        // The settings tab's demo: the announcer may not change the block settings; mixes and
        // fades of the station's own; the cue on the default card with 40 buffers; pauses editable.
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_PERMISSAOBLOCO = 'N', CFG_PERMISSAOPAUSAS = 'S', "
                               "CFG_MIXCOMERCIAIS = 800, CFG_MIXMUSICAS = 4000, CFG_MIXVINHETAS = 700, "
                               "CFG_FADECOMERCIAL = 1000, CFG_FADEMUSICA = 4500, CFG_FADEVINHETA = 600, "
                               "CFG_CUE = -1, CFG_BUFFERS = 40, CFG_PLACADISPEXTERNO = -1"));
        // A year of commemorative dates (every day of a leap year) with the national holidays;
        // today is the station's own day.
        const QHash<QString, QString> feriados = {
            {QStringLiteral("01/01"), QStringLiteral("Confraternização Universal")}, {QStringLiteral("21/04"), QStringLiteral("Tiradentes")},
            {QStringLiteral("01/05"), QStringLiteral("Dia do Trabalho")}, {QStringLiteral("07/09"), QStringLiteral("Independência do Brasil")},
            {QStringLiteral("12/10"), QStringLiteral("Nossa Senhora Aparecida")}, {QStringLiteral("02/11"), QStringLiteral("Finados")},
            {QStringLiteral("15/11"), QStringLiteral("Proclamação da República")},
            {QStringLiteral("20/11"), QStringLiteral("Dia Nacional de Zumbi e da Consciência Negra")},
            {QStringLiteral("25/12"), QStringLiteral("Natal")}};
        // Walks every day of a leap year, 366 rows including 29/02, with the day and month stored
        // as dd/MM. The holidays fill their own days, and o.dia's dd/MM gets the station's day
        // only when it is not a holiday. Every other day passes an empty text through toStorage.
        for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1)) {
            const QString diaMes = d.toString(QStringLiteral("dd/MM"));
            QString texto = feriados.value(diaMes);
            if (diaMes == o.dia.toString(QStringLiteral("dd/MM")) && texto.isEmpty())
                texto = QStringLiteral("Dia da Rádio Tavro");
            db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES (:D, :C)"),
                    {{"D", diaMes}, {"C", tavro::db::toStorage(texto)}});
        }
        // The agenda's contacts.
        for (const auto& [nome, fone, cidade, uf, email] :
             {std::tuple{"Agência Sol Nascente", "(11) 5555-0201", "São Paulo", "SP", "contato@solnascente.com.br"},
              std::tuple{"Ana Beatriz Conceição", "(19) 5555-0202", "Campinas", "SP", "ana.beatriz@example.com"},
              std::tuple{"Bar do João D'Ávila", "(11) 5555-0203", "São José do Rio Claro", "SP", ""},
              std::tuple{"Câmara Municipal", "(11) 5555-0204", "São José do Rio Claro", "SP", "imprensa@camara.example.gov.br"},
              std::tuple{"Escola Estadual Tiradentes", "(11) 5555-0205", "São José do Rio Claro", "SP", ""},
              std::tuple{"Farmácia Popular Ltda", "(11) 5555-0206", "Araçatuba", "SP", "farmacia@example.com"},
              std::tuple{"Gráfica Pão de Açúcar", "(21) 5555-0207", "Rio de Janeiro", "RJ", "grafica@example.com"},
              std::tuple{"Irmãos O'Brien Publicidade", "(41) 5555-0208", "Curitiba", "PR", "obrien@example.com"},
              std::tuple{"José Antônio Magalhães", "(31) 5555-0209", "Belo Horizonte", "MG", ""},
              std::tuple{"Mercado Três Irmãos", "(11) 5555-0210", "São José do Rio Claro", "SP", ""},
              std::tuple{"Prefeitura - Gabinete", "(11) 5555-0211", "São José do Rio Claro", "SP", "gabinete@example.gov.br"},
              std::tuple{"Sérgio Luís Guimarães", "(82) 5555-0212", "Maceió", "AL", "sergio@example.com"}})
            db.exec(QStringLiteral("INSERT INTO TB_AGENDA (AGE_CODIGO, AGE_NOME, AGE_TELEFONE, AGE_CIDADE, AGE_UF, AGE_EMAIL) "
                                   "VALUES (GEN_ID(GEN_AGENDA, 1), :N, :F, :C, :U, :E)"),
                    {{"N", QString::fromUtf8(nome)}, {"F", QString::fromUtf8(fone)}, {"C", QString::fromUtf8(cidade)},
                     {"U", QString::fromUtf8(uf)}, {"E", tavro::db::toStorage(QString::fromUtf8(email))}});

        // The music list: every song, a time call after every fourth.
        double ordem = 1;
        // Songs and time calls share the ordem counter. Songs 1 to 4 get orders 1 to 4, the time
        // call after the fourth (i mod 4 = 3) gets 5, song 5 gets 6, and so on. Each song row
        // links to its catalogue row through its device code.
        for (std::size_t i = 0; i < songs.size(); ++i) {
            const Song& s = songs[i];
            db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, ARE_TIPO, "
                                   "ARE_ORDEM, ARE_DRIVE, ARE_INTERPRETE, ARE_NOMECOMPLETO, ARE_COMPOSITOR, MUS_CODIGO) "
                                   "VALUES (GEN_ID(GEN_AREA, 1), :D, :N, :T, 'mp3', 'M', :O, 'D:', :I, :NC, :C, "
                                   "(SELECT MUS_CODIGO FROM TB_MUSICAS WHERE MUS_DISPOSITIVO = :D2))"),
                    {{"D", s.code}, {"D2", s.code}, {"N", s.name + QStringLiteral(" - ") + s.artist}, {"T", mmss(s.seconds)},
                     {"O", ordem++}, {"I", s.artist}, {"NC", s.name + QStringLiteral(" - ") + s.artist}, {"C", s.composer}});
            if (i % 4 == 3)
                db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, "
                                       "ARE_TIPO, ARE_ORDEM) VALUES (GEN_ID(GEN_AREA, 1), :D, 'HORA CERTA', '00:04', "
                                       "'MP3', 'V', :O)"),
                        {{"D", horaCerta}, {"O", ordem++}});
        }

        // Today's blocks, one at half past every hour, with their rundown files.
        std::vector<int> spotSeconds;
        // Measures each spot's length once here and reuses it for every block, rundown line,
        // airing row and duration below.
        for (const Spot& s : spots)
            spotSeconds.push_back(lengthOf(comercial + QLatin1Char('/') + s.code + QStringLiteral(".mp3")));
        const QDateTime dia(o.dia, QTime(0, 0));
        // Each hour's block at hh:30 takes three spots with indexes (h + 2k) mod 6, so hour 5
        // gives spots 5, 1 and 3.
        for (int h = 0; h < 24; ++h) {
            const QString bloco = QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'));
            QStringList lines;
            int total = 0;
            for (int k = 0; k < 3; ++k) {
                const std::size_t n = static_cast<std::size_t>(h + k * 2) % spots.size();
                const Spot& s = spots[n];
                total += spotSeconds[n];
                lines << rundownLine({{1, 5, bloco}, {13, 11, s.code}, {27, 45, s.client}, {89, 3, QStringLiteral("mp3")},
                                      {132, 1, QStringLiteral("C")}, {136, 8, QString::number(k + 1)},
                                      {144, 10, QStringLiteral("CT%1").arg(1000 + static_cast<int>(n))},
                                      {156, 45, s.client}, {218, 5, mmss(spotSeconds[n])},
                                      {230, 1, QStringLiteral("N")}, {235, 1, QStringLiteral("S")}});
            }
            // A spot with its read-out complement in every sixth block from 03:30.
            if (h % 6 == 3) {
                // In hours 3, 9, 15 and 21, spot 1 runs a fourth time, marked 'R' with the text
                // AVISO01 at column 96, and its length joins the total. The live text of hours 1,
                // 7, 13 and 19 adds nothing to total.
                total += spotSeconds[1];
                lines << rundownLine({{1, 5, bloco}, {13, 11, spots[1].code}, {27, 45, spots[1].client + QStringLiteral(" (rabicho)")},
                                      {89, 3, QStringLiteral("mp3")}, {96, 8, QStringLiteral("AVISO01")},
                                      {132, 1, QStringLiteral("R")}, {136, 8, QStringLiteral("4")},
                                      {144, 10, QStringLiteral("CT2001")}, {156, 45, spots[1].client},
                                      {218, 5, mmss(spotSeconds[1])}, {230, 1, QStringLiteral("N")},
                                      {235, 1, QStringLiteral("N")}});
            }
            // A live text read in every sixth block from 01:30 (the panel's texts; TEXTO19's file is missing).
            if (h % 6 == 1)
                lines << rundownLine({{1, 5, bloco}, {13, 11, QStringLiteral("TEXTO%1").arg(h, 2, 10, QLatin1Char('0'))},
                                      {27, 45, QStringLiteral("Aviso da rádio")}, {132, 1, QStringLiteral("T")},
                                      {136, 8, QStringLiteral("4")}, {144, 10, QStringLiteral("CT2000")},
                                      {156, 45, QStringLiteral("Rádio Tavro FM")}, {218, 5, QStringLiteral("00:30")}});
            // The rundown file is named from the day, month and hour, each two digits, followed by
            // "30": the 07:30 block of day 5 in month 3 is "05030730.txt". Every line ends in
            // CRLF, the last one too.
            const QString file = base + QStringLiteral("/Txt/%1%2%3%4.txt")
                                            .arg(o.dia.day(), 2, 10, QLatin1Char('0'))
                                            .arg(o.dia.month(), 2, 10, QLatin1Char('0'))
                                            .arg(h, 2, 10, QLatin1Char('0'))
                                            .arg(QStringLiteral("30"));
            if (!writeCp1252(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
                return QStringLiteral("Não foi possível gravar %1").arg(file);
            // The block's duration is "00:" + mmss(total): spots of 24, 31 and 28 s make 83 s,
            // stored as "00:01:23".
            db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, :T)"),
                    {{"B", bloco}, {"D", dia}, {"T", QStringLiteral("00:") + mmss(total)}});
        }

        // For the block editor: yesterday's blocks (already programmed), tomorrow's blocks with
        // their rundown files still waiting, and two of tomorrow's blocks holding songs and a
        // jingle placed around where the spots will land.
        const QDateTime ontem(o.dia.addDays(-1), QTime(0, 0));
        const QDateTime amanha(o.dia.addDays(1), QTime(0, 0));
        // Inserts one block item into TB_COMERCIAL. The order value decides its place, so
        // yesterday's song at order 11 falls between spots at 10 and 20.
        auto itemBloco = [&](const QDateTime& data, const QString& bloco, const QString& codigo, const QString& nome,
                             const QString& tempo, const QString& tipo, double ordem, const QString& drive) {
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                                   "COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DATA, COM_DRIVE) VALUES (GEN_ID(GEN_COMERCIAL, 1), "
                                   ":B, :C, :N, :T, 'mp3', :O, :TI, :D, :DR)"),
                    {{"B", bloco}, {"C", codigo}, {"N", nome}, {"T", tempo}, {"O", ordem}, {"TI", tipo}, {"D", data},
                     {"DR", drive}});
        };
        // Yesterday's 08:30, 12:30 and 18:30 blocks hold two spots, (h + k) mod 6, and song h mod
        // count. Their break rows add the song's seconds to the spots'.
        for (int h : {8, 12, 18}) {
            const QString bloco = QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'));
            int total = 0;
            for (int k = 0; k < 2; ++k) {
                const std::size_t n = static_cast<std::size_t>(h + k) % spots.size();
                total += spotSeconds[n];
                itemBloco(ontem, bloco, spots[n].code, spots[n].client, mmss(spotSeconds[n]), QStringLiteral("C"),
                          (k + 1) * 10, QString());
            }
            const Song& s = songs[static_cast<std::size_t>(h) % songs.size()];
            total += s.seconds;
            itemBloco(ontem, bloco, s.code, s.name + QStringLiteral(" - ") + s.artist, mmss(s.seconds), QStringLiteral("M"),
                      11, QStringLiteral("D:"));
            db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, :T)"),
                    {{"B", bloco}, {"D", ontem}, {"T", QStringLiteral("00:") + mmss(total)}});
        }
        // Tomorrow's five blocks get rundown files and break rows, with two spots each at (h + 3k)
        // mod 6, so hour 7 gives spots 1 and 4. The files are named from tomorrow's ddMM followed
        // by the block's hhmm.
        for (int h : {7, 9, 13, 17, 20}) {
            const QString bloco = QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'));
            QStringList lines;
            int total = 0;
            for (int k = 0; k < 2; ++k) {
                const std::size_t n = static_cast<std::size_t>(h + k * 3) % spots.size();
                total += spotSeconds[n];
                lines << rundownLine({{1, 5, bloco}, {13, 11, spots[n].code}, {27, 45, spots[n].client},
                                      {89, 3, QStringLiteral("mp3")}, {132, 1, QStringLiteral("C")},
                                      {136, 8, QString::number(k + 1)}, {156, 45, spots[n].client},
                                      {218, 5, mmss(spotSeconds[n])}});
            }
            const QString file = base + QStringLiteral("/Txt/") + o.dia.addDays(1).toString(QStringLiteral("ddMM"))
                                 + bloco.left(2) + bloco.mid(3, 2) + QStringLiteral(".txt");
            if (!writeCp1252(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
                return QStringLiteral("Não foi possível gravar %1").arg(file);
            // The 09:30 and 17:30 blocks also get block items: a song at order 15 and the first
            // jingle at order 5. The song's seconds are added to total; the jingle's fixed 00:04
            // is not.
            if (h == 9 || h == 17) {
                const Song& s = songs[static_cast<std::size_t>(h) % songs.size()];
                total += s.seconds;
                itemBloco(amanha, bloco, s.code, s.name + QStringLiteral(" - ") + s.artist, mmss(s.seconds),
                          QStringLiteral("M"), 15, QStringLiteral("D:"));
                itemBloco(amanha, bloco, jingles[0].first, jingles[0].second.left(45), QStringLiteral("00:04"),
                          QStringLiteral("V"), 5, QString());
            }
            db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, :T)"),
                    {{"B", bloco}, {"D", amanha}, {"T", QStringLiteral("00:") + mmss(total)}});
        }

        // For the programmed-time dialog: the week before yesterday, three measured blocks a day.
        for (int d = 8; d >= 2; --d)
            for (const auto& [bloco, duracao] : {std::pair{"06:30", "00:04:30"}, std::pair{"12:30", "00:06:15"},
                                                std::pair{"18:30", "00:05:45"}})
                db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, :T)"),
                        {{"B", QString::fromLatin1(bloco)}, {"D", QDateTime(o.dia.addDays(-d), QTime(0, 0))},
                         {"T", QString::fromLatin1(duracao)}});

        // A month of proof of airing and of played songs before today, for the airing tools;
        // yesterday's last block left two spots and a song unaired.
        for (int d = 30; d >= 1; --d) {
            // Covers thirty days back from o.dia, with eight blocks a day at even hours 06 to 20
            // and two spots each, aired at hh:30:00 and hh:30:25. The spot index (h + k + d) mod 6
            // shifts with the day, and contracts are CT followed by 1000 + index.
            const QDateTime passado(o.dia.addDays(-d), QTime(0, 0));
            for (int h = 6; h < 22; h += 2)
                for (int k = 0; k < 2; ++k) {
                    const std::size_t n = static_cast<std::size_t>(h + k + d) % spots.size();
                    db.exec(QStringLiteral("INSERT INTO TB_IRRADIACAO (IRR_CONTRATO, IRR_CLIENTE, IRR_BREAK, IRR_DISPOSITIVO, "
                                           "IRR_NOMEDISPOSITIVO, IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA) "
                                           "VALUES (:C, :CL, :B, :D, :N, :T, 'C', :DT, :H)"),
                            {{"C", QStringLiteral("CT%1").arg(1000 + static_cast<int>(n))}, {"CL", spots[n].client},
                             {"B", QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0'))}, {"D", spots[n].code},
                             {"N", spots[n].client}, {"T", mmss(spotSeconds[n])}, {"DT", passado},
                             {"H", QStringLiteral("%1:30:%2").arg(h, 2, 10, QLatin1Char('0')).arg(k * 25, 2, 10, QLatin1Char('0'))}});
                }
            // Records five plays a day, at hours 7, 10, 13, 16 and 19 and past the hour at 12:40,
            // of song (h + d) mod count.
            for (int h = 7; h < 22; h += 3)
                db.exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) VALUES (:DT, :H, "
                                       "(SELECT MUS_CODIGO FROM TB_MUSICAS WHERE MUS_DISPOSITIVO = :M))"),
                        {{"DT", passado}, {"H", QStringLiteral("%1:12:40").arg(h, 2, 10, QLatin1Char('0'))},
                         {"M", songs[static_cast<std::size_t>(h + d) % songs.size()].code}});
        }
        // Yesterday's 23:30 block stays unaired: spot 0 at order 1, song 1 at order 2 and spot 3
        // at order 4, each 00:30. The song row has no contract or client name; this needs at least
        // two songs.
        for (const auto& [n, tipo] : {std::pair{std::size_t(0), "C"}, std::pair{std::size_t(3), "C"}, std::pair{std::size_t(1), "M"}}) {
            const bool musica = QLatin1String(tipo) == u"M";
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, COM_EXTENSAO, "
                                   "COM_ORDEM, COM_TIPO, COM_DATA, COM_CONTRATO, COM_NOMECLIENTE) "
                                   "VALUES (GEN_ID(GEN_COMERCIAL, 1), '23:30', :D, :CL, '00:30', 'mp3', :O, :TP, :DT, :C, :NC)"),
                    {{"D", musica ? songs[n].code : spots[n].code}, {"CL", musica ? songs[n].name : spots[n].client},
                     {"O", static_cast<double>(n + 1)}, {"TP", QString::fromLatin1(tipo)}, {"DT", ontem},
                     {"C", musica ? QString() : QStringLiteral("CT%1").arg(1000 + static_cast<int>(n))},
                     {"NC", musica ? QString() : spots[n].client}});
        }
        // The music catalogue's extras: more genres, a song whose audio is missing, a month of plays.
        for (const char* nome : {"SERTANEJO", "ROCK", "MPB"})
            db.exec(QStringLiteral("INSERT INTO TB_GENERO (GEN_CODIGO, GEN_NOME) VALUES (GEN_ID(GEN_GENERO, 1), :N)"),
                    {{"N", QString::fromUtf8(nome)}});
        // A catalogue row with code 00900 for which no audio file is made.
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_EXTENSAO, MUS_TIPO, MUS_DRIVE, "
                               "MUS_CATEGORIA, MUS_NOMECOMPLETO, GEN_CODIGO) VALUES ('00900', 'Canção Perdida', 'Sem Áudio', 'mp3', "
                               "'M', 'D:', 'NOVA', 'Canção Perdida - Sem Áudio', :G)"),
                {{"G", genero}});
        // Twenty-three more plays at 10:05, one a day from 8 to 30 days back.
        for (int d = 8; d <= 30; ++d)
            db.exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) VALUES (:DT, '10:05:00', "
                                   "(SELECT MUS_CODIGO FROM TB_MUSICAS WHERE MUS_DISPOSITIVO = :M))"),
                    {{"DT", QDateTime(o.dia.addDays(-d), QTime(10, 5))}, {"M", songs[static_cast<std::size_t>(d) % songs.size()].code}});
        // Listener requests of today: a catalogue song with a recorded dedication (Pedidos\1.mp3,
        // made below), a title not in the catalogue (song 0), a plain one; and one of yesterday,
        // never listed. The player opens their window.
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_NOMECOMPLETO) "
                               "VALUES (0, '00000', 'Não cadastrada', 'Não cadastrada')"));
        db.exec(QStringLiteral("INSERT INTO TB_OUVINTES (OUV_CODIGO, OUV_NOME, OUV_CIDADE, OUV_ESTADO, OUV_BAIRRO, OUV_FONE) "
                               "VALUES (1, 'Maria Aparecida', 'São José do Rio Claro', 'SP', 'Centro', '(11) 5555-0301')"));
        db.exec(QStringLiteral("INSERT INTO TB_OUVINTES (OUV_CODIGO, OUV_NOME, OUV_CIDADE, OUV_ESTADO, OUV_BAIRRO, OUV_FONE) "
                               "VALUES (2, 'João D''Ávila', 'Araçatuba', 'SP', 'Vila Nova', '(18) 5555-0302')"));
        const struct {
            int codigo, ouvinte;
            const char* musica; // the song's code, or the title asked for (song 0)
            bool catalogo;
            const char* oferece;
            int dias;
        } pedidos[] = {
            {1, 1, nullptr, true, "Para minha mãe, com todo o carinho.", 0},
            {2, 2, "Trem das Onze (ao vivo)", false, "Para a turma do bairro.", 0},
            {3, 2, nullptr, true, "Um abraço para todos os ouvintes!", 0},
            {4, 1, nullptr, true, "Pedido de ontem.", 1},
        };
        // A catalogue request takes song codigo mod count. The title-only request binds an empty
        // device code, finds no song, and COALESCE falls back to 0, the 'Não cadastrada' row
        // inserted with code 0 above. Request times are 08:15 plus codigo minutes, so request 4
        // lands yesterday at 08:19.
        for (const auto& p : pedidos)
            db.exec(QStringLiteral("INSERT INTO TB_PEDIDOS (PED_CODIGO, PED_TOCOU, PED_MUSICA, PED_DATA, OUV_CODIGO, MUS_CODIGO, "
                                   "PED_OFERECE, PED_TPOFERECE) VALUES (:C, 'N', :T, :D, :O, "
                                   "COALESCE((SELECT MUS_CODIGO FROM TB_MUSICAS WHERE MUS_DISPOSITIVO = :M), 0), :F, 'E')"),
                    {{"C", p.codigo}, {"T", p.catalogo ? QVariant() : QVariant(QString::fromUtf8(p.musica))},
                     {"D", QDateTime(o.dia.addDays(-p.dias), QTime(8, 15 + p.codigo))}, {"O", p.ouvinte},
                     {"M", p.catalogo ? songs[static_cast<std::size_t>(p.codigo) % songs.size()].code : QString()},
                     {"F", QString::fromUtf8(p.oferece)}});
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_OUVINTE = 'S', CFG_PERMISSAOADDMATERIAL = 'S'"));
        // What the player's lists paint in their own way: a performer with an apostrophe in the
        // second genre (its own row, whatever the number of songs asked for), and at the end of the
        // music list a file from outside the catalogues ("E"). No stop row: the station runs
        // unattended, and a stop row would stop the music until the next block.
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, MUS_EXTENSAO, MUS_TIPO, "
                               "MUS_DRIVE, MUS_CATEGORIA, MUS_NOMECOMPLETO, GEN_CODIGO) VALUES ('00901', 'Flor do Cerrado', "
                               "'Sandra D''Ávila', :T, 'mp3', 'M', 'D:', 'NOVA', 'Flor do Cerrado - Sandra D''Ávila', "
                               "(SELECT GEN_CODIGO FROM TB_GENERO WHERE GEN_NOME = 'MPB'))"),
                {{"T", mmss(songs.front().seconds)}});
        // The external file goes last in the music list, with an order one above the largest
        // there. Its full name is the Windows path of the copy made later.
        db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_TEMPO, ARE_TIPO, ARE_ORDEM, ARE_NOMECOMPLETO) "
                               "VALUES (GEN_ID(GEN_AREA, 1), 'Entrevista com o prefeito', :T, 'E', "
                               "(SELECT MAX(ARE_ORDEM) + 1 FROM TB_AREA), 'C:\\Arquivos\\Entrevista.mp3')"),
                {{"T", mmss(songs.front().seconds)}});
        // Commits every row above; the profile and cart rows below are written after the commit,
        // still inside the try.
        t.commit();
        // A jingle profile: the first jingles of the catalogue, in the table and in a ".vin" file.
        QList<tavro::shared::VinhetaPerfil> perfil;
        // The three lowest jingle codes belong to the first three rows inserted, 6001 to 6003,
        // since each row took the next generator value. Each selected row becomes one profile
        // entry, its columns taken in order.
        QSqlQuery q = db.exec(QStringLiteral("SELECT FIRST 3 VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO "
                                             "FROM TB_VINHETAS ORDER BY VIN_CODIGO"));
        while (q.next())
            perfil.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString()});
        tavro::shared::substituiPerfil(db, perfil);
        QDir().mkpath(base + QStringLiteral("/drives/c/Tavro/Perfil"));
        tavro::shared::gravaArquivoVin(base + QStringLiteral("/drives/c/Tavro/Perfil/Manha.vin"), perfil);
        // The cart wall: a morning profile of 100-pixel buttons (jingles with keys, the time call,
        // an external effect, a loop, icons of the library) and an afternoon one of 140.
        db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES "
                               "(GEN_ID(GEN_PERFILBOTOES, 1), 'MANHÃ', 100, 0)"));
        db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES "
                               "(GEN_ID(GEN_PERFILBOTOES, 1), 'TARDE', 140, 0)"));
        const QString icones = tavro::skin::iconLibraryPath(base);
        struct BotaoDemo {
            const char* perfil;
            const char* descricao;
            QString vinheta;     // VIN_DISPOSITIVO; empty: the external effect
            const char* atalho;
            int icone;           // -1: none
            const char* loop;
        };
        const BotaoDemo botoes[] = {
            {"MANHÃ", "Rádio Tavro", jingles[0].first, "Ctrl+1", 163, "N"},
            {"MANHÃ", "Tavro FM", jingles[1].first, "Ctrl+2", 12, "N"},
            {"MANHÃ", "Hora Certa", horaCerta, "Ctrl+3", 40, "N"},
            {"MANHÃ", "Aplausos", {}, "Alt+A", -1, "N"},
            {"MANHÃ", "Fundo em Loop", jingles[3].first, "F13", 77, "S"},
            {"TARDE", "Intervalo", jingles[2].first, "Ctrl+1", 163, "N"},
            {"TARDE", "Voltamos", jingles[3].first, nullptr, -1, "N"},
        };
        // Each button finds its profile by description and its jingle by device code. "Aplausos"
        // has no jingle: its type becomes 'E' and its file the effects path, and the jingle
        // subquery on an empty code finds nothing and stores null. A button without an icon stores
        // an empty library path and a null index.
        for (const BotaoDemo& b : botoes)
            db.exec(QStringLiteral("INSERT INTO TB_BOTONEIRA (BT_CODIGO, PBO_CODIGO, BT_DESCRICAO, BT_TIPO, VIN_CODIGO, BT_ARQUIVO, "
                                   "BT_LOOP, BT_ATALHO, BT_ARQUIVOICONE, BT_INDEXICONE, USU_CODIGO) VALUES (GEN_ID(GEN_BOTONEIRA, 1), "
                                   "(SELECT PBO_CODIGO FROM TB_PERFILBOTOES WHERE PBO_DESCRICAO = :P), :D, :T, "
                                   "(SELECT VIN_CODIGO FROM TB_VINHETAS WHERE VIN_DISPOSITIVO = :V), :A, :L, :K, :I, :X, 0)"),
                    {{"P", QString::fromUtf8(b.perfil)}, {"D", QString::fromUtf8(b.descricao)},
                     {"T", !b.vinheta.isEmpty() ? QStringLiteral("V") : QStringLiteral("E")},
                     {"V", b.vinheta},
                     {"A", !b.vinheta.isEmpty() ? QString() : QStringLiteral("C:\\Corvel\\Efeitos\\Aplausos.mp3")},
                     {"L", QString::fromLatin1(b.loop)}, {"K", b.atalho ? QString::fromLatin1(b.atalho) : QString()},
                     {"I", b.icone >= 0 ? icones : QString()}, {"X", b.icone >= 0 ? QVariant(b.icone) : QVariant()}});
        // The external effect: a jingle's sound under the effects folder.
        QDir().mkpath(base + QStringLiteral("/drives/c/Corvel/Efeitos"));
        // Gives the external button's path a real file: jingle 6003's sound, copied under the
        // effects folder.
        QFile::copy(comercial + QLatin1Char('/') + jingles[2].first + QStringLiteral(".mp3"), base + QStringLiteral("/drives/c/Corvel/Efeitos/Aplausos.mp3"));

        // The last songs played (F6), and a block of the day after tomorrow whose spots have no
        // durations yet, for the duration calculators (today's blocks stay as they are).
        for (std::size_t i = 0; i < 3 && i < songs.size(); ++i)
            db.exec(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_MUSICA, TOC_INTERPRETE) VALUES (:M, :I)"),
                    {{"M", songs[i].name}, {"I", songs[i].artist}});
        // Two days ahead, a 16:45 block with no duration holds three spot items with empty times
        // at orders 1 to 3.
        const QDateTime hojeCalculo(o.dia.addDays(2), QTime(0, 0));
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('16:45', :D)"), {{"D", hojeCalculo}});
        for (std::size_t k = 0; k < 3 && k < spots.size(); ++k)
            itemBloco(hojeCalculo, QStringLiteral("16:45"), spots[k].code, spots[k].client, QString(), QStringLiteral("C"),
                      double(k + 1), QString());
    } catch (const std::exception& e) {
        // The exception's text becomes the result.
        return QString::fromStdString(e.what());
    }
    // Closes the database before the file work below, none of which uses it.
    db.close();
    // The files of the rows above: the apostrophe performer's song and the external file (copies
    // of the first song); a daily spot whose file was last renewed the day before.
    QDir().mkpath(base + QStringLiteral("/drives/c/Arquivos"));
    // Song 00901 and the outside-catalogue interview are copies of the first song's mp3, which
    // matches the length their rows were given.
    const QString primeira = musicas + QLatin1Char('/') + songs.front().code + QStringLiteral(".mp3");
    QFile::copy(primeira, musicas + QStringLiteral("/00901.mp3"));
    QFile::copy(primeira, base + QStringLiteral("/drives/c/Arquivos/Entrevista.mp3"));
    // Gives the last spot's file yesterday at 18:00 as its modification time; the file is opened
    // for writing so that setFileTime can be applied.
    if (QFile velho(comercial + QLatin1Char('/') + spots.back().code + QStringLiteral(".mp3")); velho.open(QIODevice::ReadWrite))
        velho.setFileTime(QDateTime(o.dia.addDays(-1), QTime(18, 0)), QFileDevice::FileModificationTime);
    // The cart buttons' icon library.
    tavro::skin::iconLibraryPath(base);
    criaIconesETexturas(base);

    // The station's logo for the report headers.
    QDir().mkpath(base + QStringLiteral("/drives/c/Tavro"));
    // A single 160 by 100 navy frame becomes the logo; the tool's exit code is not checked.
    QProcess::execute(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                                 QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                 QStringLiteral("color=c=navy:s=160x100"), QStringLiteral("-frames:v"), QStringLiteral("1"),
                                                 base + QStringLiteral("/drives/c/Tavro/Logo.png")});

    // The recorded dedication of the first listener request.
    QProcess::execute(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                                 QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                 QStringLiteral("sine=frequency=660:duration=4"), QStringLiteral("-b:a"),
                                                 QStringLiteral("64k"), base + QStringLiteral("/Pedidos/1.mp3")});

    // New songs waiting for the catalogue's batch import, named "Intérprete - Música".
    QDir().mkpath(base + QStringLiteral("/drives/c/Novas"));
    // Makes up to three copies named "artist - Nova name.mp3" in drives/c/Novas, the "Intérprete -
    // Música" shape the batch import reads.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, songs.size()); ++i)
        QFile::copy(musicas + QLatin1Char('/') + songs[i].code + QStringLiteral(".mp3"),
                    base + QStringLiteral("/drives/c/Novas/") + songs[i].artist + QStringLiteral(" - Nova ") + songs[i].name
                        + QStringLiteral(".mp3"));

    // The live text read in the morning block, and a loose text.
    writeCp1252(base + QStringLiteral("/drives/c/Textos/AVISO01.CVL"),
                QStringLiteral("Atenção, ouvinte: a campanha do agasalho vai até sexta-feira.\r\n"
                               "Doações na praça da matriz, das oito às dezoito horas.\r\n"));
    writeCp1252(base + QStringLiteral("/drives/c/Textos Avulsos/Recado.cvl"),
                QStringLiteral("Um abraço para todos os ouvintes da Rádio Tavro FM!\r\n"));
    // The live-text programs: the texts of the blocks above, a second loose text, and the shares
    // laid out inside the station folder (the map refuses links leaving their root): "\\LOCALHOST\C"
    // is drive C:, whose Tavro\Txt is the station's Txt; the announcers' computer ESTUDIO2.
    for (const char* codigo : {"TEXTO01", "TEXTO07", "TEXTO13"})
        writeCp1252(base + QStringLiteral("/drives/c/Textos/") + QLatin1String(codigo) + QStringLiteral(".CVL"),
                    QStringLiteral("Você ouve a Rádio Tavro FM, a rádio da cidade.\r\n"
                                   "Participe: ligue (11) 5555-0100 – de segunda a sábado.\r\n"));
    writeCp1252(base + QStringLiteral("/drives/c/Textos Avulsos/Aviso.cvl"),
                QStringLiteral("Atenção: a feira de artesanato foi adiada para o próximo domingo.\r\n"));
    QDir().mkpath(base + QStringLiteral("/drives/c/Tavro"));
    QDir().mkpath(base + QStringLiteral("/LOCALHOST"));
    // Relative links keep the layout inside the folder. LOCALHOST/C points to drives/c, and the
    // Txt link three levels down climbs back up to the base and into its Txt.
    QFile::link(QStringLiteral("../drives/c"), base + QStringLiteral("/LOCALHOST/C"));
    QFile::link(QStringLiteral("../../../Txt"), base + QStringLiteral("/drives/c/Tavro/Txt"));
    QDir().mkpath(base + QStringLiteral("/ESTUDIO2/C/Textos"));
    // Opens the ini file for reading and writing, creating it if missing. It appends the section
    // only when the file does not already hold the section's first line, the text before the first
    // "\r". Reading everything first leaves the position at the end, so the write appends, and a
    // second run adds nothing.
    auto acrescentaSecao = [&base](const QString& nome, const QByteArray& secao) {
        QFile f(base + QLatin1Char('/') + nome);
        if (f.open(QIODevice::ReadWrite) && !f.readAll().contains(secao.left(secao.indexOf('\r'))))
            f.write(secao);
    };
    acrescentaSecao(QStringLiteral("drives.ini"), "[Shares]\r\nRoot=.\r\n");
    acrescentaSecao(QStringLiteral("Tavro.ini"), "[TextosAoVivo]\r\nComputadorLocutores=ESTUDIO2\r\n");
    acrescentaSecao(QStringLiteral("Tavro.ini"), "[Portas]\r\nCOM1=/dev/ttyS0\r\n");

    // The database named from the station folder, not by where it lies now: a copy or a move of
    // the folder opens its own database, never the one it was copied from.
    const QString nomeBanco = QFileInfo(dbFile).fileName() + QStringLiteral("\r\n");
    // Base.ini holds only the database's file name, with no folder, and QSaveFile replaces it only
    // when commit succeeds.
    QSaveFile ini(base + QStringLiteral("/Base.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível gravar Base.ini");
    ini.write(nomeBanco.toLocal8Bit());
    if (!ini.commit())
        return QStringLiteral("Não foi possível gravar Base.ini");
    // The agenda reads its database from c:\Corvel\Base.ini (the same name, taken from the
    // agenda's program folder, the station's); the administrative system's station record waits
    // in txt\Empresa.txt for ImportaEmissora.
    QDir().mkpath(base + QStringLiteral("/drives/c/Corvel"));
    // Writes a second copy of the same name under drives/c, for the agenda.
    writeCp1252(base + QStringLiteral("/drives/c/Corvel/Base.ini"), nomeBanco);
    {
        QString linha;
        for (const QString& campo : {QStringLiteral("Rádio Tavro FM"), QStringLiteral("Tavro Comunicações Ltda"),
                                     QStringLiteral("Rua das Antenas, 100"), QStringLiteral("São José do Rio Claro - SP"),
                                     QStringLiteral("(11) 5555-0100"), QStringLiteral("12.345.678/0001-90"),
                                     QStringLiteral("C:\\Tavro\\Logo.png")})
            linha += campo.leftJustified(47, QLatin1Char(' '));
        // Seven fields, each padded to 47 columns, make 329 characters. The line is cut to 327,
        // which drops two of the last field's padding spaces.
        writeCp1252(base + QStringLiteral("/Txt/Empresa.txt"), linha.left(327) + QStringLiteral("\r\n"));
    }
    // The traffic system's unscheduled materials (spots, a spot with its read-out complement, a
    // live text) and today's music programme, both waiting in Txt for the player.
    {
        QStringList linhas;
        // Writes one line per spot, cut at column 204, the last field's column; only spot 0 has
        // 'S' there. Spot 1 then comes again with its read-out text AVISO01, followed by AVISO01
        // itself as a live text.
        for (std::size_t n = 0; n < spots.size(); ++n)
            linhas << rundownLine({{2, 11, spots[n].code}, {16, 45, spots[n].client}, {78, 3, QStringLiteral("mp3")},
                                   {109, 1, QStringLiteral("C")}, {113, 10, QStringLiteral("CT%1").arg(1000 + static_cast<int>(n))},
                                   {125, 45, spots[n].client}, {187, 5, QStringLiteral("00:30")},
                                   {199, 1, QStringLiteral("N")}, {204, 1, n == 0 ? QStringLiteral("S") : QStringLiteral("N")}})
                          .left(204);
        linhas << rundownLine({{2, 11, spots[1].code}, {16, 45, spots[1].client + QStringLiteral(" (com rabicho)")},
                               {78, 3, QStringLiteral("mp3")}, {85, 8, QStringLiteral("AVISO01")}, {109, 1, QStringLiteral("R")},
                               {113, 10, QStringLiteral("CT2001")}, {125, 45, spots[1].client}, {187, 5, QStringLiteral("00:45")},
                               {199, 1, QStringLiteral("N")}, {204, 1, QStringLiteral("N")}})
                      .left(204);
        linhas << rundownLine({{2, 11, QStringLiteral("AVISO01")}, {16, 45, QStringLiteral("Campanha do Agasalho")},
                               {109, 1, QStringLiteral("T")}, {113, 10, QStringLiteral("CT2002")},
                               {125, 45, QStringLiteral("Prefeitura Municipal")}, {187, 5, QStringLiteral("00:20")},
                               {199, 1, QStringLiteral("N")}, {204, 1, QStringLiteral("S")}})
                      .left(204);
        writeCp1252(base + QStringLiteral("/Txt/Materiais.txt"), linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        linhas.clear();
        // Lists up to twelve songs, the first at 06:30 and each next one an hour later. Names and
        // artists are cut to 40 characters, and each line is cut to 165, where the 15-column
        // category ends.
        for (std::size_t i = 0; i < songs.size() && i < 12; ++i) {
            const Song& s = songs[i];
            linhas << rundownLine({{13, 5, QStringLiteral("%1:30").arg(6 + static_cast<int>(i), 2, 10, QLatin1Char('0'))},
                                   {23, 40, s.name}, {65, 40, s.artist}, {107, 10, QStringLiteral("CD%1").arg(100 + i)},
                                   {119, 5, QString::number(i + 1)}, {127, 8, QStringLiteral("ESTANTE")},
                                   {136, 6, QString::number(200 + i)}, {151, 15, s.category}})
                          .left(165);
        }
        writeCp1252(base + QStringLiteral("/Txt/") + musicProgrammeFileName(o.dia),
                    linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    // The player's own skins, "Noite" in use.
    for (const QFileInfo& skin : QDir(QStringLiteral(":/skins")).entryInfoList(QDir::Files)) {
        const QString destino = base + QStringLiteral("/Skins/") + skin.fileName();
        // QFile::copy does not overwrite, so an older skin of that name is removed first; a failed
        // copy stops everything with a message.
        QFile::remove(destino);
        if (!QFile::copy(skin.filePath(), destino))
            return QStringLiteral("Não foi possível gravar %1").arg(destino);
        // Sets owner read and write plus group and others read on the copied skin, whose source
        // lies in the resources.
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    writeCp1252(base + QStringLiteral("/Skin.ini"), QStringLiteral("[Skin]\r\nSkin=Noite\r\n"));
    // The standalone player's play list: the songs, as Windows paths through drive D:.
    {
        QStringList linhas;
        for (const Song& s : songs)
            linhas << QStringLiteral("D:\\Musicas\\") + s.code + QStringLiteral(".mp3");
        // Writes each song as D:\Musicas\code.mp3, one per CRLF-separated line, in Windows-1252.
        writeCp1252(base + QStringLiteral("/Listas/Demo.m3u"), linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    // For the block editor: a song list to put into a block, and the play list of tomorrow's
    // 13:30 block, which the player loads when it reaches that block.
    {
        QList<ItemPms> pms;
        QList<ItemPla> pla;
        // Puts the first four songs both into the song list and into the block's play list, at
        // positions 1 to 4. The song list also gets the time call, with no drive, artist or
        // composer.
        for (std::size_t i = 0; i < 4 && i < songs.size(); ++i) {
            const Song& s = songs[i];
            pms << ItemPms{s.code, s.name, mmss(s.seconds), QStringLiteral("mp3"), QStringLiteral("M"), QStringLiteral("D:"),
                           s.artist, s.composer, QStringLiteral("0")};
            pla << ItemPla{s.code, QStringLiteral("D:"), QStringLiteral("mp3"), s.artist, s.name, {},
                           QString::number(i + 1), mmss(s.seconds), QStringLiteral("M"), s.composer, QStringLiteral("0")};
        }
        pms << ItemPms{horaCerta, QStringLiteral("HORA CERTA"), QStringLiteral("00:04"), QStringLiteral("MP3"),
                       QStringLiteral("V"), {}, {}, {}, QStringLiteral("0")};
        QDir().mkpath(base + QStringLiteral("/PMusical"));
        QFile fpms(base + QStringLiteral("/PMusical/Manha.pms"));
        if (fpms.open(QIODevice::WriteOnly))
            fpms.write(GravaPms(pms));
        // The play list's name comes from autoPlayListName for tomorrow at 13:30, the block it
        // belongs to.
        QFile fpla(base + QStringLiteral("/Listas/") + autoPlayListName(QDateTime(o.dia.addDays(1), QTime(13, 30))));
        if (fpla.open(QIODevice::WriteOnly))
            fpla.write(GravaPla(pla));
    }
    // The file information viewer's songs: the first tagged with the station's own frames, the
    // second with an ID3v1 tag only. Files outside the catalogues in C:\Musicas and at the root
    // of C:, for the external-file browser, and a list saved in Listas for "Abrir Lista".
    if (songs.size() >= 2) {
        // Needs at least two songs. Reads the first song's tag, then sets its title, artist,
        // composer and the station frames for rhythm, intro, mix and chorus marks, and writes the
        // tag back.
        TID3v2 tag;
        const QString primeira = musicas + QLatin1Char('/') + songs[0].code + QStringLiteral(".mp3");
        tag.LeTag(primeira);
        tag.SetTitle(songs[0].name);
        tag.SetArtist(songs[0].artist);
        tag.SetComposer(songs[0].composer);
        tag.SetRitmo(QStringLiteral("Médio"));
        tag.SetIntro(QStringLiteral("00:02"));
        tag.SetMixInicio(QStringLiteral("00:01"));
        tag.SetMixFim(QStringLiteral("00:03"));
        tag.SetRefraoInicio(QStringLiteral("00:01"));
        tag.SetRefraoFim(QStringLiteral("00:02"));
        tag.GravaTag(primeira);
        // The encoder's own ID3v2 tag goes first, so that only the ID3v1 one is left.
        TID3v2().RemoveTag(musicas + QLatin1Char('/') + songs[1].code + QStringLiteral(".mp3"));
        // With its ID3v2 tag removed just above, the second song gets an ID3v1 tag holding title,
        // artist and year, and carries that tag alone.
        tavro::media::Id3v1Tag v1;
        v1.title = songs[1].name;
        v1.artist = songs[1].artist;
        v1.year = QStringLiteral("2009");
        tavro::media::id3v1::write(musicas + QLatin1Char('/') + songs[1].code + QStringLiteral(".mp3"), v1);
        const QString c = base + QStringLiteral("/drives/c");
        QDir().mkpath(c + QStringLiteral("/Musicas"));
        QFile::copy(musicas + QLatin1Char('/') + songs[0].code + QStringLiteral(".mp3"),
                    c + QStringLiteral("/Musicas/Entrevista do Prefeito.mp3"));
        QFile::copy(musicas + QLatin1Char('/') + songs[1].code + QStringLiteral(".mp3"),
                    c + QStringLiteral("/Musicas/Especial de Natal.MP3"));
        QFile::copy(comercial + QLatin1Char('/') + jingles[0].first + QStringLiteral(".mp3"), c + QStringLiteral("/Vinheta Natal.mp3"));
        QList<ItemPla> lista;
        for (std::size_t i = 0; i < songs.size() && i < 3; ++i)
            lista << ItemPla{songs[i].code, QStringLiteral("D:"), QStringLiteral("mp3"), songs[i].artist, songs[i].name, {},
                             QString::number(i + 1), mmss(songs[i].seconds), QStringLiteral("M"), songs[i].composer,
                             QStringLiteral("0")};
        // The saved list ends with an outside file: type 'E', code 00000 and the Windows path of
        // the copy made above, at position 4 after the three songs.
        lista << ItemPla{QStringLiteral("00000"), {}, {}, {}, QStringLiteral("Entrevista do Prefeito"),
                         QStringLiteral("C:\\Musicas\\Entrevista do Prefeito.mp3"), QStringLiteral("4"), {},
                         QStringLiteral("E"), {}, QStringLiteral("0")};
        QFile f(base + QStringLiteral("/Listas/Sabado.pla"));
        if (f.open(QIODevice::WriteOnly))
            f.write(GravaPla(lista));
    }
    say(QStringLiteral("Estação pronta em %1").arg(base));
    // An empty string tells the caller the station is complete.
    return {};
}
