// The now-playing request: the letters cleaned, the values encoded, and the GET as a loopback
// server receives it; a server that is down or silent costs the caller nothing.
#include "tests/support/ServidorHttp.h"
#include "shared/AvisoWeb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using tavro::test::espera;
using tavro::test::parametros;
using tavro::test::Servidor;

TEST(LimpaTextoWeb, AccentsAndSignsBecomePlainLetters)
{
    const struct {
        const char16_t* de;
        const char16_t* para;
    } casos[] = {
        {u"àâáã ÃÁÂÀ", u"aaaa AAAA"},
        {u"éê ÊÉ í Í", u"ee EE i I"},
        {u"õôó ÕÓÔ úü ÚÜ", u"ooo OOO uu UU"},
        {u"ç Ç º ª", u"c C o a"},
        {u"João & Maria", u"Joao e Maria"},
        // Grave-accented e, i, o, u and the like pass unchanged.
        {u"è ì ò ù È ñ", u"è ì ò ù È ñ"},
        {u"", u""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LimpaTextoWeb(QString::fromUtf16(c.de)), QString::fromUtf16(c.para)) << QString::fromUtf16(c.de).toStdString();
}

TEST(EnderecoWeb, OnlyHttpAndHttpsBases)
{
    for (const char* base : {"", "ftp://site/x", "file:///etc/passwd", "javascript:alert(1)", "http://", "site.com/np",
                             "https:///x"})
        EXPECT_FALSE(EnderecoWeb(QString::fromLatin1(base), QStringLiteral("A"), {}, {}, {}).isValid()) << base;
    const QUrl u = EnderecoWeb(QStringLiteral(" HTTPS://radio.example/np?id=1 "), QStringLiteral("Lá"), {}, {}, {});
    ASSERT_TRUE(u.isValid());
    EXPECT_EQ(u.toEncoded(), QByteArray("https://radio.example/np?id=1&mus=LA&int=&nextmus=&nextint="));
}

TEST(AvisoWeb, TheServerGetsTheCleanedUpperCasedValues)
{
    Servidor servidor;
    AvisoWeb aviso;
    int terminados = 0;
    QObject::connect(&aviso, &AvisoWeb::terminou, [&] { ++terminados; });

    const QString base = servidor.base();
    aviso.AtualizaWeb(base, QStringLiteral("Canção do Mar"), QStringLiteral("João & Maria"), {}, {});
    ASSERT_TRUE(espera([&] { return terminados == 1; }));
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_TRUE(servidor.pedidos[0].startsWith(QStringLiteral("GET /agora.php?radio=7&mus=")));
    EXPECT_EQ(parametros(servidor.pedidos[0], base),
              QStringLiteral("&mus=CANCAO DO MAR&int=JOAO E MARIA&nextmus=&nextint="));

    // A spot: four empty values. Characters that mean something in an address arrive as
    // written, and add no parameter; a letter outside the cleaning goes as UTF-8.
    aviso.AtualizaWeb(base, {}, {}, {}, {});
    ASSERT_TRUE(espera([&] { return terminados == 2; }));
    aviso.AtualizaWeb(base, QStringLiteral("Rock #1 + 2"), QStringLiteral("a=b?c%20"), QStringLiteral("Mère"),
                      QStringLiteral("Zé"));
    ASSERT_TRUE(espera([&] { return terminados == 3; }));
    ASSERT_EQ(servidor.pedidos.size(), 3);
    EXPECT_EQ(parametros(servidor.pedidos[1], base), QStringLiteral("&mus=&int=&nextmus=&nextint="));
    EXPECT_TRUE(servidor.pedidos[2].contains(QStringLiteral("&mus=ROCK%20%231%20%2B%202&int=A%3DB%3FC%2520&")))
        << servidor.pedidos[2].toStdString();
    EXPECT_EQ(parametros(servidor.pedidos[2], base),
              QStringLiteral("&mus=ROCK #1 + 2&int=A=B?C%20&nextmus=MÈRE&nextint=ZE"));
}

TEST(AvisoWeb, ADeadOrSilentServerCostsTheCallerNothing)
{
    quint16 porta = 0;
    {
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
        porta = fechado.serverPort();
    }
    AvisoWeb aviso;
    aviso.setTempoLimiteMs(300);
    int terminados = 0;
    QObject::connect(&aviso, &AvisoWeb::terminou, [&] { ++terminados; });
    QElapsedTimer t;
    t.start();
    aviso.AtualizaWeb(QStringLiteral("http://127.0.0.1:%1/np?x=1").arg(porta), QStringLiteral("A"), {}, {}, {});
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_TRUE(espera([&] { return terminados == 1; }));

    // A server that takes the request and never answers: ended by the time limit.
    Servidor mudo(false);
    t.restart();
    aviso.AtualizaWeb(mudo.base(), QStringLiteral("B"), {}, {}, {});
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_TRUE(espera([&] { return terminados == 2; }));
    EXPECT_EQ(mudo.pedidos.size(), 1);
    EXPECT_FALSE(aviso.emAndamento());

    // A base that is not http or https sends nothing at all.
    aviso.AtualizaWeb(QStringLiteral("file:///etc/passwd"), QStringLiteral("C"), {}, {}, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(terminados, 2);
}

namespace {
QStringList* avisosQt = nullptr;
void guardaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (avisosQt && tipo != QtDebugMsg && tipo != QtInfoMsg)
        avisosQt->append(texto);
}
} // namespace

// A song that starts just as the previous request fails: the failed request is let go without
// a word on standard error, and the new one is sent.
TEST(AvisoWeb, ANewSongAsTheLastRequestFailsLetsItGoQuietly)
{
    quint16 porta = 0;
    {
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
        porta = fechado.serverPort();
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1/np?x=1").arg(porta);
    QStringList avisos;
    avisosQt = &avisos;
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    struct Restaura {
        QtMessageHandler h;
        ~Restaura()
        {
            qInstallMessageHandler(h);
            avisosQt = nullptr;
        }
    } restaura{anterior};

    AvisoWeb aviso;
    int terminados = 0;
    QObject::connect(&aviso, &AvisoWeb::terminou, [&] { ++terminados; });
    aviso.AtualizaWeb(base, QStringLiteral("A"), {}, {}, {});
    QNetworkReply* primeira = aviso.findChild<QNetworkReply*>();
    ASSERT_TRUE(primeira);
    bool novaMusica = false;
    QObject::connect(primeira, &QNetworkReply::errorOccurred, [&] {
        if (!novaMusica) {
            novaMusica = true;
            aviso.AtualizaWeb(base, QStringLiteral("B"), {}, {}, {});
        }
    });
    EXPECT_TRUE(espera([&] { return terminados == 2; }));
    EXPECT_TRUE(novaMusica);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
