// Proof of airing from the whole player, as the announcer makes it: the demo station of today in
// manual operation, its 12:30 block of three 30-second spots started with the space bar typed
// on the player's window (xdotool) a little before the block's time, played out to its end. Every
// spot that aired has exactly one row in TB_IRRADIACAO. Several stations run at once, each player
// on its own virtual display, so that the moments of the key, of the opens and of the hand-overs
// fall differently against each player's follower ticks (each hand-over opens a 30-second MP3
// while the spot before it plays on: the open that once let a spot be logged twice).
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "platform/db/Bootstrap.h"
#include "platform/text/Cp1252.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

using tavro::test::ProgramRun;
using tavro::test::VirtualDisplay;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");
constexpr int kEstacoes = 4;
// The player's clock at its start, and the moment the announcer presses the space bar
// (seconds after 12:29:25; a quarter of a second later on each station).
const QTime kInicio(12, 29, 25);
constexpr int kEspacoMs = 12000;
constexpr int kPassoMs = 250;

void executa(const QString& pasta, const QString& sql)
{
    tavro::db::Database db(QStringLiteral("ajuste"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), pasta);
    ASSERT_TRUE(r.connected) << r.detail.toStdString();
    db.exec(sql);
}

// A program run on the display, its output as text (empty when it failed).
// What xdotool prints on `display`, trimmed; `ok` says whether it succeeded.
QString x(const QString& display, const QStringList& args, bool* ok = nullptr)
{
    QByteArray saida;
    const bool feito = tavro::test::xdotool(args, display, 10000, &saida);
    if (ok)
        *ok = feito;
    return QString::fromLocal8Bit(saida).trimmed();
}

// The spots of today's 12:30 rundown file (code and extension), in the file's order.
QList<std::pair<QString, QString>> spotsDoRoteiro(const QString& pasta)
{
    const QString arquivo = pasta + QStringLiteral("/Txt/") + QDate::currentDate().toString(QStringLiteral("ddMM"))
                            + QStringLiteral("1230.txt");
    QList<std::pair<QString, QString>> spots;
    for (const QString& l : tavro::text::readCp1252Lines(arquivo).value_or(QStringList())) {
        if (l.trimmed().isEmpty())
            break;
        if (l.mid(131, 1) == u"C")
            spots.append({l.mid(12, 11).trimmed(), l.mid(88, 3).trimmed()});
    }
    return spots;
}

// A 30-second spot: a steady tone, encoded as the station's spots are.
bool spot30(const QString& caminho)
{
    QFile::remove(caminho);
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("sine=f=330:sample_rate=44100:d=30"), QStringLiteral("-ac"), QStringLiteral("2"),
             QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("96k"), caminho});
    return p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists(caminho);
}

// What another program of the station reads, through a connection of its own: today's rows of
// one block in the broadcast log (code and time), and the block's rows still waiting.
struct Leitura {
    QList<std::pair<QString, QString>> irradiados;
    int pendentes = -1;
};

Leitura le(const QString& pasta, const QString& conexao)
{
    Leitura l;
    tavro::db::Database db(conexao);
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), pasta);
    if (!r.connected)
        return l;
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_DISPOSITIVO, IRR_HORA FROM TB_IRRADIACAO WHERE IRR_DATA = :D AND "
                                         "IRR_BREAK = '12:30' ORDER BY IRR_CODIGO"),
                          {{"D", hoje}});
    while (q.next())
        l.irradiados.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    l.pendentes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_DATA = :D AND COM_BREAK = '12:30'"),
                            {{"D", hoje}})
                      .toInt();
    return l;
}

struct Estacao {
    int n = 0;
    QString pasta;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<ProgramRun> run;
    QElapsedTimer relogio; // since the player's start: its clock is kInicio plus this
    QStringList spots;
    QString janela;
    enum class Fase { Abrindo, Esperando, NoAr, Fim } fase = Fase::Abrindo;
    qint64 espacoEm = -1;    // when the key was typed, ms after the start
    qint64 fimEm = -1;       // when the block's last row went
    Leitura ultima;
    QString erro;
};

} // namespace

