// The music list, the time call and the jingle ducking on a manual clock with the audio rendered
// offline and a real station database: hand-overs on the mix frame, rows passed over, the song
// log once per airing, the stop row, repeat, shuffle, a block due during a song, the time-call
// files at 09:05, and the music ducked under a jingle along a smooth ramp.
#include "NucleoDeTeste.h"
#include "platform/fs/PathMap.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <random>
#include <set>

using tavro::audio::Deck;

namespace {

constexpr int kTaxa = NucleoDeTeste::kTaxa;

struct Linha {
    QString nome;
    QString tipo;  // "M", "V", "E" or ""
    QString disp;  // file code ("" for none)
    int musica = 0;
};

class AreaTeste : public NucleoDeTeste {
protected:
    void SetUp() override { inicia(QTime(8, 0, 0)); }

    void inicia(const QTime& inicio)
    {
        MontagemNucleo m;
        m.pastas << QStringLiteral("drives/c/Comercial/Horas/TODOS") << QStringLiteral("drives/c/Textos");
        m.linha = false;
        ASSERT_NO_FATAL_FAILURE(NucleoDeTeste::inicia(QStringLiteral("area"), inicio, m));
        noAr = &nucleo->NoAr;
        blocos = &nucleo->Blocos;
        motor = &nucleo->MotorBloco;
        area = &nucleo->Area;
        hora = &nucleo->HoraCerta;
        avulsos = &nucleo->Avulsos;
        cfg("CFG_MIXMUSICAS", 500);
        cfg("CFG_MIXVINHETAS", 500);
    }

    QString pasta(const char* sub) const { return station.folder + QStringLiteral("/drives/") + QLatin1String(sub) + u'/'; }
    void mp3(const QString& caminho, double segundos, float nivel)
    {
        const QString fonte = caminho + QStringLiteral(".src.wav");
        wav(fonte, segundos, nivel);
        ASSERT_FALSE(fixtures::encode(fonte, caminho, {"-c:a", "libmp3lame", "-b:a", "128k"}).isEmpty());
        QFile::remove(fonte);
    }
    void musica(const QString& codigo, double segundos, float nivel) { wav(pasta("d/Musicas") + codigo + ".wav", segundos, nivel); }
    void comercial(const QString& codigo, double segundos, float nivel) { wav(pasta("c/Comercial") + codigo + ".wav", segundos, nivel); }

    // The list, in this order; returns the codes of the rows.
    QList<int> lista(const QList<Linha>& linhas)
    {
        QList<int> codigos;
        double ordem = 1;
        for (const Linha& l : linhas) {
            const int codigo = dm->GeraCodigo(QStringLiteral("GEN_AREA"));
            db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_EXTENSAO, ARE_TIPO, "
                                   "ARE_ORDEM, ARE_DRIVE, ARE_INTERPRETE, MUS_CODIGO) VALUES (:C, :D, :N, :X, :T, :O, :DR, :I, :M)"),
                    {{"C", codigo}, {"D", l.disp}, {"N", l.nome}, {"X", QStringLiteral("wav")}, {"T", l.tipo}, {"O", ordem},
                     {"DR", QStringLiteral("D:")}, {"I", QStringLiteral("Intérprete")}, {"M", l.musica}});
            codigos << codigo;
            ordem += 1;
        }
        dm->Q_Area.close();
        dm->Q_Area.open();
        dm->Q_Area.first();
        return codigos;
    }
    static Linha cancao(const char* codigo, int mus)
    {
        return Linha{QStringLiteral("Canção %1 - Intérprete").arg(QLatin1String(codigo)), QStringLiteral("M"),
                     QLatin1String(codigo), mus};
    }

    bool ociosa() const { return noAr->AreaOciosa && !noAr->AreaNoAr; }

    // The rows aired, in order, as their open handlers saw them.
    void segueAberturas()
    {
        QObject::connect(area, &TArea::EstadoMudou, [this] {
            if (noAr->CodigoAreaAtual != ultimo_ && (area->TimerArea1()->isActive() || area->TimerArea2()->isActive())) {
                ultimo_ = noAr->CodigoAreaAtual;
                const Deck& d = area->TimerArea1()->isActive() ? area->AM_Area1() : area->AM_Area2();
                if (d.currentPosition() < 0.3)
                    aberturas << ultimo_;
            }
        });
    }

    TEstadoNoAr* noAr = nullptr;
    TBlocos* blocos = nullptr;
    TMotorBloco* motor = nullptr;
    TArea* area = nullptr;
    THoraCerta* hora = nullptr;
    TDecksAvulsos* avulsos = nullptr;
    QList<int> aberturas;
    int ultimo_ = -1;
};

} // namespace

