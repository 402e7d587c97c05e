// Satellite mode on the player's nucleus: the cue decoder's bytes (the port double, and the real
// port on a pseudo-terminal), the joystick's buttons, the start and end cues with the network
// line in the mixer double's log, and the cases where a cue must do nothing.
#include "platform/joystick/LinuxJoystick.h"
#include "platform/serial/SerialCuePort.h"
#include "tests/player/NucleoDeTeste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

using tavro::mixerline::Line;

namespace {

class Satelite : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("satelite"), QTime(10, 0, 0));
        cfg("CFG_SATPORT", "COM1");
        cfg("CFG_SATATIVO", "N");
        cfg("CFG_LINHA", "ENTRADA");
        cfg("CFG_FECHARLINHA", "S");
        cfg("CFG_ABRIRLINHA", "S");
        cfg("CFG_BLOCOPREFERENCIA", "N");
        nucleo->Satelite.UsaPorta(&porta);
        nucleo->Satelite.UsaJoystick(&joystick);
        QObject::connect(&nucleo->Satelite, &TSatelite::FinalizaBloco, [this] { ++fins; });
        bloco(QStringLiteral("09:00"), {});
        bloco(QStringLiteral("10:00"), {{"A", 30}, {"B", 30}});
        bloco(QStringLiteral("11:00"), {{"C", 30}});
        seleciona(QStringLiteral("09:00"));
    }
    void liga()
    {
        ASSERT_EQ(nucleo->Satelite.SBSatClick(), QString());
        mixer.clearLog();
    }
    QString ajuste() { return db.scalar(QStringLiteral("SELECT CFG_SATATIVO FROM TB_CONFIGURACAO")).toString(); }
    bool tocando() const { return !nucleo->NoAr.BlocoOcioso; }

    tavro::serial::FakeCuePort porta;
    tavro::joystick::FakeJoystick joystick;
    int fins = 0;
};

} // namespace

