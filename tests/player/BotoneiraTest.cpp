// The cart wall's engine on the manual clock with the audio rendered offline and a real station
// database: the layout arithmetic, buttons sounding over the block, the fade of 33 ticks, loops,
// missing files and paths outside the roots, a fade that stays on its own button, the time call
// with its files taken once, a full profile beside the player's decks, and a profile deleted
// with its buttons.
#include "NucleoDeTeste.h"

#include "platform/audio/Deck.h"

#include <QSqlQuery>

namespace {

// The expected values fit one reading: the usable width is largura minus 21, porLinha is that over
// tamanho but never below 1, and lado is the usable width over porLinha, never below 0. For
// example, 370 at size 100 gives 349, 3 a row and a side of 116, while 10 wide gives a side of 0.
TEST(LayoutBotoneira, ButtonsPerRowSideAndCaptionWidth)
{
    struct Caso {
        int largura, tamanho, porLinha, lado;
    };
    const QList<Caso> casos = {
        {370, 100, 3, 116}, {370, 200, 1, 349}, {370, 80, 4, 87}, {90, 100, 1, 69},
        {10, 100, 1, 0},    {370, 0, 1, 349},   {1021, 100, 10, 100},
    };
    for (const Caso& c : casos) {
        const LayoutBotoneira l = CalculaLayout(c.largura, c.tamanho);
        EXPECT_EQ(l.porLinha, c.porLinha) << c.largura << "/" << c.tamanho;
        EXPECT_EQ(l.lado, c.lado) << c.largura << "/" << c.tamanho;
        // Integer division: a side of 116 gives a caption width of 12, and a side of 0 gives 0.
        EXPECT_EQ(l.larguraLegenda, c.lado / 9);
    }
    // Row by row: the fourth of three a row opens the second row.
    EXPECT_EQ(RetanguloBotao(3, 3, 116), QRect(0, 116, 116, 116));
    // Index 2 with three a row is the last of row 0, at column 2, so x = 2 × 116 = 232; index 3
    // above wraps to column 0 of row 1, at y = 116.
    EXPECT_EQ(RetanguloBotao(2, 3, 116), QRect(232, 0, 116, 116));
    // The gauge sits 4 px in from each side of its button (x 232 + 4, width 116 − 8) and is 13 px
    // high, spanning rows 99 to 111, which leaves 4 px below it inside the button.
    EXPECT_EQ(RetanguloGauge(QRect(232, 0, 116, 116)), QRect(236, 99, 108, 13));
}

// Each test gets a fresh station on the manual clock at 09:05:00, profile 1 with size 100, and the
// folders where the time call's files and the D: external files are looked up.
class Botoneira : public NucleoDeTeste {
protected:
    void SetUp() override
    {
        inicia(QStringLiteral("botoneira"), QTime(9, 5, 0));
        QDir().mkpath(station.folder + QStringLiteral("/drives/c/Comercial/Horas/Todos"));
        QDir().mkpath(station.folder + QStringLiteral("/drives/d/Efeitos"));
        // Profile 1 is the one botao() files buttons under unless told otherwise, and the one the
        // tests load with Carrega(1).
        db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) "
                               "VALUES (1, 'MANHA', 100, 0)"));
    }
    TBotoneira& wall() { return nucleo->Botoneira; }
    // A jingle of the catalogue with its file.
    int vinheta(const QString& disp, double segundos, const QString& nome = QString())
    {
        // With zero seconds no file is written, leaving a catalogue entry whose file is missing;
        // the time call's entry uses this too, as its sound comes from the Horas folder.
        if (segundos > 0)
            arquivo(disp + ".wav", segundos);
        // Codes run 1, 2, 3 in each test, so a code like 4242 is never in the catalogue.
        const int codigo = ++vinhetas_;
        db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, "
                               "VIN_TIPO) VALUES (:C, :D, :N, '00:01', 'wav', 'V')"),
                {{"C", codigo}, {"D", disp}, {"N", nome.isEmpty() ? disp : nome}});
        return codigo;
    }
    void botao(const QString& descricao, int vin, const QString& arquivoExterno = QString(), bool loop = false,
               int perfil = 1)
    {
        // A non-empty external path makes the button type E, with no jingle when vin is 0;
        // otherwise it is type V. BT_LOOP is stored as S or N.
        db.exec(QStringLiteral("INSERT INTO TB_BOTONEIRA (BT_CODIGO, BT_DESCRICAO, BT_TIPO, VIN_CODIGO, BT_ARQUIVO, "
                               "BT_LOOP, USU_CODIGO, PBO_CODIGO) VALUES (GEN_ID(GEN_BOTONEIRA, 1), :D, :T, :V, :A, :L, 0, :P)"),
                {{"D", descricao}, {"T", arquivoExterno.isEmpty() ? "V" : "E"}, {"V", vin ? QVariant(vin) : QVariant()},
                 {"A", arquivoExterno}, {"L", loop ? "S" : "N"}, {"P", perfil}});
    }
    void hora(const QString& nome, double segundos)
    {
        arquivo(QStringLiteral("Horas/Todos/") + nome, segundos);
    }
    // Time goes by in steps of 10 ms, so the decks' notices arrive as they would live.
    void ms(int n)
    {
        // The last step takes only the remainder, so ms(25) advances 10, 10, 5 and ms(0) advances
        // nothing.
        for (; n > 0; n -= 10)
            clock->advance(std::min(n, 10));
    }
    // -1 marks a button with no deck; 16384 is the full stage gain the tests expect while a button
    // sounds unfaded.
    int estagio(int i) { return wall().DeckDoBotao(i) ? wall().DeckDoBotao(i)->stageGain() : -1; }
    QString tocando(int i)
    {
        // This is empty when the button holds no deck, and it is only the file name, so cases
        // compare "H09.wav" rather than a station path.
        const auto* d = wall().DeckDoBotao(i);
        return d ? QFileInfo(d->fileName()).fileName() : QString();
    }
    int vinhetas_ = 0;
};

