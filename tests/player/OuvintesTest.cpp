// Listener requests on the player's nucleus: the deck of the requests on the manual clock with
// the audio rendered offline, a real station database, the songs' and dedications' files.
// What the songs' log and the requests say after each way a request can go on air.
#include "NucleoDeTeste.h"

#include <QFile>

namespace {

// Requests of today: 1 and 2 ask for songs 101 and 102 (20 s each).
class OuvintesTest : public NucleoDeTeste {
public:
    // The cases of the table reach these.
    using NucleoDeTeste::dm;
    using NucleoDeTeste::station;
    // Every case starts from this state: the nucleus for station "ouvintes" started with the time
    // 10:00, the Pedidos folder that holds dedication files, listener 1, songs 101 and 102, and
    // two requests dated today. The table below calls TearDown and SetUp again before each case,
    // so no case sees another's rows or files.
    void SetUp() override
    {
        inicia(QStringLiteral("ouvintes"), QTime(10, 0));
        QDir().mkpath(station.folder + QStringLiteral("/Pedidos"));
        db.exec(QStringLiteral("INSERT INTO TB_OUVINTES (OUV_CODIGO, OUV_NOME, OUV_CIDADE, OUV_ESTADO) "
                               "VALUES (1, 'Maria', 'Pardo', 'SP')"));
        musica(101, QStringLiteral("Primeira"), QStringLiteral("Banda A"));
        musica(102, QStringLiteral("Segunda"), QStringLiteral("Banda B"));
        pedido(1, 101, hoje());
        pedido(2, 102, hoje());
    }
    // Adds a request for listener 1 with PED_TOCOU 'N', meaning not yet played. It is dated `dia`
    // at 09:00, so it counts for that day only, and it carries a fixed dedication text and type.
    void pedido(int codigo, int mus, const QDate& dia, const QString& titulo = {})
    {
        db.exec(QStringLiteral("INSERT INTO TB_PEDIDOS (PED_CODIGO, PED_TOCOU, PED_MUSICA, PED_DATA, OUV_CODIGO, "
                               "MUS_CODIGO, PED_OFERECE, PED_TPOFERECE) VALUES (:C, 'N', :T, :D, 1, :M, 'Para a mãe', 'E')"),
                {{"C", codigo}, {"T", titulo}, {"D", QDateTime(dia, QTime(9, 0))}, {"M", mus}});
    }
    QString oferecimento(int pedido) { return station.folder + QStringLiteral("/Pedidos/%1.mp3").arg(pedido); }
    // Writes a mono WAV at kTaxa to the request's .mp3 path, with llround(segundos * kTaxa)
    // frames; for example, 8 s gives 8 * kTaxa frames. The ASSERT inside this helper returns only
    // from the helper, so the calling case goes on even if the write fails.
    void gravaOferecimento(int pedido, double segundos)
    {
        ASSERT_FALSE(fixtures::writeWav(oferecimento(pedido), {kTaxa, 1, std::llround(segundos * kTaxa),
                                                               fixtures::Sample::Pcm16, fixtures::level(0.2f)})
                         .isEmpty());
    }
    TOuvintes& o() { return nucleo->Ouvintes; }
    // The list of today, on request `codigo`.
    void seleciona(int codigo)
    {
        // Refreshes the list of today's requests before locating one, so a request added in SetUp
        // or a case is already there. As in gravaOferecimento, a failed locate ends only this
        // helper.
        o().AtualizaPedidos();
        ASSERT_TRUE(dm->Q_Ouvintes.locate(QStringLiteral("PED_CODIGO"), codigo));
    }
    // Converts seconds to milliseconds on the manual clock; 14.5 s becomes 14500 ms. Deck progress
    // and timers move only through this call.
    void passa(double segundos) { clock->advance(qint64(segundos * 1000)); }
    // Reads PED_TOCOU for one request; in these cases it is "S" once the request has played or
    // been dismissed, and "N" before that.
    QString tocou(int pedido)
    {
        return db.scalar(QStringLiteral("SELECT PED_TOCOU FROM TB_PEDIDOS WHERE PED_CODIGO = :C"), {{"C", pedido}})
            .toString();
    }
    using NucleoDeTeste::tocadas;
    // Counts the rows in TB_ECAD; the loop expects one row for each song logged in TB_TOCADAS.
    int ecad() { return linhas("TB_ECAD"); }
};

// One row of the table: a name for the trace, the actions to run, and the state expected after
// them.
struct Caso {
    const char* nome;
    std::function<void(OuvintesTest&)> faz;
    QStringList tocadas;   // TB_TOCADAS afterwards
    QString tocou1, tocou2; // PED_TOCOU of requests 1 and 2
    int noDeck;            // PedidoTocando, 0 when the deck never opened
    bool deckTocando;      // the deck still plays
};

TEST_F(OuvintesTest, EachWayARequestGoesOnAir)
{
    // Both songs last 20 s, so 70 % is 14 s. Stopping at 10 s (50 %) logs nothing, while 14.5 s
    // logs the song. A Mixar logs at once even at 6 s (30 %), and a fade or mix runs about 5 s
    // before the next request starts.
    const QList<Caso> casos = {
        {"stopped at 50 %: pending, unlogged",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(10);
             EXPECT_GT(t.o().estado.ProgressOuvinte, 0);
             t.o().BStopClick();
             EXPECT_EQ(t.o().estado.ProgressOuvinte, 0) << "the gauge goes back with the counter";
             t.passa(1);
         },
         {}, "N", "N", 1, false},
        {"played to 70 %: logged and marked",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(14.5);
         },
         {"Primeira"}, "S", "N", 1, true},
        {"played to its end: logged once",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(25);
         },
         {"Primeira"}, "S", "N", 1, false},
        {"seek from 50 % to 90 %: logged once",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(2);
             // Track starts a drag and TrackEnd sets the position in percent. A jump to 50 % logs
             // nothing, but a jump to 90 % (18 s) passes 70 %, and the song then runs out within
             // the following 5.5 s.
             t.o().TBProgressOuvinteTrack();
             t.o().TBProgressOuvinteTrackEnd(50);
             t.passa(0.5);
             EXPECT_TRUE(t.tocadas().isEmpty());
             t.o().TBProgressOuvinteTrack();
             t.o().TBProgressOuvinteTrackEnd(90);
             t.passa(0.5);
             EXPECT_EQ(t.o().estado.ProgressOuvinte >= 90, true);
             t.passa(5);
         },
         {"Primeira"}, "S", "N", 1, false},
        {"faded at the start: stopped after 5 s, volume back to 0, unlogged",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(1);
             // The fade begins 1 s in. At 4 s into the fade the volume is below -3000 and the deck
             // still runs; by 5.3 s it has stopped and the volume is back at 0.
             t.o().BFadeClick();
             t.passa(4);
             EXPECT_TRUE(t.o().AM_Ouvintes().volume() < -3000);
             EXPECT_EQ(t.o().AM_Ouvintes().state(), tavro::audio::Deck::Running);
             t.passa(1.3);
             EXPECT_EQ(t.o().AM_Ouvintes().volume(), 0);
             EXPECT_TRUE(t.o().estado.BPlayHabilitado);
         },
         {}, "N", "N", 1, false},
        {"Mixar at 30 %: logged, marked, faded, then the next request plays",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(6);
             // At 6 s into a 20 s song, Mixar logs "Primeira" before the fade ends. After 5.5 s
             // request 2 is on the deck, yet its PED_TOCOU stays "N" because it has played only
             // briefly.
             t.o().SBMixaAreaClick();
             EXPECT_EQ(t.tocadas(), QStringList{"Primeira"});
             t.passa(5.5);
         },
         {"Primeira"}, "S", "N", 2, true},
        {"Mixar after 70 %: no second row",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(15);
             t.o().SBMixaAreaClick();
             t.passa(5.5);
         },
         {"Primeira"}, "S", "N", 2, true},
        {"Mixar, then the announcer's stop during the fade: nothing starts after it",
         [](OuvintesTest& t) {
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(6);
             t.o().SBMixaAreaClick();
             t.passa(1);
             // A stop during the mix's fade cancels the request that was queued, so PedidoTocando
             // stays 1 and the deck ends up idle.
             t.o().BStopClick();
             t.passa(6);
         },
         {"Primeira"}, "S", "N", 1, false},
        {"Mixar with nothing on the deck: the current request plays, nothing logged",
         [](OuvintesTest& t) {
             t.seleciona(2);
             // With the deck idle, Mixar simply plays the selected request 2. After 1 s it is far
             // from 70 %, so nothing is logged.
             t.o().SBMixaAreaClick();
             t.passa(1);
         },
         {}, "N", "N", 2, true},
        {"Mixar during a dedication: the next request plays",
         [](OuvintesTest& t) {
             t.gravaOferecimento(1, 8);
             t.seleciona(1);
             // A Mixar during the 8 s dedication marks request 1 "S" without logging its song,
             // clears TocandoOferecimento and moves on to request 2.
             t.o().BPlayOfereceClick();
             t.passa(1);
             t.o().SBMixaAreaClick();
             t.passa(5.5);
             EXPECT_FALSE(t.o().estado.TocandoOferecimento);
         },
         {}, "S", "N", 2, true},
        {"a dedication, deleted at its end, then its song, logged at 70 %",
         [](OuvintesTest& t) {
             // While the 2 s dedication plays, the grid is disabled. By 2.5 s the file is deleted
             // and the grid is enabled again, but the song is not logged yet; the next 15 s carry
             // it past 70 % of its 20 s.
             t.gravaOferecimento(1, 2);
             t.seleciona(1);
             t.o().BPlayOfereceClick();
             EXPECT_FALSE(t.o().estado.GradeHabilitada);
             t.passa(2.5);
             EXPECT_FALSE(QFile::exists(t.oferecimento(1)));
             EXPECT_FALSE(t.o().estado.TocandoOferecimento);
             EXPECT_TRUE(t.o().estado.GradeHabilitada);
             EXPECT_TRUE(t.tocadas().isEmpty());
             t.passa(15);
         },
         {"Primeira"}, "S", "N", 1, true},
        {"a poll that moves the list during a dedication: that request's file and song",
         [](OuvintesTest& t) {
             t.gravaOferecimento(1, 6);
             t.gravaOferecimento(2, 2);
             t.seleciona(2);
             t.o().BPlayOfereceClick();
             t.passa(1);
             // The poll moves the list's cursor to request 1, but the deck keeps request 2. Only
             // request 2's dedication file is deleted, its song "Segunda" is logged, and request 2
             // is the one marked.
             t.o().AtualizaPedidos(false); // the list back on its first request
             ASSERT_EQ(t.dm->Q_Ouvintes.asInteger(QStringLiteral("PED_CODIGO")), 1);
             t.passa(1.5);
             EXPECT_FALSE(QFile::exists(t.oferecimento(2)));
             EXPECT_TRUE(QFile::exists(t.oferecimento(1)));
             t.passa(15);
         },
         {"Segunda"}, "N", "S", 2, true},
        {"dismissed: marked, nothing logged",
         [](OuvintesTest& t) {
             t.seleciona(2);
             // Dismissing marks the request "S" without opening the deck, so PedidoTocando stays
             // 0.
             t.o().BExcluirClick();
         },
         {}, "N", "S", 0, false},
        {"a song missing its file: nothing opens",
         [](OuvintesTest& t) {
             // Without M101.wav, play opens nothing and the play button stays enabled.
             QFile::remove(t.station.folder + QStringLiteral("/drives/d/Musicas/M101.wav"));
             t.seleciona(1);
             t.o().BPlayClick();
             t.passa(1);
             EXPECT_TRUE(t.o().estado.BPlayHabilitado);
         },
         {}, "N", "N", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture has already run SetUp once for this test, so each case first tears down that
        // state.
        TearDown();
        SetUp();
        c.faz(*this);
        EXPECT_EQ(tocadas(), c.tocadas);
        // Each logged song also has exactly one TB_ECAD row, so the count must equal the list
        // size.
        EXPECT_EQ(ecad(), c.tocadas.size());
        EXPECT_EQ(tocou(1), c.tocou1);
        EXPECT_EQ(tocou(2), c.tocou2);
        EXPECT_EQ(o().estado.PedidoTocando, c.noDeck);
        EXPECT_EQ(o().AM_Ouvintes().state() == tavro::audio::Deck::Running, c.deckTocando);
    }
}

