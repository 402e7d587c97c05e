// The duration calculators on a real station database and exactly measured generated files:
// the block, the music list and the catalogues, missing and unreadable files in the middle,
// rounding of halves, the list moved under a running scan, a VBR MP3 without its header, and a
// scan of every song followed and stopped.
#include "NucleoDeTeste.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// Fixture on the shared core fixture: a station named "calculo_duracao" started at 09:00, with
// TAVRO_HOME pointing at its folder for the length of the test and cleared before the base
// TearDown.
class CalculoDuracaoTest : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("calculo_duracao"), QTime(9, 0));
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("TAVRO_HOME");
        NucleoDeTeste::TearDown();
    }
    // The value is trimmed, so trailing blanks in a column don't break comparisons, and a NULL
    // reads as an empty QString.
    QString texto(const QString& sql, const QVariantMap& p = {}) { return db.scalar(sql, p).toString().trimmed(); }
    QString tempoCom(const QString& disp)
    {
        return texto(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = :D"), {{"D", disp}});
    }
    QString duracaoBloco(const QString& b)
    {
        return texto(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B"), {{"B", b}});
    }
    // The error log is read as CP1252; an absent log reads as empty, which the "no errors" checks
    // rely on.
    QString erros()
    {
        QFile f(station.folder + QStringLiteral("/Erros.log"));
        return f.open(QIODevice::ReadOnly) ? tavro::text::fromCp1252(f.readAll()) : QString();
    }
    // Inserts a jingle whose device and name are both disp, with extension wav unless one is
    // given.
    void jingle(int codigo, const QString& disp, const char* ext = "wav")
    {
        db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_EXTENSAO) "
                               "VALUES (:C, :D, :D, :E)"),
                {{"C", codigo}, {"D", disp}, {"E", QString::fromLatin1(ext)}});
    }
    TCalculoDuracao& calc() { return nucleo->Duracoes; }
};

using L = TCalculoDuracao::Lista;