TEST_F(Botoneira, TwoButtonsSoundOverTheBlockAndIdleOnesHoldNoChain)
{
    blocoNoAr(QStringLiteral("09:05"), {{QStringLiteral("SPOT1"), 10}});
    botao(QStringLiteral("Abertura"), vinheta(QStringLiteral("6001"), 3));
    botao(QStringLiteral("Aplausos"), vinheta(QStringLiteral("6002"), 3));
    botao(QStringLiteral("Parado"), vinheta(QStringLiteral("6003"), 3));
    wall().Carrega(1);
    ASSERT_EQ(wall().Botoes().size(), 3);
    // The jingle's device plus the .wav extension, under C:\Comercial, in Windows form.
    EXPECT_EQ(wall().Botoes()[0].fonte, QStringLiteral("C:\\Comercial\\6001.wav"));
    EXPECT_EQ(wall().Soando(), 0);

    wall().ClicaBotao(0);
    wall().ClicaBotao(1);
    ms(500);
    EXPECT_EQ(wall().Soando(), 2);
    EXPECT_FALSE(wall().Tocando(2));
    for (int i : {0, 1}) {
        EXPECT_EQ(wall().DeckDoBotao(i)->state(), tavro::audio::Deck::Running);
        EXPECT_EQ(estagio(i), 16384);
        // Progresso is in percent: 0.5 s into a 3 s file is about 16.7.
        EXPECT_NEAR(wall().Progresso(i), 16, 1);
    }
    EXPECT_TRUE(nucleo->NoAr.BlocoNoAr);
    // A button that ends on its own goes idle; the block plays on.
    ms(3000);
    EXPECT_EQ(wall().Soando(), 0);
    EXPECT_TRUE(nucleo->NoAr.BlocoNoAr);
}