TEST_F(Satelite, AStartCueWalksToABlockWithRowsAndMutesAndAnEndCueDropsTheAiredItemAndOpensTheLine)
{
    liga();
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(porta.portName(), "COM1");
    EXPECT_EQ(ajuste(), "S");
    EXPECT_TRUE(nucleo->Satelite.Ativo());

    porta.inject(QByteArray::fromHex("41e0"));
    EXPECT_FALSE(tocando());
    porta.inject(QByteArray::fromHex("e041"));
    ASSERT_TRUE(tocando());
    EXPECT_EQ(nucleo->NoAr.BlocoCarregado, "10:00");
    EXPECT_EQ(mixer.log(), (QStringList{"select ENTRADA", "mute ENTRADA"}));
    clock->advance(5000);

    // The end: the block fades for 2.5 s, then stops; A, on air, leaves the block.
    porta.inject(QByteArray::fromHex("d0"));
    clock->advance(1000);
    EXPECT_TRUE(tocando());
    clock->advance(2000);
    EXPECT_FALSE(tocando());
    EXPECT_EQ(linhas("TB_COMERCIAL"), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = 'A'")).toInt(), 0);
    EXPECT_EQ(nucleo->NoAr.BlocoCarregado, "11:00");
    EXPECT_EQ(mixer.log().mid(2), (QStringList{"select ENTRADA", "unmute ENTRADA"}));

    // Another end cue with nothing on air deletes nothing.
    porta.inject(QByteArray::fromHex("d0"));
    clock->advance(10);
    EXPECT_EQ(linhas("TB_COMERCIAL"), 2);
}

// An end cue late in a spot: the block's mix point falls inside the 2.5 s fade, the spot ends
// in it, or the next spot is already armed on its frame. The block moves on no further: only
// the spot on air leaves the block and is logged, the next one keeps its row.
TEST_F(Satelite, AnEndCueLateInASpotStartsNothingMoreAndDropsOnlyTheSpotOnAir)
{
    cfg("CFG_GRAVARIRRADIACAO", "S");
    cfg("CFG_MIXCOMERCIAIS", 800);
    cfg("CFG_FADECOMERCIAL", 1000);
    bloco(QStringLiteral("10:10"), {{"P", 30}, {"Q", 30}});
    seleciona(QStringLiteral("09:00"));
    liga();
    // Ms into the first spot (30 s, mix point at 29.2 s) when D0 comes.
    for (const auto& [ms, spot, seguinte] : {std::tuple{27500, "A", "B"}, std::tuple{29190, "P", "Q"}}) {
        SCOPED_TRACE(ms);
        porta.inject(QByteArray::fromHex("e041"));
        ASSERT_TRUE(tocando());
        clock->advance(ms);
        porta.inject(QByteArray::fromHex("d0"));
        clock->advance(3000);
        EXPECT_FALSE(tocando());
        EXPECT_EQ(irradiados().last(), QLatin1String(spot)) << irradiados().join(u' ').toStdString();
        EXPECT_EQ(consulta(QStringLiteral("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_DISPOSITIVO IN ('%1', '%2')")
                               .arg(QLatin1String(spot), QLatin1String(seguinte))),
                  QStringList{QLatin1String(seguinte)});
    }
    EXPECT_EQ(irradiados(), (QStringList{QStringLiteral("A"), QStringLiteral("P")}));
}

TEST_F(Satelite, CuesThatMustDoNothing)
{
    liga();
    // The block has preference: the end cue is dropped.
    cfg("CFG_BLOCOPREFERENCIA", "S");
    porta.inject(QByteArray::fromHex("e0"));
    ASSERT_TRUE(tocando());
    porta.inject(QByteArray::fromHex("d0"));
    clock->advance(3000);
    EXPECT_TRUE(tocando());
    EXPECT_EQ(fins, 0);
    // Automatic operation drops both cues.
    nucleo->MotorBloco.SBStopComercialClick();
    nucleo->NoAr.SetAutomatico(true);
    cfg("CFG_BLOCOPREFERENCIA", "N");
    porta.inject(QByteArray::fromHex("e0"));
    porta.inject(QByteArray::fromHex("d0"));
    clock->advance(3000);
    EXPECT_FALSE(tocando());
    EXPECT_EQ(fins, 0);
}

TEST_F(Satelite, TheStartCueNamesTheNetworkLineAfterAPauseSelectedAnother)
{
    liga();
    mixer.select(Line::Microfone);
    mixer.clearLog();
    porta.inject(QByteArray::fromHex("f0"));
    EXPECT_EQ(mixer.log(), (QStringList{"select ENTRADA", "mute ENTRADA"}));
    EXPECT_FALSE(mixer.isMuted(Line::Microfone));
}

TEST_F(Satelite, ADayWithoutRowsEndsTheWalkWithAStatusText)
{
    db.exec(QStringLiteral("DELETE FROM TB_COMERCIAL"));
    seleciona(QStringLiteral("09:00"));
    liga();
    porta.inject(QByteArray::fromHex("e0"));
    EXPECT_FALSE(tocando());
    EXPECT_EQ(nucleo->NoAr.MensagemStatus, "Nenhum bloco de hoje tem itens para o satélite");
    EXPECT_TRUE(mixer.log().isEmpty());
}

TEST_F(Satelite, APortThatDoesNotOpenLeavesTheModeOff)
{
    porta.setRefuseOpen(true);
    EXPECT_FALSE(nucleo->Satelite.SBSatClick().isEmpty());
    EXPECT_FALSE(nucleo->Satelite.Ativo());
    EXPECT_EQ(ajuste(), "N");
}

TEST_F(Satelite, TheJoystickKeepsThePortClosedAndAHeldButtonActsOnce)
{
    cfg("CFG_SATPORT", "JOYSTICK");
    liga();
    EXPECT_FALSE(porta.isOpen());
    joystick.press(1);
    clock->advance(60);
    ASSERT_TRUE(tocando());
    joystick.release(1);
    clock->advance(5000);
    joystick.press(2);
    clock->advance(2000);
    joystick.release(2);
    clock->advance(2000);
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(tocando());
}

// A held button 1 whose start finds nothing to play walks the day again at most once a second.
TEST_F(Satelite, AHeldStartButtonThatStartsNothingRetriesOnceASecond)
{
    db.exec(QStringLiteral("DELETE FROM TB_COMERCIAL"));
    seleciona(QStringLiteral("09:00"));
    cfg("CFG_SATPORT", "JOYSTICK");
    liga();
    int voltas = 0;
    QObject::connect(&nucleo->Satelite, &TSatelite::CarregaBreaksDoDia, [&] { ++voltas; });
    joystick.press(1);
    clock->advance(2500);
    EXPECT_EQ(voltas, 3);
    EXPECT_FALSE(tocando());
}

// The real port on a pseudo-terminal mapped to COM1: bytes received together start the block.
TEST_F(Satelite, TheRealPortOnAPseudoTerminal)
{
    int master = -1;
    int slave = -1;
    char nome[256];
    ASSERT_EQ(::openpty(&master, &slave, nome, nullptr, nullptr), 0);
    tavro::serial::PortMap mapa;
    mapa.set(QStringLiteral("COM1"), QString::fromLocal8Bit(nome));
    tavro::serial::SerialCuePort real(mapa);
    nucleo->Satelite.UsaPorta(&real);
    liga();
    ASSERT_TRUE(real.isOpen());
    const QByteArray b = QByteArray::fromHex("e041");
    ASSERT_EQ(::write(master, b.constData(), 2), 2);
    QDeadlineTimer prazo(3000);
    while (!tocando() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(tocando());
    real.close();
    ::close(slave);
    ::close(master);
}

// The real joystick reader on a FIFO of js_event records: button 2 held for 2 s gives one end
// cue.
TEST_F(Satelite, TheRealJoystickOnAFifo)
{
    const QByteArray caminho = (station.folder + QStringLiteral("/js0")).toLocal8Bit();
    ASSERT_EQ(::mkfifo(caminho.constData(), 0600), 0);
    tavro::joystick::LinuxJoystick real(QString::fromLocal8Bit(caminho));
    ASSERT_TRUE(real.isOpen());
    const int escrita = ::open(caminho.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(escrita, 0);
    nucleo->Satelite.UsaJoystick(&real);
    cfg("CFG_SATPORT", "JOYSTICK");
    liga();
    auto botao = [&](int numero, bool apertado) {
        // time (u32), value (s16), type (u8, 1 = button), number (u8, button 2 = 1)
        unsigned char r[8] = {0, 0, 0, 0, static_cast<unsigned char>(apertado ? 1 : 0), 0, 1, static_cast<unsigned char>(numero - 1)};
        ASSERT_EQ(::write(escrita, r, sizeof r), 8);
        QDeadlineTimer prazo(2000);
        while (real.isHeld(numero) != apertado && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(real.isHeld(numero), apertado);
    };
    botao(2, true);
    clock->advance(2000);
    botao(2, false);
    clock->advance(500);
    EXPECT_EQ(fins, 1);
    ::close(escrita);
}