TEST(TempoCalculado, HalvesToEvenAndTheFiveCharacterCap)
{
    struct Caso { double s; const char* mmss; };
    const Caso casos[] = {{29.4, "00:29"}, {59.5, "01:00"}, {58.5, "00:58"}, {60.5, "01:00"}, {61.5, "01:02"},
                          {0, "00:00"}, {5999.4, "99:59"}, {6000, "99:59"}, {7321, "99:59"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TempoMmSs(SegundosInteiros(c.s)), QLatin1String(c.mmss)) << c.s;
    EXPECT_EQ(TempoHhMmSs(135), QStringLiteral("00:02:15"));
    EXPECT_EQ(TempoHhMmSs(25 * 3600 + 600), QStringLiteral("25:10:00"));
}

// COM_TEMPO is cleared first, so every value checked was measured by this scan. The block totals
// 30+45+60 = 135 s, shown as "00:02:15"; a block with no rows returns false and starts nothing.
TEST_F(CalculoDuracaoTest, BlockOfThreeSpotsGetsTheirLengthsAndTheBlockItsTotal)
{
    bloco(QStringLiteral("10:00"), {{"A1", 30}, {"A2", 45}, {"A3", 60}});
    db.exec(QStringLiteral("UPDATE TB_COMERCIAL SET COM_TEMPO = NULL"));
    ASSERT_TRUE(calc().CalculaBloco(QStringLiteral("10:00"), hoje()));
    calc().Aguarda(L::Bloco);
    EXPECT_EQ(tempoCom("A1"), QStringLiteral("00:30"));
    EXPECT_EQ(tempoCom("A2"), QStringLiteral("00:45"));
    EXPECT_EQ(tempoCom("A3"), QStringLiteral("01:00"));
    EXPECT_EQ(duracaoBloco("10:00"), QStringLiteral("00:02:15"));
    EXPECT_FALSE(calc().CalculaBloco(QStringLiteral("11:00"), hoje())) << "a block without rows does nothing";
}

// B2 is deleted and B3 is replaced by 4000 bytes of 'x' that no decoder reads. Both stay NULL and
// the total is 30+45 = 75 s, "00:01:15". The unreadable file is logged exactly once, and the
// missing one is not logged at all.
TEST_F(CalculoDuracaoTest, MissingAndUnreadableFilesMidBlockArePassedOverAndTheScanEnds)
{
    bloco(QStringLiteral("10:00"), {{"B1", 30}, {"B2", 10}, {"B3", 10}, {"B4", 45}});
    db.exec(QStringLiteral("UPDATE TB_COMERCIAL SET COM_TEMPO = NULL"));
    const QString c = station.folder + QStringLiteral("/drives/c/Comercial/");
    ASSERT_TRUE(QFile::remove(c + QStringLiteral("B2.wav")));
    QFile ruim(c + QStringLiteral("B3.wav"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ruim.write(QByteArray(4000, 'x'));
    ruim.close();
    ASSERT_TRUE(calc().CalculaBloco(QStringLiteral("10:00"), hoje()));
    calc().Aguarda(L::Bloco);
    EXPECT_EQ(tempoCom("B1"), QStringLiteral("00:30"));
    EXPECT_EQ(tempoCom("B2"), QString());
    EXPECT_EQ(tempoCom("B3"), QString());
    EXPECT_EQ(tempoCom("B4"), QStringLiteral("00:45"));
    EXPECT_EQ(duracaoBloco("10:00"), QStringLiteral("00:01:15"));
    EXPECT_EQ(erros().count(QStringLiteral("B3.wav")), 1);
    EXPECT_FALSE(erros().contains(QStringLiteral("B2.wav")));
}

// When no spot can be measured, the stored "00:04:00" is kept rather than being overwritten with
// zero.
TEST_F(CalculoDuracaoTest, ABlockWithNothingMeasurableKeepsItsStoredDuration)
{
    bloco(QStringLiteral("10:00"), {{"C1", 30}});
    db.exec(QStringLiteral("UPDATE TB_BREAK SET BREAK_DURACAO = '00:04:00'"));
    ASSERT_TRUE(QFile::remove(station.folder + QStringLiteral("/drives/c/Comercial/C1.wav")));
    ASSERT_TRUE(calc().CalculaBloco(QStringLiteral("10:00"), hoje()));
    calc().Aguarda(L::Bloco);
    EXPECT_EQ(duracaoBloco("10:00"), QStringLiteral("00:04:00"));
}

// The on-screen rundown (Q_ComercialRoteiro) is moved and then reopened on block 11:00 while block
// 10:00 is being measured. The scan still writes 10:00's spots and total, leaves 11:00 untouched,
// and leaves the dataset on E1 where the announcer put it.
TEST_F(CalculoDuracaoTest, ThePickedBlockGetsTheTotalWhateverIsClickedOrPickedMidScan)
{
    bloco(QStringLiteral("10:00"), {{"D1", 30}, {"D2", 45}});
    bloco(QStringLiteral("11:00"), {{"E1", 20}});
    db.exec(QStringLiteral("UPDATE TB_COMERCIAL SET COM_TEMPO = NULL"));
    Dataset& r = dm->Q_ComercialRoteiro;
    // Reopens the rundown on the given block for today's date, in the same order the rows are
    // listed.
    auto mostra = [&](const char* b) {
        r.close();
        r.setSql({QStringLiteral("SELECT * FROM TB_COMERCIAL WHERE COM_BREAK = :bloco AND COM_DATA = :data"),
                  QStringLiteral("ORDER BY COM_ORDEM, COM_CODIGO DESC")});
        r.setParam(QStringLiteral("bloco"), QString::fromLatin1(b));
        r.setParam(QStringLiteral("data"), QDateTime(hoje(), QTime(0, 0)));
        r.open();
    };
    mostra("10:00");
    ASSERT_TRUE(calc().CalculaBloco(QStringLiteral("10:00"), hoje()));
    // The announcer clicks the second row, then picks another block, while it measures.
    r.next();
    mostra("11:00");
    calc().Aguarda(L::Bloco);
    EXPECT_EQ(tempoCom("D1"), QStringLiteral("00:30"));
    EXPECT_EQ(tempoCom("D2"), QStringLiteral("00:45"));
    EXPECT_EQ(tempoCom("E1"), QString());
    EXPECT_EQ(duracaoBloco("10:00"), QStringLiteral("00:01:15"));
    EXPECT_EQ(duracaoBloco("11:00"), QString());
    EXPECT_EQ(r.asString(QStringLiteral("COM_DISPOSITIVO")), QStringLiteral("E1"));
}

// The stop row is skipped, "03:30" is taken as stored, S1's 200 s file is measured as "03:20", and
// S9 has no file and stays NULL. The total is 210+200 = 410 s, "00:06:50", so the text row adds
// nothing.
TEST_F(CalculoDuracaoTest, MusicListAddsRecordedDurationsSkipsTheStopRowAndMeasuresTheRest)
{
    arquivo(QStringLiteral("S1.wav"), 200, "d/Musicas");
    arquivo(QStringLiteral("V1.wav"), 15);
    auto linha = [&](int c, const char* nome, const char* tipo, const char* disp, const QVariant& tempo, double o) {
        db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_TIPO, ARE_DISPOSITIVO, ARE_EXTENSAO, "
                               "ARE_DRIVE, ARE_TEMPO, ARE_ORDEM) VALUES (:C, :N, :T, :D, 'wav', 'D:', :TE, :O)"),
                {{"C", c}, {"N", QString::fromUtf8(nome)}, {"T", QString::fromLatin1(tipo)},
                 {"D", QString::fromLatin1(disp)}, {"TE", tempo}, {"O", o}});
    };
    linha(1, "= = = = = = = = PAUSA = = = = = = = =", "", "", QVariant(), 1);
    linha(2, "Gravada - X", "M", "S0", QStringLiteral("03:30"), 2);
    linha(3, "Nova - Y", "M", "S1", QVariant(), 3);
    linha(4, "Falta - Z", "M", "S9", QVariant(), 4);
    linha(5, "Texto", "T", "T1", QVariant(), 5);
    QString total;
    QObject::connect(&calc(), &TCalculoDuracao::AreaCalculada, [&](const QString& t) { total = t; });
    ASSERT_TRUE(calc().CalculaArea());
    calc().Aguarda(L::Area);
    EXPECT_EQ(total, QStringLiteral("00:06:50"));
    EXPECT_EQ(texto(QStringLiteral("SELECT ARE_TEMPO FROM TB_AREA WHERE ARE_CODIGO = 3")), QStringLiteral("03:20"));
    EXPECT_EQ(texto(QStringLiteral("SELECT ARE_TEMPO FROM TB_AREA WHERE ARE_CODIGO = 4")), QString());
}

// 59.5 s is stored as "01:00" and 58.5 s as "00:58" by half-to-even rounding. The MP3 has no Xing
// header and must be measured from its decoded frames, and the dataset positioned on row 2 stays
// there and shows the new length.
TEST_F(CalculoDuracaoTest, SelectedSongsRoundHalvesToEvenAndAVbrMp3IsMeasuredDecoded)
{
    arquivo(QStringLiteral("H1.wav"), 59.5, "d/Musicas");
    arquivo(QStringLiteral("H2.wav"), 58.5, "d/Musicas");
    auto song = [&](int c, const char* disp, const char* ext) {
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_EXTENSAO, MUS_DRIVE) "
                               "VALUES (:C, :D, :D, :E, 'D:')"),
                {{"C", c}, {"D", QString::fromLatin1(disp)}, {"E", QString::fromLatin1(ext)}});
    };
    song(1, "H1", "wav");
    song(2, "H2", "wav");
    // A VBR MP3 without its Xing header: its bit rate tells nothing of its length.
    const QString wav = station.folder + QStringLiteral("/fonte.wav");
    // 44100×37/2 = 815850 frames at 44100 Hz is an 18.5 s stereo tone.
    ASSERT_FALSE(fixtures::writeWav(wav, {44100, 2, 44100 * 37 / 2, fixtures::Sample::Pcm16, fixtures::tone(440, 44100)})
                     .isEmpty());
    const QString mp3 = station.folder + QStringLiteral("/drives/d/Musicas/H3.mp3");
    // libmp3lame VBR at quality 5, with the Xing header suppressed.
    ASSERT_FALSE(fixtures::encode(wav, mp3, {"-c:a", "libmp3lame", "-q:a", "5", "-write_xing", "0"}).isEmpty());
    song(3, "H3", "mp3");
    // The song list stands on its second row (F10's song): the scan leaves it there.
    dm->Q_Musicas.close();
    dm->Q_Musicas.setSql(QStringLiteral("SELECT * FROM TB_MUSICAS ORDER BY MUS_CODIGO"));
    dm->Q_Musicas.open();
    dm->Q_Musicas.next();
    ASSERT_TRUE(calc().CalculaMusicas({1, 2, 3}));
    calc().Aguarda(L::Musicas);
    EXPECT_EQ(dm->Q_Musicas.asInteger(QStringLiteral("MUS_CODIGO")), 2);
    EXPECT_EQ(dm->Q_Musicas.asString(QStringLiteral("MUS_TEMPO")), QStringLiteral("00:58")) << "the list shows the lengths";
    auto tempo = [&](int c) { return texto(QStringLiteral("SELECT MUS_TEMPO FROM TB_MUSICAS WHERE MUS_CODIGO = :C"), {{"C", c}}); };
    EXPECT_EQ(tempo(1), QStringLiteral("01:00"));
    EXPECT_EQ(tempo(2), QStringLiteral("00:58"));
    const double decodificado = double(fixtures::ffmpegFrames(mp3)) / 48000;
    // The test counts decoded frames at 48000 per second and expects the same rounding the
    // calculator uses, which comes to "00:19".
    EXPECT_EQ(tempo(3), TempoMmSs(SegundosInteiros(decodificado)));
    EXPECT_EQ(tempo(3), QStringLiteral("00:19"));
}