TEST_F(Botoneira, AClickFadesIn33TicksReleasesAndTheNextClickRestarts)
{
    botao(QStringLiteral("Longa"), vinheta(QStringLiteral("6001"), 20));
    wall().Carrega(1);
    wall().ClicaBotao(0);
    ms(2000);
    wall().ClicaBotao(0);
    EXPECT_TRUE(wall().Fading(0));
    // The fade lowers the gain by 500 on each 30 ms tick. After 32 ticks it is 16384 − 16000 = 384
    // and still sounding; the 33rd tick takes it below zero and the button is released.
    ms(32 * 30);
    EXPECT_TRUE(wall().Tocando(0));
    EXPECT_EQ(estagio(0), 16384 - 32 * 500);
    ms(30);
    EXPECT_FALSE(wall().Tocando(0));
    EXPECT_EQ(wall().Soando(), 0);

    wall().ClicaBotao(0);
    ms(100);
    ASSERT_TRUE(wall().Tocando(0));
    EXPECT_EQ(estagio(0), 16384);
    // The restart plays from the top: after 100 ms the position is under 0.2 s, not past the 2 s
    // already played.
    EXPECT_LT(wall().DeckDoBotao(0)->currentPosition(), 0.2);
}

TEST_F(Botoneira, ALoopPlaysUntilAFadeEndsIt)
{
    botao(QStringLiteral("Fundo"), vinheta(QStringLiteral("6001"), 1), QString(), true);
    wall().Carrega(1);
    wall().ClicaBotao(0);
    tavro::audio::Deck* d = wall().DeckDoBotao(0);
    int fins = 0;
    QObject::connect(d, &tavro::audio::Deck::ended, [&](quint64) { ++fins; });
    ms(3500);
    // A 1 s looping file over 3.5 s ends three times on the same deck, which keeps running instead
    // of being replaced.
    EXPECT_EQ(fins, 3);
    ASSERT_TRUE(wall().Tocando(0));
    EXPECT_EQ(wall().DeckDoBotao(0), d);
    EXPECT_EQ(d->state(), tavro::audio::Deck::Running);
    wall().ClicaBotao(0);
    // 33 ticks of 30 ms, the whole fade.
    ms(33 * 30);
    EXPECT_FALSE(wall().Tocando(0));
    ms(2000);
    EXPECT_FALSE(wall().Tocando(0)) << "the fade stops a loop without a restart";
}

TEST_F(Botoneira, MissingFilesGoneJinglesAndPathsOutsideTheRootsDoNothing)
{
    botao(QStringLiteral("Sem arquivo"), vinheta(QStringLiteral("6009"), 0));
    botao(QStringLiteral("Vinheta apagada"), 4242);
    botao(QStringLiteral("Fora"), 0, QStringLiteral("D:\\..\\..\\..\\etc\\hostname"));
    botao(QStringLiteral("Linux"), 0, QStringLiteral("/etc/hostname"));
    arquivo(QStringLiteral("Aplausos.wav"), 1, "d/Efeitos");
    botao(QStringLiteral("Aplausos"), 0, QStringLiteral("D:\\EFEITOS\\aplausos.WAV"));
    wall().Carrega(1);
    // Buttons 0 to 3 fail for, in order, a missing file, a jingle not in the catalogue, a path
    // climbing out of D: with .., and a bare Unix path.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(wall().TocaBotao(i)) << i;
        EXPECT_FALSE(wall().Tocando(i)) << i;
    }
    EXPECT_EQ(wall().Botoes()[1].fonte, QString());
    // The stored path differs from the file written, Aplausos.wav under d/Efeitos, only in letter
    // case.
    EXPECT_TRUE(wall().TocaBotao(4)) << "an external file found without regard to case";
    EXPECT_EQ(wall().Soando(), 1);
}

// A file that is there but cannot be opened is found out on its deck's decode thread: the
// button lets its chain go, nothing sounds, and the next click tries again.
TEST_F(Botoneira, AnUnreadableFileReleasesItsButtonAndNothingSounds)
{
    // The file exists, so loading accepts it; "RIFF nada" is not WAVE data the decoder can read.
    ASSERT_TRUE(fixtures::writeFile(station.folder + QStringLiteral("/drives/d/Efeitos/ruido.wav"), "RIFF nada"));
    botao(QStringLiteral("Ruido"), 0, QStringLiteral("D:\\Efeitos\\ruido.wav"));
    wall().Carrega(1);
    QList<int> mudou;
    QObject::connect(&wall(), &TBotoneira::BotaoMudou, [&](int i) { mudou << i; });
    out->setCapture(true);
    for (int vez = 0; vez < 2; ++vez) {
        wall().ClicaBotao(0);
        // Right after the click the button still counts as playing, since the failure is only
        // found on the decode thread.
        EXPECT_TRUE(wall().Tocando(0)) << vez;
        ms(100);
        EXPECT_FALSE(wall().Tocando(0)) << vez;
        EXPECT_EQ(wall().Soando(), 0) << vez;
    }
    // Two notices per click, one as the button starts and one as it lets go, over two clicks.
    EXPECT_EQ(mudou, (QList<int>{0, 0, 0, 0}));
    float pico = 0;
    for (float v : out->captured())
        pico = std::max(pico, std::abs(v));
    // The captured output stays silent: not one sample of the bad file reached the mix.
    EXPECT_EQ(pico, 0.0f);
}