// ---------------------------------------------------------------- order, passed rows, the log

TEST_F(AreaTeste, SongsAroundMissingRowsPlayOnTheMixFrameAndEachIsLoggedOnce)
{
    // Long enough for the gauge (whole seconds) to pass 70 % at the mix point.
    musica("A", 6, 0.125f);
    musica("B", 6, 0.25f);
    lista({cancao("A", 41), cancao("X", 42), Linha{QStringLiteral("Vinheta"), QStringLiteral("V"), QStringLiteral("VX")},
           cancao("B", 43)});
    out->setCapture(true);
    area->TocarAreaExecute();
    EXPECT_TRUE(area->estado.AberturaAreaPendente);
    EXPECT_FALSE(noAr->AreaOciosa);
    EXPECT_TRUE(noAr->AreaNoAr);
    area->TocarAreaExecute(); // a second F4 before the deck opened does nothing
    clock->advance(10);
    EXPECT_FALSE(area->estado.AberturaAreaPendente);
    EXPECT_EQ(noAr->MensagemStatus, "\"Executando Canção A - Intérprete\"");

    ASSERT_TRUE(avancaAte([&] { return ociosa(); }, 15000));
    EXPECT_EQ(noAr->MensagemStatus, kEsperandoComando);
    EXPECT_TRUE(area->estado.DestaqueAreaApagado);
    EXPECT_EQ(tocadas(), (QStringList{"Canção A", "Canção B"}));
    EXPECT_EQ(linhas("TB_ECAD"), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TB_ECAD WHERE MUS_CODIGO = 41").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TB_ECAD WHERE MUS_CODIGO = 43").toInt(), 1);
    clock->advance(1000);
    // The durations were learned from the files.
    EXPECT_EQ(db.scalar("SELECT ARE_TEMPO FROM TB_AREA WHERE ARE_DISPOSITIVO = 'A'").toString(), "00:06");

    // B starts exactly 500 ms before A's end, the rows between passed over meanwhile.
    const qint64 a = primeiroAcima(0.06f);
    const qint64 b = primeiroAcima(0.3f, a);
    ASSERT_GE(a, 0);
    EXPECT_EQ(b - a, 6 * kTaxa - kTaxa / 2);
    EXPECT_NEAR(em(b + kTaxa / 2), 0.25f, 0.002f);
}

// A stop right after the next song opened, before its gauge moved, logs only the song that
// played: the new one has not played 70 %, whatever the previous song's gauge last showed.
TEST_F(AreaTeste, AStopJustAfterTheNextSongOpenedLogsOnlyTheSongThatPlayed)
{
    musica("A", 6, 0.125f);
    musica("B", 6, 0.25f);
    lista({cancao("A", 41), cancao("B", 42)});
    area->TocarAreaExecute();
    ASSERT_TRUE(avancaAte([&] { return noAr->MensagemStatus == "\"Executando Canção B - Intérprete\""; }, 8000));
    EXPECT_LT(area->AM_Area2().currentPosition(), 0.1);
    area->SBStopAreaClick();
    clock->advance(1000);
    EXPECT_EQ(tocadas(), QStringList{"Canção A"});
    EXPECT_EQ(linhas("TB_ECAD"), 1);
}

