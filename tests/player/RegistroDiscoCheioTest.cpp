// Proof of airing on a full disk: the station database on a small file system of its own, filled
// up, the player's logging layer writing spots and songs on it. What the database refused is
// kept and written, once, with the time it aired, when the database takes rows again (the next
// row, the retry timer, or the close); refused to the end, it is written whole into Erros.log.
#include "DiscoCheio.h"
#include "PaginasLivres.h"
#include "TestDatabase.h"
#include "platform/clock/Clock.h"
#include "platform/text/Cp1252.h"
#include "player/engine/U_Registro.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using tavro::db::Database;
using tavro::test::DiscoCheio;

namespace {

const QDateTime kInicio(QDate(2026, 12, 14), QTime(10, 17, 0));

// How the kept rows get their chance once the disk has room again.
enum class Volta { ProximaLinha, Temporizador, Fechamento, Nunca };

class BaseDiscoCheio : public ::testing::Test {
protected:
    void SetUp() override
    {
        disco = std::make_unique<DiscoCheio>(6 * 1024);
        if (!disco->ok())
            GTEST_SKIP() << "no small file system: " << disco->porque().toStdString();
        // The station folder (Erros.log) on the machine's disk, its database on the small one.
        station = tavro::test::makeStation(QStringLiteral("disco_cheio"));
        const QString base = disco->pasta() + QStringLiteral("/Corveldb.gdb");
        ASSERT_TRUE(QFile::copy(tavro::test::freshDatabaseFile(), base));
        ASSERT_TRUE(tavro::text::writeCp1252File(station.folder + QStringLiteral("/Base.ini"), base + QStringLiteral("\r\n")));
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return relogio.now(); });
        registro = std::make_unique<TRegistro>(*dm, relogio);
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        for (int i = 1; i <= 3; ++i)
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_NOMECLIENTE, "
                                   "COM_CONTRATO, COM_TEMPO, COM_TIPO, COM_ORDEM, COM_DATA) VALUES (:K, '10:00', :D, :T, "
                                   "'Padaria Pão Quente', 'CT-9', '00:30', 'C', :K, :DA)"),
                    {{"K", i}, {"D", QStringLiteral("S%1").arg(i)}, {"T", QStringLiteral("Oferta %1").arg(i)},
                     {"DA", QDateTime(kInicio.date(), QTime(0, 0))}});
        bloco = std::make_unique<Dataset>(db, QStringLiteral("Q_Bloco"));
        bloco->setSql(QStringLiteral("SELECT * FROM TB_COMERCIAL ORDER BY COM_ORDEM"));
        bloco->open();
    }
    void TearDown() override
    {
        registro.reset();
        bloco.reset();
        dm.reset();
        db.close();
        disco.reset();
        qunsetenv("TAVRO_HOME");
    }
    // The spot of block order `ordem` goes on air now.
    bool aoAr(int ordem)
    {
        EXPECT_TRUE(bloco->locate(QStringLiteral("COM_ORDEM"), ordem));
        return registro->RegistraIrradiacao(*bloco);
    }
    // The disk full, and the database's own free pages used up: the next row needs a new page.
    void encheDisco()
    {
        ASSERT_TRUE(disco->enche());
        ASSERT_GT(tavro::test::EsgotaPaginasLivres(db), 0) << "the database kept taking rows on a full disk";
    }
    QStringList linhas(const QString& sql)
    {
        QStringList l;
        QSqlQuery q = db.exec(sql);
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                c << (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                                 : v.toString().trimmed());
            }
            l << c.join(u' ');
        }
        return l;
    }
    QString errosLog() const
    {
        return tavro::text::readCp1252File(station.folder + QStringLiteral("/Erros.log")).value_or(QString());
    }
    int registrosErro() const { return int(errosLog().count(QStringLiteral("Tela...........: "))); }
    // What another program reads from the station's database.
    QStringList irradiacao()
    {
        return linhas(QStringLiteral("SELECT IRR_BREAK, IRR_DISPOSITIVO, IRR_HORA, IRR_DATA FROM TB_IRRADIACAO WHERE IRR_BREAK <> '--:--' ORDER BY IRR_CODIGO"));
    }

    std::unique_ptr<DiscoCheio> disco;
    Database db{QStringLiteral("disco_cheio")};
    tavro::test::Station station;
    tavro::clock::ManualClock relogio{kInicio};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TRegistro> registro;
    std::unique_ptr<Dataset> bloco;
};

class RegistroDiscoCheio : public BaseDiscoCheio, public ::testing::WithParamInterface<Volta> {};