TEST_F(Botoneira, FadingAThenStartingBLeavesBFullWhileAEnds)
{
    botao(QStringLiteral("A"), vinheta(QStringLiteral("6001"), 20), QString(), true);
    botao(QStringLiteral("B"), vinheta(QStringLiteral("6002"), 20));
    wall().Carrega(1);
    wall().ClicaBotao(0);
    ms(300);
    wall().ClicaBotao(0);
    ms(300);
    // A is 300 ms into its 990 ms fade when B starts, and B must not inherit that fade.
    wall().ClicaBotao(1);
    EXPECT_EQ(wall().BotaoAtual, 1);
    ms(1500);
    EXPECT_FALSE(wall().Tocando(0));
    ASSERT_TRUE(wall().Tocando(1));
    EXPECT_EQ(estagio(1), 16384);
    EXPECT_FALSE(wall().Fading(1));
}

struct CasoHora {
    const char* nome;
    QList<std::pair<QString, double>> arquivos;
    QString primeiro;  // what sounds at once
    QString depois;    // what sounds 2.1 s later ("" idle, "-" silent but held)
};

TEST_F(Botoneira, TimeCallAt0905)
{
    const QList<CasoHora> casos = {
        {"combined file", {{"H09M05.wav", 1.5}, {"H09.wav", 2}, {"M05.wav", 1}}, "H09M05.wav", ""},
        {"hour then minute", {{"H09.wav", 2}, {"M05.wav", 1}}, "H09.wav", "M05.wav"},
        {"the .mp3 names", {{"H09.mp3", 2}, {"M05.mp3", 1}}, "H09.mp3", "M05.mp3"},
        {"no file at all", {}, "", "-"},
    };
    // The jingle is named kHoraCertaBotao and has no file of its own; the button's fonte becomes
    // that name.
    const int vin = vinheta(QStringLiteral("9999"), 0, kHoraCertaBotao);
    botao(QStringLiteral("Hora"), vin);
    for (const CasoHora& c : casos) {
        SCOPED_TRACE(c.nome);
        // The folder is emptied and remade so that a file from an earlier case cannot answer for
        // this one.
        QDir(station.folder + QStringLiteral("/drives/c/Comercial/Horas/Todos")).removeRecursively();
        QDir().mkpath(station.folder + QStringLiteral("/drives/c/Comercial/Horas/Todos"));
        for (const auto& [n, s] : c.arquivos)
            hora(n, s); // WAVE data whatever the name: the decoder reads the content
        wall().Carrega(1);
        ASSERT_EQ(wall().Botoes()[0].fonte, kHoraCertaBotao);
        ASSERT_TRUE(wall().TocaBotao(0));
        ms(100);
        EXPECT_EQ(tocando(0), c.primeiro);
        ms(2000);
        // With no file, the button holds its deck but plays nothing and Progresso stays 0; only a
        // fade click releases it.
        if (c.depois == QLatin1String("-")) {
            EXPECT_TRUE(wall().Tocando(0));
            EXPECT_EQ(wall().Progresso(0), 0);
            wall().ClicaBotao(0);
            ms(33 * 30);
            EXPECT_FALSE(wall().Tocando(0));
        } else if (c.depois.isEmpty()) {
            // The combined file alone, 1.5 s long, is over by 2.1 s, and the button idles.
            EXPECT_FALSE(wall().Tocando(0));
        } else {
            EXPECT_EQ(tocando(0), c.depois);
            // Armed on the hour part's last frame: 2.1 s after the start, 0.1 s into the minute.
            EXPECT_NEAR(wall().DeckDoBotao(0)->currentPosition(), 0.1, 0.02);
            // The 1 s minute part, 0.1 s in, ends within this second.
            ms(1000);
            EXPECT_FALSE(wall().Tocando(0));
        }
        // Releases every chain so that the next case starts from an idle wall.
        wall().ParaTodos();
    }
}