TEST(IrradiacaoPrograma, ABlockStartedWithTheSpaceBarLogsEachSpotOnceOnEveryStation)
{
    QElapsedTimer total;
    total.start();
    std::vector<Estacao> estacoes(kEstacoes);
    // The demo stations of today, made side by side by the suite's own builder.
    {
        std::vector<std::unique_ptr<QProcess>> construtores;
        for (int i = 0; i < kEstacoes; ++i) {
            estacoes[size_t(i)].pasta = tavro::test::scratchDir() + QStringLiteral("/irradiacao_%1").arg(i);
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(tavro::test::programPath(QStringLiteral("demo/CriaEstacaoDemo")),
                     {estacoes[size_t(i)].pasta, QStringLiteral("--rapida"), QStringLiteral("--dia"),
                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
            construtores.push_back(std::move(p));
        }
        for (auto& p : construtores) {
            ASSERT_TRUE(p->waitForFinished(300000));
            ASSERT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
    }
    std::printf("[ estações ] construídas em %.1f s\n", total.elapsed() / 1000.0);
    for (int i = 0; i < kEstacoes; ++i) {
        Estacao& e = estacoes[size_t(i)];
        e.n = i;
        // Manual operation, the broadcast log on; no window check of the start.
        executa(e.pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_GRAVARIRRADIACAO = 'S', "
                                        "CFG_BLOQUEIOMANUAL = 'N', CFG_BLOCOAUTOHORARIO = 'N'"));
        const auto spots = spotsDoRoteiro(e.pasta);
        ASSERT_EQ(spots.size(), 3) << e.pasta.toStdString();
        for (const auto& [codigo, ext] : spots) {
            ASSERT_TRUE(spot30(e.pasta + QStringLiteral("/drives/c/Comercial/") + codigo + u'.' + ext));
            e.spots << codigo;
        }
        e.display = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(e.display->ok());
    }
    std::printf("[ estações ] prontas em %.1f s\n", total.elapsed() / 1000.0);
    // All players started together, each at 12:29:25 of today on its own display.
    for (Estacao& e : estacoes) {
        e.run = std::make_unique<ProgramRun>(kPlayer, e.pasta, QStringList{}, QStringLiteral("no"));
        e.run->setDisplay(e.display->name());
        ASSERT_TRUE(e.run->setClock(QDateTime(QDate::currentDate(), kInicio))) << "libfaketime is missing";
        ASSERT_TRUE(e.run->start());
        e.relogio.start();
    }

    using Fase = Estacao::Fase;
    auto passo = [](Estacao& e) {
        if (!e.run->running()) {
            e.erro = QStringLiteral("the player ended: ") + e.run->output();
            e.fase = Fase::Fim;
            return;
        }
        switch (e.fase) {
        case Fase::Abrindo: {
            // The window is up and takes the keyboard.
            bool ok = false;
            const QString achadas = x(e.display->name(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                       QString::number(e.run->pid()), QStringLiteral("--name"), QStringLiteral("^Tavro Play")},
                                      &ok);
            if (!ok || achadas.isEmpty())
                return;
            e.janela = achadas.split(u'\n').value(0);
            // No window manager on the display: the input focus is given to the window itself,
            // and the key is typed only once the server says the window has it.
            x(e.display->name(), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), e.janela});
            const QString foco = x(e.display->name(), {QStringLiteral("getwindowfocus")});
            if (foco != e.janela)
                return;
            e.fase = Fase::Esperando;
            return;
        }
        case Fase::Esperando: {
            // The block of the moment is loaded (its rundown imported) once the window is up.
            if (e.relogio.elapsed() < kEspacoMs + e.n * kPassoMs)
                return;
            const Leitura l = le(e.pasta, QStringLiteral("antes%1").arg(e.n));
            if (l.pendentes != 3) {
                if (e.relogio.elapsed() > 60000) {
                    e.erro = QStringLiteral("the 12:30 block was never loaded (%1 rows)").arg(l.pendentes);
                    e.fase = Fase::Fim;
                }
                return;
            }
            // The window may have been made anew since it was first seen: it is looked for again
            // and given the focus again, and the key goes only once the server says it has it.
            const QString achadas = x(e.display->name(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                       QString::number(e.run->pid()), QStringLiteral("--name"), QStringLiteral("^Tavro Play")});
            if (achadas.isEmpty())
                return;
            e.janela = achadas.split(u'\n').value(0);
            x(e.display->name(), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), e.janela});
            if (x(e.display->name(), {QStringLiteral("getwindowfocus")}) != e.janela)
                return;
            bool ok = false;
            x(e.display->name(), {QStringLiteral("key"), QStringLiteral("space")}, &ok);
            if (!ok) {
                e.erro = QStringLiteral("xdotool could not type the key");
                e.fase = Fase::Fim;
                return;
            }
            e.espacoEm = e.relogio.elapsed();
            e.fase = Fase::NoAr;
            return;
        }
        case Fase::NoAr: {
            e.ultima = le(e.pasta, QStringLiteral("durante%1").arg(e.n));
            // The key starts the block at once: its first spot is logged as it opens.
            if (e.ultima.irradiados.isEmpty() && e.ultima.pendentes == 3 && e.relogio.elapsed() - e.espacoEm > 8000) {
                e.erro = QStringLiteral("the space bar started nothing (focus %1, window %2, windows: %3)")
                             .arg(x(e.display->name(), {QStringLiteral("getwindowfocus")}), e.janela,
                                  x(e.display->name(), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(e.run->pid())})
                                      .replace(u'\n', u' '));
                e.fase = Fase::Fim;
                return;
            }
            if (e.fimEm < 0 && e.ultima.pendentes == 0)
                e.fimEm = e.relogio.elapsed();
            // The last spot's row goes at its mix point: its tail has played two seconds later.
            if (e.fimEm >= 0 && e.relogio.elapsed() - e.fimEm > 2500)
                e.fase = Fase::Fim;
            else if (e.relogio.elapsed() - e.espacoEm > 130000) {
                e.erro = QStringLiteral("the block did not end (%1 rows left)").arg(e.ultima.pendentes);
                e.fase = Fase::Fim;
            }
            return;
        }
        case Fase::Fim:
            return;
        }
    };
    const bool fim = ProgramRun::waitFor(
        [&] {
            bool todas = true;
            for (Estacao& e : estacoes) {
                passo(e);
                todas = todas && e.fase == Fase::Fim;
            }
            return todas;
        },
        220000);
    EXPECT_TRUE(fim);
    std::printf("[ estações ] blocos tocados em %.1f s\n", total.elapsed() / 1000.0);

    for (Estacao& e : estacoes) {
        SCOPED_TRACE(QStringLiteral("station %1 (%2)").arg(e.n).arg(e.pasta).toStdString());
        EXPECT_TRUE(e.erro.isEmpty()) << e.erro.toStdString();
        e.run->stop();
        const Leitura l = le(e.pasta, QStringLiteral("depois%1").arg(e.n));
        EXPECT_EQ(l.pendentes, 0);
        // Exactly one row per spot, in the block's order, each at a time of the block's airing.
        QStringList codigos;
        for (const auto& [codigo, hora] : l.irradiados) {
            codigos << codigo;
            const QTime t = QTime::fromString(hora, QStringLiteral("HH:mm:ss"));
            EXPECT_TRUE(t.isValid() && t >= QTime(12, 29, 30) && t <= QTime(12, 33, 0)) << hora.toStdString();
        }
        EXPECT_EQ(codigos, e.spots) << "key typed " << e.espacoEm << " ms after the start";
        for (const QString& s : e.spots)
            EXPECT_EQ(codigos.count(s), 1) << s.toStdString();
        std::printf("[ estação %d ] espaço %.1f s após 12:29:25; linhas: %s\n", e.n, e.espacoEm / 1000.0,
                    qPrintable(codigos.join(u' ')));
    }
}