// The same on the single song deck: a song chosen while another played past 70 % and stopped
// at once is not logged; the one it replaced, which played far enough, is.
TEST_F(AreaTeste, AStopJustAfterASingleSongOpenedDoesNotLogItButLogsTheSongItReplaced)
{
    cfg("CFG_MUSICAS", "S");
    for (int c : {1, 2}) {
        musica(QStringLiteral("S%1").arg(c), 6, 0.25f);
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                               "MUS_EXTENSAO, MUS_DRIVE) VALUES (:C, :D, :N, 'Intérprete', '00:06', 'wav', 'D:')"),
                {{"C", c}, {"D", QStringLiteral("S%1").arg(c)}, {"N", QStringLiteral("Avulsa %1").arg(c)}});
    }
    tavro::db::Dataset& m = dm->Q_Musicas;
    m.close();
    m.open();
    ASSERT_TRUE(m.locate(QStringLiteral("MUS_CODIGO"), 1));
    avulsos->SBPlayMusicaClick();
    clock->advance(5000);
    EXPECT_GE(avulsos->estado.ProgressMusica, 70);
    ASSERT_TRUE(m.locate(QStringLiteral("MUS_CODIGO"), 2));
    avulsos->SBPlayMusicaClick();
    clock->advance(10);
    EXPECT_LT(avulsos->AM_Musica1().currentPosition(), 0.1);
    avulsos->SBStopMusicaClick();
    clock->advance(1000);
    EXPECT_EQ(tocadas(), QStringList{"Avulsa 1"});
    EXPECT_EQ(linhas("TB_ECAD"), 1);
}

TEST_F(AreaTeste, TheStopRowStopsTheListAndF4GoesOnAfterIt)
{
    musica("A", 2, 0.125f);
    musica("B", 2, 0.25f);
    const QList<int> c = lista({cancao("A", 1), Linha{kLinhaPausa, QString(), QString()}, cancao("B", 2)});
    segueAberturas();
    area->SBPlayAreaClick();
    ASSERT_TRUE(avancaAte([&] { return ociosa(); }, 5000));
    EXPECT_NEAR(area->AM_Area1().currentPosition(), 1.5, 0.11); // stopped at A's mix point, A plays out
    EXPECT_EQ(noAr->MensagemStatus, kEsperandoComando);
    EXPECT_EQ(area->NomeLinha(), "Canção B - Intérprete");
    clock->advance(2000);
    EXPECT_EQ(aberturas, QList<int>{c[0]});
    EXPECT_NE(area->AM_Area2().state(), Deck::Running);

    area->TocarAreaExecute();
    clock->advance(10);
    EXPECT_EQ(aberturas, (QList<int>{c[0], c[2]}));
    EXPECT_EQ(area->AM_Area1().state(), Deck::Running);
}

// Automatic operation with music between the blocks: a stop row that closes the list stops it;
// once a block has ended the list goes on from its first row, as at its end.
TEST_F(AreaTeste, AListStoppedByItsClosingStopRowStartsAgainAfterABlockInAutomaticOperation)
{
    musica("A", 2, 0.125f);
    musica("B", 2, 0.25f);
    const QList<int> c = lista({cancao("A", 1), cancao("B", 2), Linha{kLinhaPausa, QString(), QString()}});
    db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, PRA_HORAFINAL, "
                           "PRA_OPERADOR, PRA_PLAYAREA) VALUES (:I, :F, '00:00', '23:59', 'S', 'S')"),
            {{"I", meiaNoite()}, {"F", meiaNoite().addDays(1)}});
    dm->Q_ProgAuto.close();
    dm->Q_ProgAuto.open();
    dm->Q_ProgAuto.first();
    noAr->SetAutomatico(true);
    segueAberturas();
    area->SBPlayAreaClick();
    ASSERT_TRUE(avancaAte([&] { return ociosa(); }, 8000));
    clock->advance(2000);
    EXPECT_EQ(aberturas, (QList<int>{c[0], c[1]}));
    area->IniciaDepoisDoAtual(); // what the block's end asks
    clock->advance(10);
    EXPECT_EQ(aberturas, (QList<int>{c[0], c[1], c[0]}));
    EXPECT_FALSE(ociosa());
}

