// The block editor's programmed time and duration rescan:
// - the sum of a year of blocks (24 a day) against a week, per block (goal <= 1.3);
// - a rescan of 200 rows (WAVE files) on the manual clock against exactDuration of the same
//   files one after the other (goal <= 1.2), the median ratio of pairs run back to back.
#include "Offscreen.h"
#include "platform/audio/Output.h"
#include "Melhor.h"
#include "Tools.h"
#include "tests/platform/audio/AudioFixtures.h"
#include "platform/media/Probe.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_CalcularProgramacao.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace tavro::db;

namespace {

// Silence of `segundos` (8 kHz mono).
void wav(const QString& caminho, double segundos)
{
    fixtures::writeWav(caminho, {8000, 1, qint64(quint32(segundos * 8000)), fixtures::Sample::Pcm16});
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Corveldb.gdb"));
    QString erro;
    Database db(QStringLiteral("bench"));
    if (!estacaoDeBench(dir.path()) || !db.open(arquivo, Credentials{}, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    // A year of blocks, one every hour at half past.
    const QDate inicio(2026, 1, 1);
    {
        QSqlQuery fill(db.handle());
        fill.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE H INTEGER; BEGIN WHILE (D < 365) DO BEGIN "
                                 "H = 0; WHILE (H < 24) DO BEGIN INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) "
                                 "VALUES (LPAD(:H, 2, '0') || ':30', DATEADD(:D DAY TO TIMESTAMP '2026-01-01 00:00:00'), "
                                 "'00:03:15'); H = H + 1; END D = D + 1; END END"));
        if (fill.lastError().isValid()) {
            std::fprintf(stderr, "%s\n", qPrintable(fill.lastError().text()));
            return 1;
        }
    }
    auto soma = [&](int dias) {
        const QDate fim = inicio.addDays(dias - 1);
        const auto t = SomaProgramacao(BlocosDoPeriodo(db, inicio, fim), inicio, fim, QStringLiteral("00:30"),
                                       QStringLiteral("23:30"));
        if (!t || t->seconds() != qint64(dias) * 24 * 195)
            std::fprintf(stderr, "wrong total for %d days\n", dias);
    };
    const double semana = melhor(9, [&] { soma(7); }) / (7 * 24);
    const double ano = melhor(3, [&] { soma(365); }) / (365 * 24);

    // 200 spots of 1 to 20 seconds in one block.
    QDir(dir.path()).mkpath(QStringLiteral("drives/c/Comercial"));
    QStringList arquivos;
    db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('14:30', :D, '00:00:01')"),
            {{QStringLiteral("D"), QDateTime(QDate(2027, 1, 1), QTime(0, 0))}});
    for (int i = 0; i < 200; ++i) {
        const QString codigo = QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
        arquivos << dir.filePath(QStringLiteral("drives/c/Comercial/") + codigo + QStringLiteral(".wav"));
        wav(arquivos.last(), 1 + (i % 20) + 0.25);
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TIPO, "
                               "COM_ORDEM, COM_DATA, COM_TEMPO, COM_EXTENSAO) VALUES (GEN_ID(GEN_COMERCIAL, 1), '14:30', :C, "
                               ":C, 'C', :O, :D, '00:01', 'wav')"),
                {{QStringLiteral("C"), codigo}, {QStringLiteral("O"), i + 1},
                 {QStringLiteral("D"), QDateTime(QDate(2027, 1, 1), QTime(0, 0))}});
    }
    db.close();
    qputenv("TAVRO_HOME", dir.path().toLocal8Bit());
    // The decoder keeps what it learned of a file while the file is unchanged: every run starts
    // from files it has not seen (their modification times moved on), as a rescan of new files does.
    int volta = 0;
    const auto novos = [&] {
        ++volta;
        for (const QString& a : arquivos) {
            QFile f(a);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(QDateTime(QDate(2027, 1, 1), QTime(0, 0)).addSecs(volta), QFileDevice::FileModificationTime);
        }
    };
    const auto exatos = [&] {
        for (const QString& a : arquivos)
            tavro::media::exactDuration(a);
    };
    // The rescan against the same files measured one after the other, in pairs (see emPares).
    const auto contraExatos = [&](const auto& lado) {
        return emPares(
            9, [&] { return melhor(1, lado, novos); }, [&] { return melhor(1, exatos, novos); });
    };
    tavro::clock::ManualClock relogio{QDateTime(QDate(2027, 1, 1), QTime(10, 0))};
    tavro::audio::OfflineOutput saida;
    saida.followClock(&relogio);
    Database conexao(QStringLiteral("editor"));
    TDM dm(conexao, dir.path());
    if (!dm.DataModuleCreate().connected)
        return 1;
    TFPrincipal janela(relogio, &saida);
    janela.LigaDados(dm);
    janela.show();
    janela.MEDataProgramacao->setDate(QDate(2027, 1, 1));
    QApplication::processEvents();
    auto recalcula = [&] {
        janela.SBCalculaBlocoClick();
        relogio.advanceUntil(
            [&] {
                QApplication::processEvents();
                return !janela.CalculandoBloco();
            },
            600000, 100);
    };
    const Pares bloco = contraExatos(recalcula);
    // The same files in the work area: the rescan without the database.
    janela.PageControl->setCurrentWidget(janela.TBArea);
    for (int i = 0; i < 200; ++i) {
        LinhaArea l;
        l.Are_Dispositivo = QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
        l.Are_Extensao = QStringLiteral("wav");
        l.Are_Tipo = QStringLiteral("C");
        l.Are_Ordem = i + 1;
        janela.DataSetArea->Append(l);
    }
    const Pares area = contraExatos(recalcula);
    std::printf("soma_programacao_ano_por_bloco: %.2f (goal <= 1.3)   [ano %.4f ms, semana %.4f ms por bloco]\n",
                ano / semana, ano, semana);
    std::printf("recalculo_200_linhas: %.2f (goal <= 1.2)   [best %.1f ms against exactDuration %.1f ms]\n",
                bloco.razao, bloco.melhorA, bloco.melhorB);
    std::printf("recalculo_200_linhas_area: %.2f (goal <= 1.2)   [best %.1f ms against exactDuration %.1f ms]\n",
                area.razao, area.melhorA, area.melhorB);
    return 0;
}
