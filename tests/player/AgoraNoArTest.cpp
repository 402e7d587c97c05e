// Now playing: each deck that opens an item tells the station's web site (CFG_WEB "S") through
// a loopback server: the single song, a spot of a block, the music list with its next song.
#include "tests/player/NucleoDeTeste.h"
#include "tests/support/ServidorHttp.h"

using tavro::test::espera;
using tavro::test::parametros;

namespace {

class AgoraNoAr : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("agoranoar"), QTime(10, 0, 0));
        cfg("CFG_WEB", "S");
        cfg("CFG_WEBLINK", servidor.base());
    }
    // The requests' parameters as the site reads them, once `n` came.
    QStringList recebidos(int n)
    {
        // The decks open on the clock; the request travels on the event loop.
        clock->advance(10);
        espera([&] { return servidor.pedidos.size() >= n; });
        QStringList l;
        for (const QString& p : std::as_const(servidor.pedidos))
            l << parametros(p, servidor.base());
        return l;
    }

    tavro::test::Servidor servidor;
};

} // namespace

TEST_F(AgoraNoAr, TheSingleSongGoesWithoutANextOne)
{
    musica(1, QStringLiteral("Canção do Mar"), QStringLiteral("João & Maria"));
    tavro::db::Dataset& m = dm->Q_Musicas;
    m.close();
    m.open();
    ASSERT_TRUE(m.locate(QStringLiteral("MUS_CODIGO"), 1));
    nucleo->Avulsos.SBPlayMusicaClick();
    EXPECT_EQ(recebidos(1), QStringList{"&mus=CANCAO DO MAR&int=JOAO E MARIA&nextmus=&nextint="});
}

TEST_F(AgoraNoAr, ASpotOfABlockSendsFourEmptyValuesAndNothingGoesWhenTheRequestIsOff)
{
    blocoNoAr(QStringLiteral("10:00"), {{"A", 10}, {"B", 10}});
    EXPECT_EQ(recebidos(1), QStringList{"&mus=&int=&nextmus=&nextint="});
    cfg("CFG_WEB", "N");
    clock->advance(3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(servidor.pedidos.size(), 1);
    EXPECT_TRUE(nucleo->NoAr.BlocoNoAr);
}

// The music list names the next song: its interpreter, then its title, as the site reads them.
TEST_F(AgoraNoAr, TheMusicListNamesTheNextSong)
{
    listaArea({{1, "Um - Xis", "Xis"}, {2, "Dois - Ypsilon", "Ypsilon"}});
    nucleo->Area.SBPlayAreaClick();
    EXPECT_EQ(recebidos(1), QStringList{"&mus=UM&int=XIS&nextmus=YPSILON&nextint=DOIS"});
}

// The site down: the song starts on time and nothing is said.
TEST_F(AgoraNoAr, ASiteThatIsDownCostsTheDeckNothing)
{
    quint16 porta = 0;
    {
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
        porta = fechado.serverPort();
    }
    cfg("CFG_WEBLINK", QStringLiteral("http://127.0.0.1:%1/agora.php").arg(porta));
    nucleo->Web.setTempoLimiteMs(300);
    int terminados = 0;
    QObject::connect(&nucleo->Web, &AvisoWeb::terminou, [&] { ++terminados; });
    musica(1, QStringLiteral("Canção do Mar"), QStringLiteral("João & Maria"));
    tavro::db::Dataset& m = dm->Q_Musicas;
    m.close();
    m.open();
    nucleo->Avulsos.SBPlayMusicaClick();
    clock->advance(10);
    EXPECT_EQ(nucleo->Avulsos.AM_Musica1().state(), tavro::audio::Deck::Running);
    EXPECT_TRUE(espera([&] { return terminados == 1; }));
    EXPECT_TRUE(servidor.pedidos.isEmpty());
    EXPECT_EQ(nucleo->Avulsos.AM_Musica1().state(), tavro::audio::Deck::Running);
}