TEST_F(AreaTeste, RepeatStartsTheListAgainFromItsFirstRow)
{
    musica("A", 2, 0.125f);
    musica("B", 2, 0.25f);
    const QList<int> c = lista({cancao("A", 1), cancao("B", 2)});
    area->SBRepeatClick();
    EXPECT_TRUE(area->estado.Repeat);
    segueAberturas();
    area->SBPlayAreaClick();
    clock->advance(7000);
    ASSERT_GE(aberturas.size(), 4);
    EXPECT_EQ(aberturas.mid(0, 4), (QList<int>{c[0], c[1], c[0], c[1]}));
    EXPECT_FALSE(ociosa());
    EXPECT_EQ(tocadas().mid(0, 3), (QStringList{"Canção A", "Canção B", "Canção A"}));
}

TEST_F(AreaTeste, ShuffleDrawsEveryRowOnceBeforeAnyRepeats)
{
    QList<Linha> ls;
    for (int i = 0; i < 5; ++i) {
        const QString cod = QStringLiteral("S%1").arg(i);
        musica(cod, 1, 0.1f);
        ls << Linha{"Canção " + cod, QStringLiteral("M"), cod, i + 1};
    }
    const QList<int> c = lista(ls);
    std::mt19937 g(20261214);
    area->Aleatorio = [&g](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(g)); };
    area->SBShuffleClick();
    EXPECT_TRUE(area->estado.Shuffle);
    ASSERT_TRUE(area->estado.ListaSorteados.has_value());
    segueAberturas();
    area->SBPlayAreaClick();
    ASSERT_TRUE(avancaAte([&] { return aberturas.size() >= 11; }, 20000));
    EXPECT_EQ(aberturas.first(), c[0]); // the start plays the cursor row; the draws come after
    for (int volta = 0; volta < 2; ++volta) {
        const QList<int> draws = aberturas.mid(1 + volta * 5, 5);
        EXPECT_EQ(std::set<int>(draws.begin(), draws.end()), std::set<int>(c.begin(), c.end())) << "round " << volta;
    }
    area->SBShuffleClick();
    EXPECT_FALSE(area->estado.ListaSorteados.has_value());
}

// ---------------------------------------------------------------- a block due during a song

TEST_F(AreaTeste, ABlockDueDuringASongStartsOnThatSongsMixFrame)
{
    musica("A", 4, 0.125f);
    musica("B", 4, 0.125f);
    comercial("S1", 2, 0.5f);
    const QDateTime hoje = meiaNoite();
    db.exec("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA) VALUES (GEN_ID(GEN_BREAK, 1), '08:00', :D)",
            {{"D", hoje}});
    db.exec("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, COM_EXTENSAO, "
            "COM_ORDEM, COM_TIPO, COM_DATA) VALUES (GEN_ID(GEN_COMERCIAL, 1), '08:00', 'S1', 'Spot', '00:02', 'wav', 1, "
            "'C', :D)",
            {{"D", hoje}});
    Dataset& b = dm->Q_Break2;
    b.setSql(QStringLiteral("Select Break_Break, Break_Duracao, Break_Codigo, Break_Data from Tb_Break "
                            "where Break_Data = :D order by Break_Break"));
    b.setParam("D", hoje);
    b.open();
    blocos->LBBreakClick();
    lista({cancao("A", 1), cancao("B", 2)});
    out->setCapture(true);
    area->SBPlayAreaClick();
    clock->advance(1000);
    noAr->BreakPendente = true; // the schedule found the block due
    ASSERT_TRUE(avancaAte([&] { return noAr->BlocoNoAr; }, 5000));
    EXPECT_FALSE(noAr->BreakPendente);
    EXPECT_TRUE(ociosa());
    clock->advance(100);
    EXPECT_EQ(db.scalar("SELECT IRR_DISPOSITIVO FROM TB_IRRADIACAO").toString(), "S1");
    EXPECT_EQ(tocadas(), QStringList{"Canção A"});
    clock->advance(2000);
    EXPECT_NE(area->AM_Area2().state(), Deck::Running); // B never started

    const qint64 a = primeiroAcima(0.06f);
    const qint64 s = primeiroAcima(0.3f, a);
    ASSERT_GE(a, 0);
    EXPECT_EQ(s - a, 4 * kTaxa - kTaxa / 2);
    EXPECT_NEAR(em(s + 10), 0.625f, 0.003f); // A's tail under the spot
}

