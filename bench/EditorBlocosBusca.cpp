// The block editor's song pane over a large catalogue: a text search read to its end against
// the same statement run by isql-fb (goal <= 1.2), and the first 50 rows of the whole list over
// 100,000 songs against 1,000 (goal <= 1.3).
#include "Melhor.h"
#include "platform/db/Schema.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace tavro::db;

namespace {

bool enche(Database& db, int n)
{
    QSqlQuery fill(db.handle());
    // Run unprepared: ":I" is a variable of the block. One song in ten has AMOR in its name.
    fill.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                             "INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOMECOMPLETO, MUS_TEMPO, MUS_EXTENSAO, "
                             "MUS_TIPO, MUS_DRIVE, MUS_CATEGORIA) VALUES (:I + 1, LPAD(MOD(:I * 7919, %1), 8, '0'), "
                             "IIF(MOD(:I, 10) = 0, 'Amor de Canção ', 'Canção ') || :I || ' - Intérprete', '03:30', 'mp3', "
                             "'M', 'D:', 'NOVA'); I = I + 1; END END")
                  .arg(n));
    if (fill.lastError().isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(fill.lastError().text()));
        return false;
    }
    return true;
}

// The middle one of a set of times.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Database::prepareEngine();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int tamanhos[2] = {1000, 100000};
    QString arquivos[2];
    std::unique_ptr<Database> bancos[2];
    std::unique_ptr<TDM> dms[2];
    for (int k = 0; k < 2; ++k) {
        arquivos[k] = dir.filePath(QStringLiteral("musicas%1.gdb").arg(tamanhos[k]));
        QString erro;
        bancos[k] = std::make_unique<Database>(QStringLiteral("bench%1").arg(k));
        if (!createDatabase(arquivos[k], &erro) || !bancos[k]->open(arquivos[k], Credentials{}, &erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        if (!enche(*bancos[k], tamanhos[k]))
            return 1;
        dms[k] = std::make_unique<TDM>(*bancos[k], dir.path());
    }
    // The first 50 rows take about a millisecond: one run says little on a shared machine. Both
    // sizes are measured in turns, many times, and the medians compared, so that a busy spell
    // weighs on both alike.
    auto primeiras50 = [](TDM& dm) {
        QElapsedTimer t;
        t.start();
        dm.FiltraMusicas(QString());
        for (int i = 1; i < 50 && !dm.Q_Musicas.eof(); ++i)
            dm.Q_Musicas.next();
        return t.nsecsElapsed() / 1e6;
    };
    constexpr int kVoltas = 301;
    std::vector<double> porTamanho[2];
    for (int k = 0; k < 2; ++k)
        primeiras50(*dms[k]);   // warm the caches once
    for (int volta = 0; volta < kVoltas; ++volta) {
        // Each size goes first in every other turn.
        for (int j = 0; j < 2; ++j) {
            const int k = (volta + j) % 2;
            porTamanho[k].push_back(primeiras50(*dms[k]));
        }
    }
    const double primeiras[2] = {mediana(porTamanho[0]), mediana(porTamanho[1])};

    TDM& dm = *dms[1];
    const double busca = melhor(3, [&] {
        dm.FiltraMusicas(QStringLiteral("AMOR"));
        dm.Q_Musicas.fetchAll();
    });
    for (auto& b : bancos)
        b->close();
    // The same statement through isql-fb, every row printed and thrown away.
    const QString script = dir.filePath(QStringLiteral("busca.sql"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD 'x';\nSET HEADING OFF;\n"
                           "SELECT * FROM TB_Musicas WHERE UPPER(Mus_NomeCompleto) LIKE '%AMOR%' ESCAPE '\\' "
                           "ORDER BY Mus_Dispositivo;\nQUIT;\n")
                .arg(arquivos[1])
                .toUtf8());
    f.close();
    const double isql = melhor(3, [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                             QStringLiteral("-i"), script});
        p.waitForFinished(120000);
    });
    std::printf("busca_musicas_100000: %.2f (goal <= 1.2)   [%.1f ms against isql-fb %.1f ms]\n", busca / isql, busca, isql);
    std::printf("primeiras_50_musicas: %.2f (goal <= 1.3)   [median of %d: 100000: %.3f ms, 1000: %.3f ms]\n",
                primeiras[1] / primeiras[0], kVoltas, primeiras[1], primeiras[0]);
    return 0;
}
