// The music catalogue over a large station, through the catalogue's own routines:
//   - "Adicionar Músicas": 1,000 files imported into 100,000 songs against into none, per file
//     (goal <= 1.3), and against `cp` of the same files plus their inserts in one isql-fb
//     script (goal <= 3); and, to tell the database's share from the files', into 100,000 rows
//     whose folder is empty;
//   - "Músicas sem áudio": the search over 100,000 songs against 10,000, per song (goal <= 1.3).
// The songs of a large station have their files in the drive's "Musicas" folder (empty files
// here; one song in a thousand has lost its file), as they would on the air. Each figure is
// printed as soon as it is known.
#include "bench/Offscreen.h"
#include "bench/Tools.h"
#include "catalogues/Musicas/Cadastro2.h"
#include "catalogues/Musicas/U_Ferramentas.h"
#include "catalogues/Musicas/U_FrmAutoCadMusica.h"
#include "catalogues/Musicas/U_InfAudio.h"
#include "platform/app/Messages.h"
#include "platform/db/Schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <utility>

using namespace tavro::db;

namespace {

constexpr int kArquivos = 1000;

// A station folder with its database in local mode and drive C: below it.
struct Estacao {
    Estacao(const QString& raiz, const QString& nome) : pasta(raiz + QLatin1Char('/') + nome), db(nome)
    {
        QDir().mkpath(musicas());
        banco = pasta + QStringLiteral("/Corveldb.gdb");
        QString erro;
        if (!createDatabase(banco, &erro) || !db.open(banco, Credentials{}, &erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            std::exit(1);
        }
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TRANSMISSAO = '127.0.0.1'"));
        dm = std::make_unique<TDM>(db, pasta);
        dm->AbreConfiguracao();
    }
    QString musicas() const { return pasta + QStringLiteral("/drives/C/Musicas"); }

    // `n` songs with codes 00001.., drive C:, MP3; every song but one in `semArquivo` has its
    // (empty) file (1: none has).
    bool enche(int n, int semArquivo)
    {
        QSqlQuery fill(db.handle());
        // Run unprepared: ":I" is a variable of the block.
        fill.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                 "INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_NOMECOMPLETO, "
                                 "MUS_DRIVE, MUS_EXTENSAO, MUS_TIPO, MUS_CATEGORIA) VALUES (LPAD(:I + 1, 5, '0'), "
                                 "'CANÇÃO ' || :I, 'INTÉRPRETE ' || MOD(:I, 997), 'CANÇÃO ' || :I || ' - INTÉRPRETE ' || "
                                 "MOD(:I, 997), 'C:', 'MP3', 'M', 'TODAS'); I = I + 1; END END")
                      .arg(n));
        if (fill.lastError().isValid()) {
            std::fprintf(stderr, "%s\n", qPrintable(fill.lastError().text()));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (semArquivo > 0 && i % semArquivo == semArquivo - 1)
                continue;
            QFile f(musicas() + QLatin1Char('/') + CodigoMusica(i + 1) + QStringLiteral(".MP3"));
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }

    QString pasta;
    QString banco;
    Database db;
    std::unique_ptr<TDM> dm;
};

QString nomeFonte(int i)
{
    return QStringLiteral("INTÉRPRETE NOVO %1 - MÚSICA NOVA %1.mp3").arg(i);
}

// 1,000 copies of one small MP3 under names "Intérprete - Música" in `pasta`.
QStringList fontes(const QString& modelo, const QString& pasta)
{
    QDir().mkpath(pasta);
    QStringList out;
    for (int i = 0; i < kArquivos; ++i) {
        const QString f = pasta + QLatin1Char('/') + nomeFonte(i);
        QFile::copy(modelo, f);
        out << f;
    }
    return out;
}

double importa(Estacao& e, TFrmInfAudio& tag, const QStringList& arquivos)
{
    OpcoesImportacao op;
    op.sequencia = 0;
    op.generoNome = QStringLiteral("<TODOS>");
    QElapsedTimer t;
    t.start();
    const ResultadoImportacao r = ImportaMusicas(*e.dm, &tag, arquivos, op);
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.importados != arquivos.size()) {
        std::fprintf(stderr, "imported %d of %lld (%lld failed, %d duplicates)\n", r.importados,
                     static_cast<long long>(arquivos.size()), static_cast<long long>(r.falhas.size()), r.duplicados);
        std::exit(1);
    }
    return ms;
}