// ---------------------------------------------------------------- time call

struct CasoHora {
    const char* nome;
    QTime agora;
    std::vector<std::pair<const char*, double>> arquivos; // name in the voice folder, seconds
    QStringList tocados;                                  // files heard, in order
    bool inexistente;                                     // "Arquivo inexistente!"
};

class HoraCertaTabela : public AreaTeste, public ::testing::WithParamInterface<CasoHora> {
protected:
    void SetUp() override { inicia(GetParam().agora); }
};

TEST_P(HoraCertaTabela, FilesOfTheVoiceFolderThenTheListGoesOn)
{
    const CasoHora& caso = GetParam();
    float nivel = 0.25f;
    for (const auto& [nome, seg] : caso.arquivos) {
        const QString p = pasta("c/Comercial/Horas/TODOS") + QLatin1String(nome);
        if (p.endsWith(".mp3"))
            mp3(p, seg, nivel);
        else
            wav(p, seg, nivel);
        nivel = 0.5f;
    }
    musica("A", 3, 0.0625f);
    const QList<int> c = lista({Linha{kLinhaHoraCerta, QStringLiteral("V"), QString()}, cancao("A", 1)});
    out->setCapture(true);
    QStringList ouvidos;
    auto olha = [&] {
        for (Deck* d : {&hora->Am_Horas(), &hora->Am_HorasMinuto()}) {
            const QString n = QFileInfo(d->fileName()).fileName();
            if (d->state() == Deck::Running && (ouvidos.isEmpty() || ouvidos.last() != n))
                ouvidos << n;
        }
        return area->AM_Area1().state() == Deck::Running;
    };
    area->SBPlayAreaClick();
    EXPECT_TRUE(noAr->HoraCertaDaLista || caso.inexistente);
    ASSERT_TRUE(avancaAte(olha, 6000));
    EXPECT_EQ(ouvidos, caso.tocados);
    if (caso.inexistente) {
        EXPECT_EQ(noAr->MensagemStatus, QString(11, ' ') + "Arquivo inexistente!" + QString(11, ' '));
    }
    clock->advance(10);
    EXPECT_EQ(noAr->CodigoAreaAtual, c[1]); // the song after the time-call row plays
    EXPECT_FALSE(noAr->HoraCertaDaLista);
    EXPECT_FALSE(hora->Tocando());

    if (caso.tocados.size() == 2 && caso.tocados[1].endsWith(".wav")) {
        // The minute follows the hour with no gap and no overlap.
        const qint64 h = primeiroAcima(0.2f);
        const qint64 m = primeiroAcima(0.4f, h);
        EXPECT_EQ(m - h, qint64(std::llround(caso.arquivos[0].second * kTaxa)));
        EXPECT_NEAR(em(m - 1), 0.25f, 0.002f);
        EXPECT_NEAR(em(m), 0.5f, 0.002f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    As0905, HoraCertaTabela,
    ::testing::Values(
        CasoHora{"horaEMinuto", QTime(9, 5, 10), {{"H09.wav", 1.0}, {"M05.mp3", 1.0}}, {"H09.wav", "M05.mp3"}, false},
        CasoHora{"semEmenda", QTime(9, 5, 10), {{"H09.wav", 1.25}, {"M05.wav", 1.0}}, {"H09.wav", "M05.wav"}, false},
        CasoHora{"soCombinado", QTime(9, 5, 10), {{"H09M05.wav", 1.0}, {"M05.wav", 1.0}}, {"H09M05.wav"}, false},
        CasoHora{"combinadoMp3", QTime(9, 5, 10), {{"H09M05.mp3", 1.0}}, {"H09M05.mp3"}, false},
        CasoHora{"wavAntesDeMp3", QTime(9, 5, 10), {{"H09.wav", 1.0}, {"M05.wav", 1.0}, {"H09.mp3", 1.0}, {"M05.mp3", 1.0}},
                 {"H09.wav", "M05.wav"}, false},
        CasoHora{"semArquivos", QTime(9, 5, 10), {}, {}, true},
        CasoHora{"semMinuto", QTime(9, 5, 10), {{"H09.wav", 1.0}}, {"H09.wav"}, false},
        CasoHora{"minutoVira", QTime(9, 5, 59, 500), {{"H09.wav", 1.0}, {"M05.wav", 1.0}, {"M06.wav", 1.0}},
                 {"H09.wav", "M06.wav"}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AreaTeste, TheTimeCallDuringABlockOnlyArmsIt)
{
    noAr->BlocoNoAr = true;
    hora->SBPlayHoraClick();
    EXPECT_EQ(noAr->EstadoBloco, ModoBloco::HoraCerta);
    EXPECT_EQ(noAr->MensagemStatus, QString(12, ' ') + "\"Cruzar Hora Certa\"" + QString(11, ' '));
    EXPECT_FALSE(hora->Am_Horas().hasFile());
}

// The jingle list's "HORA CERTA" fired by the block's cross button with no block on air, while the
// music list plays a song: the call plays over it and stands for no list. The song plays on to its
// mix point, and the list goes on with the row after it.
TEST_F(AreaTeste, TheJingleListsTimeCallWithNoBlockLeavesTheSongOnAirPlaying)
{
    wav(pasta("c/Comercial/Horas/TODOS") + "H08.wav", 0.4, 0.25f);
    wav(pasta("c/Comercial/Horas/TODOS") + "M00.wav", 0.4, 0.25f);
    musica("A", 4, 0.125f);
    musica("B", 4, 0.125f);
    db.exec("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO) VALUES (7, 'HC', 'HORA CERTA', 'wav')");
    dm->Q_Vinhetas.close();
    dm->Q_Vinhetas.open();
    const QList<int> c = lista({cancao("A", 1), cancao("B", 2)});
    segueAberturas();
    area->SBPlayAreaClick();
    clock->advance(500);
    const quint64 carga = area->AM_Area1().loadId();
    motor->SBPlayVinhetaComercialClick();
    ASSERT_TRUE(hora->Tocando());
    ASSERT_TRUE(avancaAte([&] { return !hora->Tocando(); }, 3000));
    clock->advance(20);
    EXPECT_EQ(area->AM_Area1().loadId(), carga) << "the song on air was cut";
    EXPECT_EQ(area->AM_Area1().state(), Deck::Running);
    ASSERT_TRUE(avancaAte([&] { return aberturas.size() >= 2; }, 6000));
    EXPECT_EQ(aberturas, (QList<int>{c[0], c[1]}));
}

// ---------------------------------------------------------------- ducking under a jingle

TEST_F(AreaTeste, F9DucksTheMusicUntilTheJinglesMixPointAlongSmoothRamps)
{
    cfg("CFG_ABAIXAVOLUME", "S");
    musica("A", 10, 0.25f);
    comercial("VIN1", 2, 0.0f);
    db.exec("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO) VALUES (7, 'VIN1', "
            "'Vinheta de passagem com um nome bem comprido', 'wav')");
    dm->Q_Vinhetas.close();
    dm->Q_Vinhetas.open();
    lista({cancao("A", 1)});
    area->SBPlayAreaClick();
    clock->advance(1000);
    out->setCapture(true);
    const qint64 f0 = out->framesRendered();
    avulsos->TocarVinhetaExecute();
    EXPECT_TRUE(avulsos->estado.Abaixado);
    clock->advance(kRampaAbaixa + 10);
    EXPECT_EQ(area->AM_Area1().volume(), kVolumeAbaixado);
    EXPECT_EQ(noAr->Aviso, "\"Executando Vinheta de passage...\"");
    EXPECT_EQ(noAr->Aviso.size(), 34);
    ASSERT_TRUE(avancaAte([&] { return !avulsos->estado.Abaixado; }, 3000));
    const qint64 volta = out->framesRendered();
    clock->advance(500);
    EXPECT_EQ(area->AM_Area1().volume(), 0);
    EXPECT_EQ(db.scalar("SELECT VIN_TEMPO FROM TB_VINHETAS WHERE VIN_CODIGO = 7").toString(), "00:02");

    const qint64 inicio = f0 - out->captureStart();
    const float baixo = 0.25f * std::pow(10.0f, -0.5f);
    EXPECT_NEAR(em(inicio + kTaxa / 2), baixo, 0.001f);                // ducked under the jingle
    EXPECT_NEAR(em(volta - out->captureStart() - kTaxa / 50), baixo, 0.001f); // until its mix point
    EXPECT_NEAR(em(volta - out->captureStart() + kTaxa / 4), 0.25f, 0.001f);  // then back
    // The jingle's mix point is 1.5 s after the key: the music is back then.
    EXPECT_NEAR(double(volta - f0) / kTaxa, 1.5, 0.11);
    float salto = 0;
    const auto& cap = out->captured();
    for (size_t i = size_t(inicio) * 2 + 2; i < cap.size(); i += 2)
        salto = std::max(salto, std::abs(cap[i] - cap[i - 2]));
    EXPECT_LT(salto, 0.002f); // no click: ramps, not steps
}

// ---------------------------------------------------------------- new list, mix, fade-out

TEST_F(AreaTeste, AfterANewListIsLoadedWhileMusicPlaysItsFirstRowPlays)
{
    musica("A", 3, 0.125f);
    musica("N1", 3, 0.25f);
    musica("N2", 3, 0.25f);
    const QList<int> c = lista({cancao("A", 1)});
    segueAberturas();
    area->SBPlayAreaClick();
    clock->advance(500);
    // The load keeps the row on air and puts the new rows before it, the cursor on the first.
    const QList<int> novos = lista({cancao("N1", 2), cancao("N2", 3)});
    db.exec("UPDATE TB_AREA SET ARE_ORDEM = 100 WHERE ARE_CODIGO = :C", {{"C", c[0]}});
    dm->Q_Area.refresh();
    dm->Q_Area.first();
    area->ListaSubstituida();
    ASSERT_TRUE(avancaAte([&] { return aberturas.size() >= 2; }, 5000));
    EXPECT_EQ(aberturas, (QList<int>{c[0], novos[0]}));
}

TEST_F(AreaTeste, F4WhilePlayingMixesAndTheFadeOutStopsTheList)
{
    cfg("CFG_FADEMUSICA", 1000);
    musica("A", 8, 0.125f);
    musica("B", 8, 0.25f);
    const QList<int> c = lista({cancao("A", 1), cancao("B", 2)});
    area->TocarAreaExecute();
    clock->advance(1000);
    area->TocarAreaExecute(); // mix: B now, A fades by 500 every 100 ms
    EXPECT_EQ(area->estado.DeckAreaFade, 1);
    EXPECT_TRUE(area->MixaArea.Ativo());
    clock->advance(150);
    EXPECT_FALSE(area->estado.SBMixaAreaHabilitado);
    EXPECT_EQ(area->AM_Area2().state(), Deck::Running);
    EXPECT_EQ(noAr->CodigoAreaAtual, c[1]);
    ASSERT_TRUE(avancaAte([&] { return area->AM_Area1().state() == Deck::Stopped; }, 2000));
    EXPECT_NEAR(clock->elapsedMs(), 1000 + 1100, 60);
    EXPECT_EQ(area->AM_Area1().volume(), 0);
    EXPECT_TRUE(area->estado.SBMixaAreaHabilitado);
    EXPECT_FALSE(ociosa());

    area->SBFadeOutAreaClick();
    ASSERT_TRUE(avancaAte([&] { return ociosa(); }, 2000));
    EXPECT_EQ(area->AM_Area2().state(), Deck::Stopped);
    EXPECT_EQ(noAr->Aviso, "\"Stop\"");
    EXPECT_FALSE(area->estado.PararAposFadeArea);
    // A fade-out asked while idle leaves no stop pending for a later mix.
    area->SBFadeOutAreaClick();
    EXPECT_FALSE(area->estado.PararAposFadeArea);
}