TEST_P(RegistroDiscoCheio, RowsRefusedWhileTheDiskIsFullAreWrittenOnceWithTheTimeTheyAired)
{
    const Volta volta = GetParam();
    encheDisco();

    // Two spots and a song air on the full disk: nothing reaches the database, each is named in
    // Erros.log with its block.
    EXPECT_FALSE(aoAr(1));
    relogio.advance(10000);
    EXPECT_FALSE(registro->RegistraTocada(7, QStringLiteral("Asa Branca"), QStringLiteral("Luiz Gonzaga"), QString()));
    relogio.advance(20000);
    EXPECT_FALSE(aoAr(2));
    EXPECT_EQ(registro->Pendentes(), 3);
    EXPECT_TRUE(irradiacao().isEmpty());
    const QString log = errosLog();
    EXPECT_TRUE(log.contains(QStringLiteral("bloco 10:00, S1 \"Oferta 1\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("bloco 10:00, S2 \"Oferta 2\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\"Asa Branca\" - Luiz Gonzaga (código 7)"))) << log.toStdString();
    EXPECT_EQ(registrosErro(), 3);

    // Retries on the full disk write nothing and log nothing more.
    relogio.advance(3 * TRegistro::kIntervaloNovaTentativa);
    EXPECT_EQ(registro->Pendentes(), 3);
    EXPECT_EQ(registrosErro(), 3);

    relogio.advance(15000); // 10:17:30 + 30 s + 15 s
    if (volta != Volta::Nunca)
        disco->esvazia();
    switch (volta) {
    case Volta::ProximaLinha:
        EXPECT_TRUE(aoAr(3));
        break;
    case Volta::Temporizador:
        relogio.advance(TRegistro::kIntervaloNovaTentativa);
        EXPECT_EQ(registro->Pendentes(), 0);
        break;
    case Volta::Fechamento:
    case Volta::Nunca:
        registro.reset();
        break;
    }

    const QString dia = QStringLiteral("14/12/2026 00:00");
    if (volta == Volta::Nunca) {
        EXPECT_TRUE(irradiacao().isEmpty());
        // Every value of each row that could not be written, in the order they aired.
        const QString fim = errosLog().mid(log.size());
        const qsizetype s1 = fim.indexOf(QStringLiteral(
            "Irradiação: bloco 10:00, S1 \"Oferta 1\" (tipo C, cliente \"Padaria Pão Quente\", contrato CT-9, tempo 00:30), "
            "no ar em 14/12/2026 às 10:17:00"));
        const qsizetype musica = fim.indexOf(QStringLiteral("Música tocada: \"Asa Branca\" - Luiz Gonzaga (código 7), no ar em "
                                                            "14/12/2026 às 10:17:10"));
        const qsizetype s2 = fim.indexOf(QStringLiteral("bloco 10:00, S2 \"Oferta 2\" (tipo C, cliente \"Padaria Pão Quente\", "
                                                        "contrato CT-9, tempo 00:30), no ar em 14/12/2026 às 10:17:30"));
        EXPECT_TRUE(s1 >= 0 && musica > s1 && s2 > musica) << fim.toStdString();
        EXPECT_EQ(fim.count(QStringLiteral("Não gravado na base de dados até o fechamento do programa")), 3);
        return;
    }
    QStringList esperado{QStringLiteral("10:00 S1 10:17:00 ") + dia, QStringLiteral("10:00 S2 10:17:30 ") + dia};
    if (volta == Volta::ProximaLinha)
        esperado << QStringLiteral("10:00 S3 10:18:15 ") + dia;
    EXPECT_EQ(irradiacao(), esperado);
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOC_MUSICA, TOC_INTERPRETE FROM TB_TOCADAS WHERE TOC_MUSICA NOT LIKE '--%'")),
              QStringList{QStringLiteral("Asa Branca Luiz Gonzaga")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT MUS_CODIGO, ECA_HORA, ECA_DATA FROM TB_ECAD WHERE MUS_CODIGO <> -1")),
              QStringList{QStringLiteral("7 10:17:10 ") + dia});
    EXPECT_EQ(registrosErro(), 3);
}

INSTANTIATE_TEST_SUITE_P(Volta, RegistroDiscoCheio,
                         ::testing::Values(Volta::ProximaLinha, Volta::Temporizador, Volta::Fechamento, Volta::Nunca),
                         [](const auto& i) {
                             switch (i.param) {
                             case Volta::ProximaLinha: return std::string("AtTheNextRow");
                             case Volta::Temporizador: return std::string("OnTheRetryTimer");
                             case Volta::Fechamento: return std::string("AtClose");
                             case Volta::Nunca: return std::string("NeverIntoErrosLogWhole");
                             }
                             return std::string();
                         });

// A commit the database refuses after the insert went through: the row is kept and written once.
TEST_F(BaseDiscoCheio, ARowWhoseCommitWasRefusedIsWrittenOnce)
{
    // The next commit that carries S1 is refused, once.
    db.exec(QStringLiteral("CREATE EXCEPTION E_RECUSA 'commit recusado'"));
    db.exec(QStringLiteral("CREATE GENERATOR G_RECUSA"));
    db.exec(QStringLiteral("CREATE TRIGGER T_RECUSA ACTIVE ON TRANSACTION COMMIT AS DECLARE n INTEGER; BEGIN "
                           "IF (GEN_ID(G_RECUSA, 0) > 0 AND EXISTS(SELECT 1 FROM TB_IRRADIACAO WHERE IRR_DISPOSITIVO = 'S1')) "
                           "THEN BEGIN n = GEN_ID(G_RECUSA, -1); EXCEPTION E_RECUSA; END END"));
    db.scalar(QStringLiteral("SELECT GEN_ID(G_RECUSA, 1) FROM RDB$DATABASE"));

    EXPECT_FALSE(aoAr(1));
    EXPECT_EQ(registro->Pendentes(), 1);
    EXPECT_TRUE(errosLog().contains(QStringLiteral("commit recusado"))) << errosLog().toStdString();
    relogio.advance(5000);
    EXPECT_TRUE(aoAr(2)) << errosLog().toStdString();
    EXPECT_EQ(irradiacao(), (QStringList{QStringLiteral("10:00 S1 10:17:00 14/12/2026 00:00"),
                                         QStringLiteral("10:00 S2 10:17:05 14/12/2026 00:00")}));
}

} // namespace