TEST_F(OuvintesTest, AShortSongCannotSkipItsLog)
{
    // M101.wav is replaced with a 0.3 s file. The whole song ends within the first second, and it
    // must still be logged and its request marked.
    arquivo(QStringLiteral("M101.wav"), 0.3, "d/Musicas");
    seleciona(1);
    o().BPlayClick();
    passa(1);
    EXPECT_EQ(tocadas(), QStringList{"Primeira"});
    EXPECT_EQ(tocou(1), QStringLiteral("S"));
}

TEST_F(OuvintesTest, ItsLogIsItsOwnBesideTheSingleSong)
{
    musica(103, QStringLiteral("Avulsa"), QStringLiteral("Banda C"));
    cfg("CFG_MUSICAS", "S");
    // Reopening the query makes song 103, added above, visible to locate.
    dm->Q_Musicas.close();
    dm->Q_Musicas.open();
    ASSERT_TRUE(dm->Q_Musicas.locate(QStringLiteral("MUS_CODIGO"), 103));
    nucleo->Avulsos.SBPlayMusicaClick();
    passa(2);
    seleciona(1);
    o().BPlayClick();
    passa(25);
    // The two logs come from separate decks and their order is not fixed, so the list is sorted
    // before comparing.
    QStringList l = tocadas();
    l.sort();
    EXPECT_EQ(l, (QStringList{"Avulsa", "Primeira"}));
}