// Forty jingles J01 to J40 last 1 to 3 s each (1 + i % 3). Progress must run from (0, 40) to (40,
// 40) and the status must read "40 de 40". A second scan is stopped from inside its first
// TempoGravado, so it stores at least one length and fewer than forty, and it is no longer running
// once Aguarda returns.
TEST_F(CalculoDuracaoTest, EveryJingleWithProgressAndAStopThatKeepsWhatWasStored)
{
    for (int i = 1; i <= 40; ++i) {
        // Zero-padded to two digits, so 1 gives "J01".
        const QString d = QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0'));
        arquivo(d + QStringLiteral(".wav"), 1 + i % 3);
        jingle(i, d);
    }
    QList<std::pair<int, int>> passos;
    QObject::connect(&calc(), &TCalculoDuracao::Progresso, [&](L l, int n, int t) {
        if (l == L::Vinhetas)
            passos.append({n, t});
    });
    ASSERT_TRUE(calc().CalculaVinhetas({}));
    calc().Aguarda(L::Vinhetas);
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.first(), std::make_pair(0, 40));
    EXPECT_EQ(passos.last(), std::make_pair(40, 40));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_VINHETAS WHERE VIN_TEMPO IS NOT NULL")).toInt(), 40);
    EXPECT_TRUE(nucleo->NoAr.MensagemStatus.contains(QStringLiteral("40 de 40")));

    db.exec(QStringLiteral("UPDATE TB_VINHETAS SET VIN_TEMPO = NULL"));
    int parouEm = -1;
    // parouEm makes Para run only once, on the first stored time, even though later signals may
    // still arrive.
    QObject::connect(&calc(), &TCalculoDuracao::TempoGravado, [&](L l, int, const QString&) {
        if (l == L::Vinhetas && parouEm < 0) {
            parouEm = 1;
            calc().Para(L::Vinhetas);
        }
    });
    ASSERT_TRUE(calc().CalculaVinhetas({}));
    calc().Aguarda(L::Vinhetas);
    const int gravadas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_VINHETAS WHERE VIN_TEMPO IS NOT NULL")).toInt();
    EXPECT_GE(gravadas, 1);
    EXPECT_LT(gravadas, 40) << "the stop ends the scan";
    EXPECT_FALSE(calc().Calculando(L::Vinhetas));
}

// Two jingles with no files: the scan still emits Terminou for Vinhetas, stores nothing and logs
// nothing, because a missing file is not an error.
TEST_F(CalculoDuracaoTest, EveryJingleWhenNoFileExistsMeasuresNothingAndEnds)
{
    jingle(1, QStringLiteral("NADA1"));
    jingle(2, QStringLiteral("NADA2"));
    bool terminou = false;
    QObject::connect(&calc(), &TCalculoDuracao::Terminou, [&](L l) { terminou = terminou || l == L::Vinhetas; });
    ASSERT_TRUE(calc().CalculaVinhetas({}));
    calc().Aguarda(L::Vinhetas);
    EXPECT_TRUE(terminou);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_VINHETAS WHERE VIN_TEMPO IS NOT NULL")).toInt(), 0);
    EXPECT_TRUE(erros().isEmpty());
}

} // namespace
