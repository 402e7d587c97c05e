// A file played on a deck of its own: from its start each time, nothing for a missing or
// unreadable file, rendered offline on a manual clock.
#include "AudioFixtures.h"
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "shared/U_Tocar.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavro::audio;

TEST(AbreETocaAudio, PlaysFromTheStartAndNothingForAFileThatIsNotThere)
{
    fixtures::app();
    QTemporaryDir dir;
    tavro::clock::ManualClock clock;
    OfflineOutput out(48000, 256);
    out.followClock(&clock);
    Deck deck(QStringLiteral("Botao1"), &out);
    const QString wav = fixtures::writeWav(dir.filePath(QStringLiteral("Aplausos.wav")),
                                           {48000, 2, 48000, fixtures::Sample::Float32, fixtures::level(0.5f)});
    out.setCapture(true);

    EXPECT_FALSE(tavro::shared::AbreETocaAudio(dir.filePath(QStringLiteral("falta.wav")), deck));
    EXPECT_FALSE(tavro::shared::AbreETocaAudio(QString(), deck));
    QFile junk(dir.filePath(QStringLiteral("ruim.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    EXPECT_FALSE(tavro::shared::AbreETocaAudio(junk.fileName(), deck));
    clock.advance(100);
    EXPECT_FALSE(deck.hasFile());
    EXPECT_EQ(out.captured()[out.captured().size() - 2], 0.0f);

    ASSERT_TRUE(tavro::shared::AbreETocaAudio(wav, deck));
    clock.advance(400);
    EXPECT_EQ(deck.state(), Deck::Running);
    EXPECT_NEAR(deck.currentPosition(), 0.4, 0.02);
    EXPECT_FLOAT_EQ(out.captured()[out.captured().size() - 2], 0.5f);
    // Again while it plays: from the start.
    ASSERT_TRUE(tavro::shared::AbreETocaAudio(wav, deck));
    clock.advance(100);
    EXPECT_NEAR(deck.currentPosition(), 0.1, 0.02);
    // A missing file stops what played.
    EXPECT_FALSE(tavro::shared::AbreETocaAudio(dir.filePath(QStringLiteral("falta.wav")), deck));
    clock.advance(100);
    EXPECT_EQ(out.captured()[out.captured().size() - 2], 0.0f);
}