QString aspas(const QString& s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool executa(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programa, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programa), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// What a hand at the shell would do for the same files: one `cp` per file under its code, then
// one isql-fb script with the rows (scripts written before the clock starts).
double copiaEIsql(Estacao& e, const QStringList& arquivos, const QString& scratch)
{
    QString sh;
    QString sql = QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD 'x';\n").arg(e.banco);
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString codigo = CodigoMusica(i + 1);
        const QString alvo = e.musicas() + QLatin1Char('/') + codigo + QStringLiteral(".MP3");
        sh += QStringLiteral("cp '%1' '%2'\n").arg(arquivos.at(i), alvo);
        const QString nome = QStringLiteral("MÚSICA NOVA %1").arg(i);
        const QString interprete = QStringLiteral("INTÉRPRETE NOVO %1").arg(i);
        sql += QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_NOMECOMPLETO, "
                              "MUS_CATEGORIA, MUS_DRIVE, MUS_EXTENSAO, MUS_TIPO) VALUES (%1, %2, %3, %4, 'TODAS', 'C:', "
                              "'MP3', 'M');\n")
                   .arg(aspas(codigo), aspas(nome), aspas(interprete), aspas(nome + QStringLiteral(" - ") + interprete));
    }
    sql += QStringLiteral("COMMIT;\nQUIT;\n");
    const QString shFile = scratch + QStringLiteral("/copia.sh");
    const QString sqlFile = scratch + QStringLiteral("/insere.sql");
    for (const auto& [arquivo, texto] : {std::pair{shFile, sh}, std::pair{sqlFile, sql}}) {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
    }
    e.db.close();
    QElapsedTimer t;
    t.start();
    if (!executa(QStringLiteral("sh"), {shFile})
        || !executa(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                                 QStringLiteral("-i"), sqlFile}))
        std::exit(1);
    return t.nsecsElapsed() / 1e6;
}

double semAudio(Estacao& e, int* achadas)
{
    TFrm_SemAudio janela(*e.dm);
    QElapsedTimer t;
    t.start();
    janela.BuscarClick();
    const double ms = t.nsecsElapsed() / 1e6;
    *achadas = janela.resultado().size();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages instaladas(mensagens);
    QTemporaryDir dir;
    const QString raiz = dir.path();

    // One small MP3 (a second of tone, no tag) copied under every source name.
    const QString modelo = raiz + QStringLiteral("/modelo.mp3");
    if (!ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", "libmp3lame", "-b:a", "64k", "-ar",
                 "22050", "-ac", "1", "-id3v2_version", "0", "-write_xing", "0", modelo})) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    TFrmInfAudio tag;

    // "Músicas sem áudio": 10,000 and 100,000 songs.
    Estacao dezMil(raiz, QStringLiteral("dezmil"));
    Estacao cemMil(raiz, QStringLiteral("cemmil"));
    if (!dezMil.enche(10000, 1000) || !cemMil.enche(100000, 1000))
        return 1;
    int achadas[2] = {0, 0};
    const double sem10 = semAudio(dezMil, &achadas[0]);
    const double sem100 = semAudio(cemMil, &achadas[1]);
    std::printf("musicas_sem_audio_100000: %.2f (goal <= 1.3)   [per song %.2f us (%d found) against %.2f us (%d found)]\n",
                (sem100 / 100000) / (sem10 / 10000), sem100 * 1000 / 100000, achadas[1], sem10 * 1000 / 10000, achadas[0]);
    std::fflush(stdout);

    // The import: into none, the shell's way, into 100,000.
    Estacao vazia(raiz, QStringLiteral("vazia"));
    Estacao base(raiz, QStringLiteral("base"));
    const double nenhuma = importa(vazia, tag, fontes(modelo, raiz + QStringLiteral("/origem-vazia")));
    const double shell = copiaEIsql(base, fontes(modelo, raiz + QStringLiteral("/origem-base")), raiz);
    std::printf("importa_1000_contra_cp_isql: %.2f (goal <= 3)   [%.0f ms against cp + isql-fb %.0f ms]\n", nenhuma / shell,
                nenhuma, shell);
    std::fflush(stdout);
    // The catalogue's own share of the cost: 100,000 rows, but their folder empty.
    Estacao soLinhas(raiz, QStringLiteral("solinhas"));
    if (!soLinhas.enche(100000, 1))
        return 1;
    const double linhas = importa(soLinhas, tag, fontes(modelo, raiz + QStringLiteral("/origem-solinhas")));
    std::printf("importa_1000_em_100000_linhas_sem_arquivos: %.2f (goal <= 1.3)   [per file %.2f ms]\n", linhas / nenhuma,
                linhas / kArquivos);
    std::fflush(stdout);
    const double cem = importa(cemMil, tag, fontes(modelo, raiz + QStringLiteral("/origem-cemmil")));
    std::printf("importa_1000_em_100000: %.2f (goal <= 1.3)   [per file %.2f ms against %.2f ms into none]\n",
                cem / nenhuma, cem / kArquivos, nenhuma / kArquivos);
    return 0;
}