TEST_F(Botoneira, TimeCallKeepsTheMinuteItStartedWith)
{
    // From 09:05 to 09:59:59, one second before the hour turns.
    clock->advance(QTime(9, 5).msecsTo(QTime(9, 59, 59)));
    botao(QStringLiteral("Hora"), vinheta(QStringLiteral("9999"), 0, kHoraCertaBotao));
    botao(QStringLiteral("Outra"), vinheta(QStringLiteral("6001"), 0.5));
    hora(QStringLiteral("H09.wav"), 2);
    hora(QStringLiteral("M59.wav"), 1);
    hora(QStringLiteral("M00.wav"), 1);
    wall().Carrega(1);
    wall().TocaBotao(0);
    // Another button ending during the hour part starts no minute part of its own.
    wall().TocaBotao(1);
    ms(1000);
    // Button 1's 0.5 s jingle ended at 0.5 s, inside H09's 2 s.
    EXPECT_FALSE(wall().Tocando(1));
    EXPECT_EQ(tocando(0), QStringLiteral("H09.wav"));
    ms(1500);
    // The clock now reads 10:00:01.5, yet the minute played is M59, the one current when the call
    // started; M00 is not chosen.
    EXPECT_EQ(tocando(0), QStringLiteral("M59.wav"));
}

TEST_F(Botoneira, AFullProfileSoundsBesideTheBlockAndAFullChainIsRefused)
{
    blocoNoAr(QStringLiteral("09:05"), {{QStringLiteral("SPOT1"), 30}});
    const int vin = vinheta(QStringLiteral("6001"), 5);
    for (int i = 0; i < 140; ++i)
        botao(QStringLiteral("B%1").arg(i), vin);
    wall().Carrega(1);
    int tocaram = 0;
    for (int i = 0; i < 140; ++i)
        tocaram += wall().TocaBotao(i) ? 1 : 0;
    // Fewer than all 140 start: past some number of chains, at least 100, a click is refused.
    EXPECT_GE(tocaram, 100);
    EXPECT_LT(tocaram, 140);
    EXPECT_EQ(wall().Soando(), tocaram);
    ms(500);
    EXPECT_TRUE(nucleo->NoAr.BlocoNoAr);
    // The block's commercial deck keeps running beside the wall.
    EXPECT_EQ(nucleo->MotorBloco.AM_Comercial1().state(), tavro::audio::Deck::Running);
    // Released chains make room again.
    wall().ParaTodos();
    // The last button starts once ParaTodos has released the chains.
    EXPECT_TRUE(wall().TocaBotao(139));
}

TEST_F(Botoneira, DeletingAProfileDeletesItsButtonsInOneGo)
{
    db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) "
                           "VALUES (2, 'TARDE', 140, 0)"));
    const int vin = vinheta(QStringLiteral("6001"), 1);
    botao(QStringLiteral("A"), vin);
    botao(QStringLiteral("B"), vin, QString(), false, 2);
    // Only profile 1 and its button go; profile 2's button B stays.
    wall().ExcluiPerfil(1);
    EXPECT_EQ(linhas("TB_PERFILBOTOES"), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_BOTONEIRA WHERE PBO_CODIGO = 2")).toInt(), 1);
    EXPECT_EQ(linhas("TB_BOTONEIRA"), 1);
    wall().Carrega(1);
    EXPECT_TRUE(wall().Botoes().isEmpty());
    // Tamanho comes from the loaded profile's PBO_TAMANHO, which is 140 for TARDE.
    wall().Carrega(2);
    EXPECT_EQ(wall().Tamanho(), 140);
}

} // namespace
