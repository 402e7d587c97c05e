// The scheduled pauses on a manual clock with the audio rendered offline, the mixer double's log
// and a real station database: the block fades and waits, the line is switched and put back,
// the jingles hold the switch and the resume, and a pause resumes only what it interrupted.
#include "tests/player/NucleoDeTeste.h"

#include <QDeadlineTimer>
#include <QFile>

using tavro::mixerline::Line;

namespace {

class Pausas : public NucleoDeTeste {
protected:
    void SetUp() override { inicia(QStringLiteral("pausas"), QTime(11, 59, 50)); }

    // Today's pause at 12:00 on "ENTRADA"; a jingle of 7 s when `vinheta` (its row's length
    // as given).
    void pausa(int duracao, const QString& status, bool vinheta = false, const QString& tempo = QStringLiteral("00:07"))
    {
        if (vinheta) {
            arquivo("VP.wav", 7);
            db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO) "
                                   "VALUES (77, 'VP', 'Vinheta da pausa', :T, 'wav')"),
                    {{"T", tempo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(tempo)}});
            dm->Q_VinPausa.refresh();
        }
        db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_DATA, PAU_DIARIO, PAU_HORA, PAU_DURACAO, "
                               "PAU_LINHA, PAU_STATUSLINHA, PAU_VINHETA, PAU_PLAYINICIO, PAU_PLAYFIM, PAU_ISSTREAMING) "
                               "VALUES (GEN_ID(GEN_PAUSAS, 1), 'Jornal', :D, 'N', '12:00', :DU, 'ENTRADA', :S, 77, :J, :J, 'N')"),
                {{"D", QDateTime(hoje(), QTime(0, 0))}, {"DU", duracao}, {"S", status}, {"J", vinheta ? "S" : "N"}});
    }
};

} // namespace

TEST_F(Pausas, ALinePauseFadesAndHoldsTheBlockMutesTheLineAndPutsAllBack)
{
    blocoNoAr(QStringLiteral("11:59"), {{"A", 30}, {"B", 20}});
    pausa(5, QStringLiteral("F"));
    ate(QTime(12, 0, 0, 50));
    EXPECT_TRUE(nucleo->NoAr.PausaAtiva);
    EXPECT_EQ(mixer.log(), (QStringList{"select ENTRADA", "mute ENTRADA"}));
    EXPECT_EQ(nucleo->Pausas.OrigemPausa, "COMERCIAL");
    // The fade runs on the clock: part-way after a second, silent after 2.5 s.
    ate(QTime(12, 0, 1));
    const int meio = nucleo->MotorBloco.AM_Comercial1().volume();
    EXPECT_LT(meio, -500);
    EXPECT_GT(meio, -5000);
    ate(QTime(12, 0, 3));
    EXPECT_LE(nucleo->MotorBloco.AM_Comercial1().volume(), -5000);
    // A ends at 12:00:20 and the block waits.
    ate(QTime(12, 4, 59, 900));
    EXPECT_EQ(irradiados(), QStringList{"A"});
    EXPECT_TRUE(nucleo->NoAr.PausaAtiva);
    ate(QTime(12, 5, 0, 500));
    EXPECT_FALSE(nucleo->NoAr.PausaAtiva);
    EXPECT_EQ(mixer.log(), (QStringList{"select ENTRADA", "mute ENTRADA", "select ENTRADA", "unmute ENTRADA"}));
    EXPECT_EQ(irradiados(), (QStringList{"A", "B"}));
    EXPECT_EQ(nucleo->MotorBloco.AM_Comercial2().volume(), 0);
}

// The jingle's row gives its length, or (no length stored) the file's own.
class PausaComVinheta : public Pausas, public ::testing::WithParamInterface<const char*> {};

TEST_P(PausaComVinheta, TheJingleHoldsTheSwitchAndTheResume)
{
    blocoNoAr(QStringLiteral("11:59"), {{"A", 30}, {"B", 20}});
    pausa(5, QStringLiteral("F"), true, QLatin1String(GetParam()));
    ate(QTime(12, 0, 0, 50));
    EXPECT_EQ(nucleo->Avulsos.AM_Vinheta().fileName(), nucleo->Pausas.ArquivoVinhetaPausa);
    EXPECT_EQ(nucleo->Avulsos.AM_Vinheta().state(), tavro::audio::Deck::Running);
    ate(QTime(12, 0, 6, 900));
    EXPECT_TRUE(mixer.log().isEmpty());
    ate(QTime(12, 0, 7, 100));
    EXPECT_EQ(mixer.log(), (QStringList{"select ENTRADA", "mute ENTRADA"}));
    ate(QTime(12, 5, 0, 100));
    EXPECT_EQ(mixer.log().mid(2), (QStringList{"select ENTRADA", "unmute ENTRADA"}));
    EXPECT_EQ(nucleo->Avulsos.AM_Vinheta().state(), tavro::audio::Deck::Running);
    ate(QTime(12, 5, 6, 900));
    EXPECT_EQ(irradiados(), QStringList{"A"});
    ate(QTime(12, 5, 7, 200));
    EXPECT_EQ(irradiados(), (QStringList{"A", "B"}));
}