TEST_F(OuvintesTest, PollingBlinksWhileRequestsArePendingAndOnlyTodays)
{
    // Request 3 is dated yesterday, so it must not appear in the list.
    pedido(3, 101, hoje().addDays(-1));
    o().Ativa();
    o().AtualizaPedidos();
    QList<int> listados;
    dm->Q_Ouvintes.fetchAll();
    for (int i = 0; i < dm->Q_Ouvintes.fetchedCount(); ++i)
        listados << dm->Q_Ouvintes.valueAt(i, dm->Q_Ouvintes.fieldIndex(QStringLiteral("PED_CODIGO"))).toInt();
    EXPECT_EQ(listados, (QList<int>{1, 2}));
    EXPECT_TRUE(o().estado.Piscando);
    // While requests are pending the blink is on, and Fase changes within 0.5 s.
    const int fase = o().estado.Fase;
    passa(0.5);
    EXPECT_NE(o().estado.Fase, fase);

    // The window shown: no polling, no blink; hidden again: the polling goes on.
    o().Abre();
    // With the window open, polling stops and the blink is off. After Fecha, the next poll within
    // 10 s turns the blink back on because requests are still pending.
    EXPECT_FALSE(o().estado.Piscando);
    EXPECT_FALSE(o().TimerBuscaPedido->isActive());
    o().Fecha();
    EXPECT_TRUE(o().TimerBuscaPedido->isActive());
    passa(10);
    EXPECT_TRUE(o().estado.Piscando);

    // Once both of today's requests are marked, the next poll finds nothing pending, so the blink
    // stops and Fase resets to 0.
    o().MarcaTocado(1);
    o().MarcaTocado(2);
    passa(10);
    EXPECT_FALSE(o().estado.Piscando);
    EXPECT_EQ(o().estado.Fase, 0);
}

} // namespace
