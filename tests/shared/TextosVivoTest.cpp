// The ".CVL" file byte for byte, the log row of an item read (one transaction with its delete),
// and the commemorative-date pop-up.
#include "TestDatabase.h"
#include "platform/db/Dataset.h"
#include "shared/RegistroIrradiacao.h"
#include "shared/TextoVivo.h"
#include "shared/U_Data.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

// Code page 1252 with an en dash (0x96, which Latin-1 and UTF-8 read wrongly), CR LF after
// every line: read as two lines, written back byte for byte.
TEST(TextoVivo, GoldenBytesLoadAndSaveUnchanged)
{
    const QByteArray bytes = QByteArray::fromHex(
        "426F6D206469610D0A50726F6D6FE7E36F2096206C69677565206AE10D0A");
    EXPECT_EQ(DecodificaTextoVivo(bytes), QString::fromUtf16(u"Bom dia\nPromoção – ligue já"));
    EXPECT_EQ(CodificaTextoVivo(DecodificaTextoVivo(bytes)), bytes);

    const QString pasta = tavro::test::scratchDir();
    const QString arquivo = pasta + QStringLiteral("/AVISO.CVL");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const auto lido = LeTextoVivo(arquivo);
    ASSERT_TRUE(lido);
    ASSERT_TRUE(GravaTextoVivo(pasta + QStringLiteral("/copia.cvl"), *lido));
    QFile c(pasta + QStringLiteral("/copia.cvl"));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), bytes);

    // Line ends as other editors leave them; what a memo holds comes out with CR LF.
    struct Caso {
        QByteArray arquivo;
        QString texto;
        QByteArray gravado;
    };
    for (const Caso& k : {Caso{"a\nb", "a\nb", "a\r\nb\r\n"}, Caso{"a\r\nb", "a\nb", "a\r\nb\r\n"},
                          Caso{"a\r\n\r\nb\r\n", "a\n\nb", "a\r\n\r\nb\r\n"}, Caso{"", "", ""},
                          Caso{"a\r\n\r\n", "a\n", "a\r\n\r\n"}}) {
        EXPECT_EQ(DecodificaTextoVivo(k.arquivo), k.texto) << k.arquivo.toStdString();
        EXPECT_EQ(CodificaTextoVivo(k.texto), k.gravado) << k.arquivo.toStdString();
    }
    EXPECT_FALSE(LeTextoVivo(pasta + QStringLiteral("/nada.cvl")));
}

class RegistroTest : public ::testing::Test {
protected:
    void SetUp() override { tavro::test::openFreshDatabase(db); }
    int linha(const QString& cliente, const QString& nomeCliente)
    {
        const int k = int(db.generatorValue(QStringLiteral("GEN_COMERCIAL")));
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TIPO, "
                               "COM_CONTRATO, COM_NOMECLIENTE, COM_TEMPO, COM_DATA) VALUES (:K, '10:00', 'TEXTO0001', :C, "
                               "'T', 'CT77', :N, '00:30', :D)"),
                {{"K", k}, {"C", cliente}, {"N", nomeCliente}, {"D", QDateTime(QDate(2026, 3, 14), QTime(0, 0))}});
        return k;
    }
    tavro::db::Database db{QStringLiteral("registro")};
};

// The nine values of the row, cut to their columns; logged only with its row removed, once.
TEST_F(RegistroTest, LogRowGoesWithTheDeleteOfItsItem)
{
    const int k = linha(QString(100, QLatin1Char('c')), QStringLiteral("Prefeitura Municipal"));
    tavro::db::Dataset c(db);
    c.setSql(QStringLiteral("SELECT * FROM TB_COMERCIAL"));
    c.open();
    LinhaIrradiacao l = LinhaIrradiacaoDe(c, QDateTime(QDate(2026, 3, 15), QTime(0, 0, 7)));
    EXPECT_EQ(l.nomeDispositivo.size(), 100);
    EXPECT_EQ(l.hora, QStringLiteral("00:00:07"));
    EXPECT_EQ(RegistraItemLido(db, k, l), ResultadoTextoLido::Registrado);
    EXPECT_EQ(RegistraItemLido(db, k, l), ResultadoTextoLido::JaRetirado);
    QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_CONTRATO, IRR_BREAK, IRR_DISPOSITIVO, IRR_NOMEDISPOSITIVO, IRR_CLIENTE, "
                                         "IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA, IRR_CODIGO FROM TB_IRRADIACAO"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CT77"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("10:00"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("TEXTO0001"));
    EXPECT_EQ(q.value(3).toString(), QString(100, QLatin1Char('c')));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Prefeitura Municipal"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("00:30"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("T"));
    EXPECT_EQ(q.value(7).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("00:00:07"));
    EXPECT_GT(q.value(9).toInt(), 0);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL")).toInt(), 0);

    // A log row that cannot be written leaves the item in its block.
    const int k2 = linha(QStringLiteral("x"), QStringLiteral("y"));
    LinhaIrradiacao longa = l;
    longa.hora = QStringLiteral("00:00:00 e mais");
    EXPECT_THROW(RegistraItemLido(db, k2, longa), tavro::db::DatabaseError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_CODIGO = :K"), {{"K", k2}}).toInt(), 1);
}

// The first row of today's "dd/MM" by key, or "Nada consta..." when none or empty; Escape and a
// lost activation close it; closing frees it.
TEST_F(RegistroTest, CommemorativeDatePopUp)
{
    for (const auto& [dia, texto] : {std::pair{"07/09", "Independência do Brasil"}, std::pair{"07/09", "Segundo"},
                                     std::pair{"08/09", ""}})
        db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES (:D, :C)"),
                {{"D", QString::fromLatin1(dia)}, {"C", tavro::db::toStorage(QString::fromUtf8(texto))}});
    struct Caso {
        QDate dia;
        QString texto;
    };
    for (const Caso& k : {Caso{QDate(2026, 9, 7), QStringLiteral("Independência do Brasil")},
                          Caso{QDate(2026, 9, 8), QStringLiteral("Nada consta...")},
                          Caso{QDate(2026, 9, 9), QStringLiteral("Nada consta...")}}) {
        QPointer<TF_Data> f = new TF_Data(db, k.dia, QSize(649, 65));
        f->show();
        EXPECT_EQ(f->PData->text(), k.texto);
        EXPECT_EQ(f->size(), QSize(649, 65));
        EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::keyClick(f, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f);
    }
    QPointer<TF_Data> f = new TF_Data(db, QDate(2026, 9, 7), QSize(651, 67));
    f->show();
    QEvent saiu(QEvent::WindowDeactivate);
    QApplication::sendEvent(f, &saiu);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
}
