// A text read on the live-text panel (log row, delete of its row, the next text shown) on a
// station whose broadcast log holds 500,000 rows against one holding 1,000: the read must not
// grow with the log (goal: ratio at most 1.2). Prints the mean read time of each and the ratio.
#include "bench/Offscreen.h"
#include "platform/db/Schema.h"
#include "platform/text/Cp1252.h"
#include "texts/PainelTextos/U_TEXTOSLOCUTOR.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

namespace {

const QDate kDia(2026, 3, 15);
constexpr int kTextos = 150;

// The station: the log filled on the server side, one block of texts with their files.
bool monta(const QString& pasta, int linhasLog)
{
    QDir().mkpath(pasta + QStringLiteral("/drives/c/Textos"));
    QString erro;
    if (!createDatabase(pasta + QStringLiteral("/Corveldb.gdb"), &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    Database db(QStringLiteral("monta"));
    if (!db.open(pasta + QStringLiteral("/Corveldb.gdb"), Credentials{}, &erro))
        return false;
    // A thousand rows, then doubled by the server until there are enough, then cut to the count.
    const QString colunas = QStringLiteral("IRR_CONTRATO, IRR_CLIENTE, IRR_BREAK, IRR_DISPOSITIVO, IRR_NOMEDISPOSITIVO, "
                                           "IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA");
    {
        Transaction t(db);
        for (int i = 0; i < std::min(1000, linhasLog); ++i)
            db.exec(QStringLiteral("INSERT INTO TB_IRRADIACAO (%1) VALUES ('CT1', 'Cliente', '10:00', :D, 'Anúncio', "
                                   "'00:30', 'C', :DT, '10:00:00')").arg(colunas),
                    {{"D", QStringLiteral("SPOT%1").arg(i)}, {"DT", QDateTime(kDia.addDays(-1 - i % 30), QTime(0, 0))}});
        t.commit();
    }
    while (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO")).toInt() < linhasLog)
        db.exec(QStringLiteral("INSERT INTO TB_IRRADIACAO (%1) SELECT %1 FROM TB_IRRADIACAO").arg(colunas));
    const int primeiro = db.scalar(QStringLiteral("SELECT MIN(IRR_CODIGO) FROM TB_IRRADIACAO")).toInt();
    db.exec(QStringLiteral("DELETE FROM TB_IRRADIACAO WHERE IRR_CODIGO >= :K"), {{"K", primeiro + linhasLog}});
    db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES ('10:00', :D)"),
            {{"D", QDateTime(kDia, QTime(0, 0))}});
    for (int i = 0; i < kTextos; ++i) {
        const QString codigo = QStringLiteral("TXT%1").arg(i, 4, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TIPO, COM_ORDEM, "
                               "COM_DATA, COM_CONTRATO, COM_NOMECLIENTE, COM_TEMPO) VALUES ('10:00', :C, 'Aviso', 'T', :O, "
                               ":D, 'CT9', 'Anunciante', '00:30')"),
                {{"C", codigo}, {"O", i}, {"D", QDateTime(kDia, QTime(0, 0))}});
        tavro::text::writeCp1252File(pasta + QStringLiteral("/drives/c/Textos/") + codigo + QStringLiteral(".CVL"),
                                     QStringLiteral("Texto %1\r\n").arg(i));
    }
    return true;
}

// Mean milliseconds of one read over the block's texts.
double mede(const QString& pasta)
{
    Database db(QStringLiteral("mede"));
    db.open(pasta + QStringLiteral("/Corveldb.gdb"), Credentials{});
    tavro::clock::ManualClock relogio(QDateTime(kDia, QTime(10, 0)));
    TDM1 dm(db);
    dm.DB_CorvelAfterConnect();
    double media;
    {
        TF_TextoVivo f(dm, relogio, tavro::fs::PathMap(pasta));
        f.show();
        QElapsedTimer t;
        t.start();
        int lidos = 0;
        while (f.TextoMostrado() >= 0) {
            f.FormKeyPress();
            ++lidos;
        }
        media = t.nsecsElapsed() / 1e6 / std::max(1, lidos);
        if (lidos != kTextos)
            std::fprintf(stderr, "%d textos lidos de %d\n", lidos, kTextos);
    }
    return media;
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pequeno = dir.filePath(QStringLiteral("mil")), grande = dir.filePath(QStringLiteral("quinhentos-mil"));
    if (!monta(pequeno, 1000) || !monta(grande, 500000))
        return 1;
    double msPequeno = 1e9, msGrande = 1e9;
    for (int rodada = 0; rodada < 3; ++rodada) {
        // Each round on fresh copies of the block (the reads removed the rows).
        for (const QString& p : {pequeno, grande}) {
            const QString copia = p + QStringLiteral("-%1").arg(rodada);
            QDir().mkpath(copia + QStringLiteral("/drives/c"));
            QFile::copy(p + QStringLiteral("/Corveldb.gdb"), copia + QStringLiteral("/Corveldb.gdb"));
            QDir(p + QStringLiteral("/drives/c/Textos")).rename(p + QStringLiteral("/drives/c/Textos"),
                                                               copia + QStringLiteral("/drives/c/Textos"));
            const double ms = mede(copia);
            (p == pequeno ? msPequeno : msGrande) = std::min(p == pequeno ? msPequeno : msGrande, ms);
            QDir(copia + QStringLiteral("/drives/c/Textos")).rename(copia + QStringLiteral("/drives/c/Textos"),
                                                                   p + QStringLiteral("/drives/c/Textos"));
            QFile::remove(copia + QStringLiteral("/Corveldb.gdb"));
        }
    }
    std::printf("text read, 1,000 log rows: %.2f ms; 500,000 log rows: %.2f ms\n", msPequeno, msGrande);
    std::printf("painel_textos_leitura: %.2f (goal <= 1.2)\n", msGrande / msPequeno);
    return 0;
}