INSTANTIATE_TEST_SUITE_P(Tempos, PausaComVinheta, ::testing::Values("00:07", ""));

TEST_F(Pausas, APauseResumesOnlyWhatItInterruptedAndPutsBackTheLineStateItFound)
{
    // Nothing on air; the line was already muted before an "open" pause.
        pausa(1, QStringLiteral("A"));
    mixer.select(Line::Entrada);
    mixer.mute();
    mixer.clearLog();
    ate(QTime(12, 0, 0, 50));
    EXPECT_TRUE(nucleo->NoAr.PausaAtiva);
    EXPECT_EQ(nucleo->Pausas.OrigemPausa, "");
    EXPECT_FALSE(mixer.isMuted(Line::Entrada));
    ate(QTime(12, 1, 1));
    EXPECT_FALSE(nucleo->NoAr.PausaAtiva);
    EXPECT_TRUE(mixer.isMuted(Line::Entrada));
    EXPECT_TRUE(nucleo->NoAr.BlocoOcioso);
    EXPECT_TRUE(irradiados().isEmpty());
}

// Two pauses at one minute: only the first row of today's list runs.
TEST_F(Pausas, TwoPausesAtOneMinuteRunOnce)
{
    pausa(1, QStringLiteral("F"));
    pausa(1, QStringLiteral("F"));
    ate(QTime(12, 0, 30));
    EXPECT_EQ(mixer.log(), (QStringList{"select ENTRADA", "mute ENTRADA"}));
    ate(QTime(12, 2, 0));
    EXPECT_EQ(mixer.log().size(), 4);
    EXPECT_FALSE(nucleo->NoAr.PausaAtiva);
}

TEST_F(Pausas, APauseOfNoLengthNeverStarts)
{
    blocoNoAr(QStringLiteral("11:59"), {{"A", 30}, {"B", 20}});
    pausa(0, QStringLiteral("F"));
    ate(QTime(12, 0, 30));
    EXPECT_FALSE(nucleo->NoAr.PausaAtiva);
    EXPECT_TRUE(mixer.log().isEmpty());
    EXPECT_EQ(nucleo->MotorBloco.AM_Comercial1().volume(), 0);
}

// A streaming pause over row 2 of 4 of the music list: the list fades out, the loopback
// server's stream plays for the pause, then the list goes on with row 3.
TEST_F(Pausas, AStreamingPauseOverTheMusicListPlaysTheStreamThenTheRowAfter)
{
    const QString fonte = station.folder + QStringLiteral("/fluxo.wav");
    ASSERT_FALSE(fixtures::writeWav(fonte, {8000, 1, 8000 * 90, fixtures::Sample::Pcm16, fixtures::level(0.25f)}).isEmpty());
    QFile f(fonte);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    fixtures::LoopbackServer servidor(f.readAll(), "audio/wav");
    listaArea({{1, "Um - A", "A"}, {2, "Dois - B", "B"}, {3, "Tres - C", "C"}, {4, "Quatro - D", "D"}});
    db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_DATA, PAU_HORA, PAU_DURACAO, PAU_LINHA, "
                           "PAU_PLAYINICIO, PAU_PLAYFIM, PAU_ISSTREAMING, PAU_STREAMING) VALUES (1, 'Parceira', :D, "
                           "'12:00', 1, 'ENTRADA', 'N', 'N', 'S', :U)"),
            {{"D", QDateTime(hoje(), QTime(0, 0))},
             {"U", QStringLiteral("http://127.0.0.1:%1/parceira.wav").arg(servidor.port())}});
    dm->Q_Area.next();
    nucleo->Area.SBPlayAreaClick();
    clock->advance(10);
    ASSERT_EQ(nucleo->NoAr.CodigoAreaAtual, 2);
    ate(QTime(12, 0, 0, 50));
    EXPECT_TRUE(nucleo->NoAr.PausaAtiva);
    EXPECT_EQ(nucleo->Pausas.OrigemPausa, "AREA");
    QDeadlineTimer prazo(5000);
    while (!nucleo->Pausas.WMP.isPlaying() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(nucleo->Pausas.WMP.isPlaying());
    ate(QTime(12, 0, 30));
    EXPECT_TRUE(nucleo->NoAr.AreaOciosa);
    EXPECT_TRUE(mixer.log().isEmpty());
    ate(QTime(12, 1, 0, 100));
    EXPECT_FALSE(nucleo->Pausas.WMP.isPlaying());
    EXPECT_FALSE(nucleo->NoAr.PausaAtiva);
    EXPECT_EQ(nucleo->NoAr.CodigoAreaAtual, 3);
    EXPECT_FALSE(nucleo->NoAr.AreaOciosa);
}
