// The mixer lines: names, settings from Tavro.ini, the double's log, and the real ALSA mixer
// on a machine that may have no sound card at all.
#include "platform/mixerline/AlsaMixerLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavro::mixerline;

TEST(LineNames, OnlyTheThreeLines)
{
    // Names are matched after trimming and without regard to case, but only whole names, so
    // "ENTRADAS" is refused.
    EXPECT_EQ(lineFromName(QStringLiteral("ENTRADA")), Line::Entrada);
    EXPECT_EQ(lineFromName(QStringLiteral(" microfone ")), Line::Microfone);
    EXPECT_EQ(lineFromName(QStringLiteral("AUXILIAR")), Line::Auxiliar);
    for (const char* other : {"", "LINE", "ENTRADAS", "JOYSTICK"})
        EXPECT_FALSE(lineFromName(QString::fromLatin1(other)).has_value()) << other;
    // lineName and lineFromName undo each other for all three lines.
    for (Line l : {Line::Entrada, Line::Microfone, Line::Auxiliar})
        EXPECT_EQ(lineFromName(lineName(l)), l);
}

TEST(MixerSettings, CardFromTheSettingThenTavroIni)
{
    QTemporaryDir station;
    // With no Tavro.ini the card comes from the index, "hw:2", or "default" for -1, and the
    // elements keep their built-in names.
    MixerSettings s = MixerSettings::load(station.path(), 2);
    EXPECT_EQ(s.card, QStringLiteral("hw:2"));
    EXPECT_EQ(s.elements[int(Line::Entrada)], QStringLiteral("Line"));
    EXPECT_EQ(s.elements[int(Line::Microfone)], QStringLiteral("Mic"));
    EXPECT_EQ(s.elements[int(Line::Auxiliar)], QStringLiteral("Aux"));
    EXPECT_EQ(MixerSettings::load(station.path(), -1).card, QStringLiteral("default"));

    QFile ini(station.filePath(QStringLiteral("Tavro.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Placa under [Mixer] overrides the card even though an index was passed; a line's own key,
    // here MICROFONE, overrides only that line's element.
    ini.write("[Mixer]\r\nPlaca=hw:USB\r\nMICROFONE=Mic Boost\r\n");
    ini.close();
    s = MixerSettings::load(station.path(), 2);
    EXPECT_EQ(s.card, QStringLiteral("hw:USB"));
    EXPECT_EQ(s.elements[int(Line::Microfone)], QStringLiteral("Mic Boost"));
    EXPECT_EQ(s.elements[int(Line::Entrada)], QStringLiteral("Line"));
}

TEST(FakeMixer, LogsEveryCallAndKeepsEachLinesState)
{
    FakeMixerLine m;
    // With no line selected, mute fails and the log shows "-" in place of a line.
    EXPECT_FALSE(m.mute()); // nothing selected yet
    EXPECT_TRUE(m.select(Line::Entrada));
    EXPECT_TRUE(m.mute());
    EXPECT_TRUE(m.select(Line::Microfone));
    // Each line keeps its own mute state: Microfone was never muted, and Entrada is still muted on
    // coming back to it.
    EXPECT_EQ(m.isMuted(), false);
    EXPECT_TRUE(m.select(Line::Entrada));
    EXPECT_EQ(m.isMuted(), true);
    EXPECT_TRUE(m.unmute());
    // Every select, mute and unmute is logged, failed ones too; isMuted queries are not.
    EXPECT_EQ(m.log(), (QStringList{QStringLiteral("mute -"), QStringLiteral("select ENTRADA"),
                                    QStringLiteral("mute ENTRADA"), QStringLiteral("select MICROFONE"),
                                    QStringLiteral("select ENTRADA"), QStringLiteral("unmute ENTRADA")}));
    m.setCards({{1, QStringLiteral("USB"), QStringLiteral("Placa USB de linha")}});
    ASSERT_EQ(m.cards().size(), 1);
    EXPECT_EQ(m.cards()[0].name, QStringLiteral("Placa USB de linha"));
    // Once unavailable, every call fails and no line is reported muted.
    m.setAvailable(false);
    EXPECT_FALSE(m.select(Line::Auxiliar));
    EXPECT_FALSE(m.mute());
    EXPECT_FALSE(m.isMuted().has_value());
    EXPECT_FALSE(m.isMuted(Line::Entrada));
}

// A card that is not there (this machine may have none) is simply not available.
TEST(AlsaMixer, AMissingCardFailsSoftly)
{
    MixerSettings s;
    // A card index this machine is not expected to have: construction still succeeds, and
    // errorString says why the mixer is unavailable.
    s.card = QStringLiteral("hw:31");
    AlsaMixerLine m(s);
    EXPECT_FALSE(m.isAvailable());
    EXPECT_FALSE(m.errorString().isEmpty());
    EXPECT_FALSE(m.select(Line::Entrada));
    EXPECT_FALSE(m.selected().has_value());
    EXPECT_FALSE(m.mute());
    EXPECT_FALSE(m.unmute());
    EXPECT_FALSE(m.isMuted().has_value());
}

TEST(AlsaMixer, CardsAreListedByTheirOwnNames)
{
    // The machine may have no cards at all, so this loop may check nothing.
    const QList<Card> cards = AlsaMixerLine::systemCards();
    for (const Card& c : cards) {
        EXPECT_GE(c.index, 0);
        EXPECT_FALSE(c.name.isEmpty());
    }
    // The machine's default mixer may or may not be there; asking never crashes, and an
    // element this card lacks is refused without changing the selection.
    AlsaMixerLine m(MixerSettings{});
    // cards() has to list as many cards as systemCards, whichever card the mixer opened.
    EXPECT_EQ(m.cards().size(), cards.size());
    if (m.isAvailable()) {
        // The same default card with an element name no mixer has: select must fail and leave
        // nothing selected.
        MixerSettings odd;
        odd.elements[0] = QStringLiteral("Nenhum elemento assim");
        AlsaMixerLine n(odd);
        EXPECT_FALSE(n.select(Line::Entrada));
        EXPECT_FALSE(n.selected().has_value());
    } else {
        // With no default mixer, select fails just as on the missing card.
        EXPECT_FALSE(m.select(Line::Entrada));
    }
}
