// The block engine on a manual clock with the audio rendered offline and a real station
// database: hand-overs on the exact frame of the mix point, the broadcast log, fades, files that
// are missing or cannot be opened, live texts with their looping track, the start window.
#include "LinhaRoteiro.h"
#include "NucleoDeTeste.h"
#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"
#include "shared/U_Funcoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;

namespace {

constexpr int kTaxa = NucleoDeTeste::kTaxa;

struct Item {
    Item(QString t, QString d, QString c = {}) : tipo(std::move(t)), disp(std::move(d)), cliente(std::move(c)) {}
    QString tipo;
    QString disp;
    QString cliente;
    QString ext = QStringLiteral("wav");
    QString rabicho;
    QString trilha;
    QString drive;
    int musica = 0;
};

class MotorBloco : public NucleoDeTeste {
protected:
    void SetUp() override { inicia(QTime(8, 0, 0)); }

    void inicia(const QTime& hora)
    {
        MontagemNucleo m;
        m.pastas << QStringLiteral("drives/c/Textos");
        m.linha = false;
        m.semBlocoAutoFim = false;
        ASSERT_NO_FATAL_FAILURE(NucleoDeTeste::inicia(QStringLiteral("motor"), hora, m));
        noAr = &nucleo->NoAr;
        blocos = &nucleo->Blocos;
        motor = &nucleo->MotorBloco;
    }

    QString comercial(const QString& nome) const { return station.folder + QStringLiteral("/drives/c/Comercial/") + nome; }

    void spot(const QString& nome, double segundos, float nivel) { arquivo(nome, segundos, "c/Comercial", nivel); }
    void musica(const QString& nome, double segundos, float nivel) { arquivo(nome, segundos, "d/Musicas", nivel); }
    void texto(const QString& codigo, const QStringList& linhas)
    {
        ASSERT_TRUE(tavro::text::writeCp1252Lines(station.folder + QStringLiteral("/drives/c/Textos/") + codigo + ".CVL", linhas));
    }
    void lixo(const QString& nome)
    {
        QFile f(comercial(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4000, '\x5a'));
    }

    void bloco(const QString& nome, const QList<Item>& itens, const QVariant& duracao = QVariant(QMetaType(QMetaType::QString)))
    {
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) "
                               "VALUES (GEN_ID(GEN_BREAK, 1), :B, :D, :DU)"),
                {{"B", nome}, {"D", meiaNoite()}, {"DU", duracao}});
        double ordem = 10;
        for (const Item& i : itens) {
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                                   "COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DISP_RABICHO, COM_DISP_TRILHA, COM_DATA, COM_DRIVE, "
                                   "COM_INTERPRETE, COM_CONTRATO, COM_NOMECLIENTE, MUS_CODIGO) VALUES (GEN_ID(GEN_COMERCIAL, 1), "
                                   ":B, :DI, :CL, :TE, :EX, :OR, :TI, :RA, :TR, :DA, :DR, :IN, :CO, :NC, :MU)"),
                    {{"B", nome}, {"DI", i.disp}, {"CL", i.cliente.isEmpty() ? "Cliente " + i.disp : i.cliente},
                     {"TE", QStringLiteral("00:30")}, {"EX", i.ext}, {"OR", ordem}, {"TI", i.tipo}, {"RA", i.rabicho},
                     {"TR", i.trilha}, {"DA", meiaNoite()}, {"DR", i.drive}, {"IN", QStringLiteral("Intérprete")},
                     {"CO", "K" + i.disp}, {"NC", "Anunciante " + i.disp}, {"MU", i.musica}});
            ordem += 10;
        }
    }
    int linhasBloco() { return dm->Q_Comercial.isActive() ? dm->Q_Comercial.recordCount() : 0; }

    TEstadoNoAr* noAr = nullptr;
    TBlocos* blocos = nullptr;
    TMotorBloco* motor = nullptr;
};

Item spotItem(const char* disp) { return Item{QStringLiteral("C"), QLatin1String(disp)}; }

} // namespace

// ---------------------------------------------------------------- mix points on the frame

// Spots of 30 s, and of a length whose mix point falls between two follower ticks.
class MixNoQuadro : public MotorBloco, public ::testing::WithParamInterface<qint64> {};

TEST_P(MixNoQuadro, ThreeSpotsHandOverOnTheFrameAndEachIsLoggedAndDeletedAsItAirs)
{
    const qint64 len = GetParam(), mix = 900 * kTaxa / 1000;
    const double segundos = double(len) / kTaxa;
    spot("S1.wav", segundos, 0.125f);
    spot("S2.wav", segundos, 0.25f);
    spot("S3.wav", segundos, 0.5f);
    cfg("CFG_BLOCOAUTOFIM", "N");
    bloco("10:00", {spotItem("S1"), spotItem("S2"), spotItem("S3")});
    seleciona("10:00");
    out->setCapture(true);

    motor->SBPlayComercialClick();
    EXPECT_TRUE(noAr->BlocoNoAr);
    EXPECT_FALSE(noAr->BlocoOcioso);
    EXPECT_FALSE(motor->estado.LBBreakHabilitado);
    clock->advance(10);
    EXPECT_EQ(irradiados(), QStringList{"S1"});
    EXPECT_EQ(noAr->MensagemStatus, "\"Executando Cliente S1\"");

    ASSERT_TRUE(avancaAte([&] { return linhasBloco() == 2; }, 40000));
    EXPECT_NEAR(clock->elapsedMs(), (len - mix) * 1000 / kTaxa, 20);
    EXPECT_EQ(dm->Q_Comercial.asString("COM_DISPOSITIVO"), "S2"); // S1's row went as S2 started
    clock->advance(10);
    EXPECT_EQ(irradiados(), (QStringList{"S1", "S2"}));
    EXPECT_EQ(motor->AM_Comercial2().state(), Deck::Running);

    ASSERT_TRUE(avancaAte([&] { return linhasBloco() == 1; }, 40000));
    clock->advance(10);
    EXPECT_EQ(irradiados(), (QStringList{"S1", "S2", "S3"}));

    ASSERT_TRUE(avancaAte([&] { return noAr->MensagemStatus.contains("Fim do Bloco"); }, 40000));
    EXPECT_EQ(noAr->MensagemStatus, QString(14, ' ') + "\"Fim do Bloco\"" + QString(14, ' '));
    // The block is marked played while its last spot still sounds.
    EXPECT_EQ(db.scalar("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '10:00'").toString(), "00:00:00");
    EXPECT_EQ(motor->AM_Comercial1().state(), Deck::Running);
    EXPECT_NEAR(motor->AM_Comercial1().duration() - motor->AM_Comercial1().currentPosition(), 0.9, 0.11);
    EXPECT_EQ(linhasBloco(), 0);
    EXPECT_EQ(linhas("TB_COMERCIAL"), 0);
    EXPECT_TRUE(noAr->BlocoOcioso);
    EXPECT_FALSE(noAr->BlocoNoAr);
    clock->advance(2000);

    // The render: each next spot starts exactly 900 ms before the previous one ends.
    const qint64 s1 = primeiroAcima(0.06f);
    const qint64 s2 = primeiroAcima(0.3f, s1);
    const qint64 s3 = primeiroAcima(0.6f, s2);
    ASSERT_GE(s1, 0);
    EXPECT_EQ(s2 - s1, len - mix);
    EXPECT_EQ(s3 - s2, len - mix);
    EXPECT_NEAR(em(s1 + len - 1), 0.375f, 0.002f);
    EXPECT_NEAR(em(s1 + len), 0.25f, 0.002f); // spot 1 ends under spot 2
    EXPECT_NEAR(em(s3 + len - 1), 0.5f, 0.002f);
    EXPECT_NEAR(em(s3 + len), 0.0f, 0.002f);

    // The broadcast log rows hold the rows' values and the time each spot went on air.
    QSqlQuery q = db.exec("SELECT IRR_BREAK, IRR_CLIENTE, IRR_CONTRATO, IRR_DATA, IRR_DISPOSITIVO, IRR_HORA, "
                          "IRR_NOMEDISPOSITIVO, IRR_TEMPO, IRR_TIPO FROM TB_IRRADIACAO ORDER BY IRR_CODIGO");
    const QStringList horas{"08:00:00", "08:00:29", "08:00:58"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next());
        const QString d = QStringLiteral("S%1").arg(i + 1);
        EXPECT_EQ(q.value(0).toString(), "10:00");
        EXPECT_EQ(q.value(1).toString(), "Anunciante " + d);
        EXPECT_EQ(q.value(2).toString(), "K" + d);
        EXPECT_EQ(q.value(3).toDateTime(), meiaNoite());
        EXPECT_EQ(q.value(4).toString(), d);
        EXPECT_EQ(q.value(5).toString(), horas[i]);
        EXPECT_EQ(q.value(6).toString(), "Cliente " + d);
        EXPECT_EQ(q.value(7).toString(), "00:30");
        EXPECT_EQ(q.value(8).toString(), "C");
    }
}

INSTANTIATE_TEST_SUITE_P(Comprimentos, MixNoQuadro, ::testing::Values(qint64(30 * kTaxa), qint64(30 * kTaxa + 1777)));

TEST_F(MotorBloco, AnEventBeforeTheMixFrameCancelsTheArm)
{
    spot("S1.wav", 3, 0.125f);
    spot("S2.wav", 3, 0.25f);
    bloco("10:00", {spotItem("S1"), spotItem("S2")});
    seleciona("10:00");
    out->setCapture(true);
    motor->SBPlayComercialClick();
    ASSERT_TRUE(avancaAte([&] { return motor->Comercial.DeckArmado() == 2; }, 4000));
    motor->SBPausaComercialClick(); // pause requested before the frame: the plan is dropped
    EXPECT_EQ(motor->Comercial.DeckArmado(), 0);
    EXPECT_FALSE(motor->AM_Comercial2().hasFile());
    clock->advance(1000);
    EXPECT_TRUE(noAr->BlocoPausado); // paused after the spot
    EXPECT_EQ(primeiroAcima(0.2f), -1);               // spot 2 never sounded
    EXPECT_EQ(irradiados(), QStringList{"S1"});
    motor->SBPausaComercialClick(); // resumes with the next item
    clock->advance(10);
    EXPECT_EQ(irradiados(), (QStringList{"S1", "S2"}));
    EXPECT_EQ(motor->AM_Comercial1().state(), Deck::Running);
}

// ---------------------------------------------------------------- fades

struct CasoFade {
    const char* nome;
    int fadeMs;
    const char* proximoTipo;
    std::vector<int> volumes; // the corner points, one per tick, before the stop
    bool timerContinua;       // the fade keeps silencing (a kind that is not faded)
};

class FadeBloco : public MotorBloco, public ::testing::WithParamInterface<CasoFade> {};

TEST_P(FadeBloco, StepsOfTheTableThenTheDeckStops)
{
    const CasoFade& c = GetParam();
    cfg("CFG_FADECOMERCIAL", c.fadeMs);
    spot("S1.wav", 12, 0.125f);
    spot("S2.wav", 12, 0.25f);
    Item segundo = spotItem("S2");
    segundo.tipo = QLatin1String(c.proximoTipo);
    bloco("10:00", {spotItem("S1"), segundo});
    seleciona("10:00");
    out->setCapture(true);
    motor->SBPlayComercialClick();
    clock->advance(2000);
    const qint64 enter = out->framesRendered();
    motor->EnterBloco();
    EXPECT_EQ(motor->estado.DeckComercialFade, 1);
    EXPECT_TRUE(motor->MixaComercial.Ativo());
    std::vector<int> vistos;
    for (int tick = 1; tick <= 60 && motor->AM_Comercial1().state() == Deck::Running; ++tick) {
        clock->advance(100);
        if (motor->AM_Comercial1().state() == Deck::Running)
            vistos.push_back(motor->MixaComercial.Volume());
    }
    EXPECT_EQ(vistos, c.volumes);
    EXPECT_EQ(motor->AM_Comercial1().state(), Deck::Stopped);
    EXPECT_EQ(motor->AM_Comercial1().volume(), 0);
    EXPECT_EQ(motor->MixaComercial.Ativo(), c.timerContinua);
    EXPECT_EQ(motor->AM_Comercial2().state(), Deck::Running);
    EXPECT_EQ(motor->AM_Comercial2().volume(), 0);

    if (c.volumes.size() > 2) {
        // The gain passes through each corner point on the tick and moves smoothly between them.
        auto nivel = [](double cdB) { return 0.125 * std::pow(10.0, cdB / 2000.0); };
        const qint64 passo = kTaxa / 10;
        for (size_t k = 0; k + 1 < c.volumes.size(); ++k) {
            const qint64 f = enter + qint64(k + 1) * passo;
            EXPECT_NEAR(em(f) - 0.25, nivel(c.volumes[k]), nivel(c.volumes[k]) * 0.03 + 2e-4) << "tick " << k + 1;
            const double meio = (c.volumes[k] + (k + 1 < c.volumes.size() ? c.volumes[k + 1] : c.volumes[k])) / 2.0;
            EXPECT_NEAR(em(f + passo / 2) - 0.25, nivel(meio), nivel(meio) * 0.03 + 2e-4) << "half-way after tick " << k + 1;
        }
        float maiorSalto = 0;
        for (qint64 f = enter + 1; f < enter + qint64(c.volumes.size()) * passo; ++f)
            maiorSalto = std::max(maiorSalto, std::abs(em(f) - em(f - 1)));
        EXPECT_LT(maiorSalto, 0.002f); // no staircase
    }
}

static std::vector<int> passos(int s, int n)
{
    std::vector<int> v;
    for (int k = 1; k <= n; ++k)
        v.push_back(-s * k);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, FadeBloco,
    ::testing::Values(CasoFade{"f900", 900, "C", passos(556, 9), false},   // stops at 1.0 s
                      CasoFade{"f5000", 5000, "C", passos(100, 50), false}, // stops at 5.1 s
                      CasoFade{"proximoR", 900, "R", {}, true},             // an "R" next: silenced at once
                      CasoFade{"zero", 0, "C", {}, false},                  // no fade time: stops at once
                      CasoFade{"negativo", -300, "C", {}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(MotorBloco, AContinueWithinTheFadeOnDeck1PlaysToItsMixPoint)
{
    musica("M1.wav", 8, 0.125f);
    spot("S1.wav", 4, 0.25f);
    spot("S2.wav", 4, 0.5f);
    texto("AVISO", {"Leia devagar"});
    Item m{QStringLiteral("M"), QStringLiteral("M1")};
    m.drive = QStringLiteral("D:");
    bloco("10:00", {m, Item{QStringLiteral("T"), QStringLiteral("AVISO")}, spotItem("S1"), spotItem("S2")});
    seleciona("10:00");
    motor->SBPlayComercialClick();
    clock->advance(2000);
    motor->EnterBloco(); // the song fades on deck 1; a live text is next
    clock->advance(300);
    EXPECT_EQ(noAr->EstadoBloco, ModoBloco::Texto);
    EXPECT_TRUE(motor->MixaComercial.Ativo());
    motor->SBPausaComercialClick(); // read: the spot goes on deck 1 while the fade still ran
    EXPECT_FALSE(motor->MixaComercial.Ativo());
    EXPECT_EQ(motor->AM_Comercial1().state(), Deck::Running);
    bool semFade = true;
    ASSERT_TRUE(avancaAte(
        [&] {
            semFade = semFade && motor->AM_Comercial1().volume() == 0;
            return motor->AM_Comercial2().state() == Deck::Running;
        },
        6000));
    EXPECT_TRUE(semFade);
    EXPECT_NEAR(motor->AM_Comercial1().currentPosition(), 4.0 - 0.9, 0.02); // at its mix point
    EXPECT_EQ(irradiados(), (QStringList{"AVISO", "S1", "S2"}));
}

// ---------------------------------------------------------------- missing and unopenable files

TEST_F(MotorBloco, MissingAndUnopenableFilesAreSkippedAndNothingIsLoggedTwice)
{
    cfg("CFG_MIXMUSICAS", 500);
    cfg("CFG_BLOCOAUTOFIM", "N");
    spot("C1.wav", 2, 0.25f);
    lixo("C3.wav");
    spot("C4.wav", 2, 0.25f);
    musica("M2.wav", 4, 0.25f);
    lixo("C5.wav");
    spot("C6.wav", 2, 0.25f);
    Item ausente{QStringLiteral("M"), QStringLiteral("M1")};
    ausente.drive = QStringLiteral("D:");
    Item cancao{QStringLiteral("M"), QStringLiteral("M2"), QStringLiteral("Canção - Intérprete")};
    cancao.drive = QStringLiteral("D:");
    bloco("10:00", {spotItem("C1"), spotItem("C2"), spotItem("C3"), spotItem("C4"), ausente, cancao, spotItem("C5"),
                    spotItem("C6")});
    seleciona("10:00");
    qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
    motor->SBPlayComercialClick();
    ASSERT_TRUE(avancaAte([&] { return noAr->MensagemStatus.contains("Fim do Bloco"); }, 30000));
    qunsetenv("TAVRO_HOME");
    EXPECT_EQ(irradiados(), (QStringList{"C1", "C4", "C6"}));
    EXPECT_EQ(linhas("TB_TOCADAS"), 1); // the song, once
    EXPECT_EQ(db.scalar("SELECT TOC_MUSICA FROM TB_TOCADAS").toString(), "Canção");
    EXPECT_EQ(linhas("TB_COMERCIAL"), 0);

    // Every item passed over left one record naming its block, code and the file looked for.
    QFile log(station.folder + QStringLiteral("/Erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = tavro::text::fromCp1252(log.readAll());
    for (const QString& arquivo : {comercial("C2.wav"), comercial("C3.wav"), station.folder + "/drives/d/Musicas/M1.wav",
                                   comercial("C5.wav")}) {
        const QString codigo = QFileInfo(arquivo).baseName();
        EXPECT_EQ(texto.count(QStringLiteral("Item não executado no bloco 10:00: código %1, arquivo %2").arg(codigo, arquivo)), 1)
            << arquivo.toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_EQ(texto.count(QStringLiteral("Item não executado")), 4);
}

TEST_F(MotorBloco, ABadJingleDuringAPausedBlockDoesNotMoveTheBlock)
{
    spot("C1.wav", 2, 0.25f);
    spot("C2.wav", 2, 0.25f);
    lixo("VIN.wav");
    bloco("10:00", {spotItem("C1"), spotItem("C2")});
    seleciona("10:00");
    motor->SBPlayComercialClick();
    clock->advance(500);
    motor->SBPausaComercialClick();
    ASSERT_TRUE(avancaAte([&] { return noAr->BlocoPausado; }, 3000));
    clock->advance(1000);

    // Whatever opens the bad file handles its failure: one that escapes is only recorded.
    Deck vinheta(QStringLiteral("AM_Vinheta"), out.get());
    try {
        vinheta.setFileName(comercial("VIN.wav"));
        FAIL() << "a bad file opened";
    } catch (...) {
        ApplicationEvents1Exception(std::current_exception(), TratamentoErros{});
    }
    clock->advance(1000);
    EXPECT_EQ(noAr->EstadoBloco, ModoBloco::Pausa);
    EXPECT_TRUE(noAr->BlocoPausado);
    EXPECT_EQ(linhasBloco(), 1);
    EXPECT_EQ(irradiados(), QStringList{"C1"});
    EXPECT_NE(motor->AM_Comercial2().state(), Deck::Running);
}

// ---------------------------------------------------------------- live texts

TEST_F(MotorBloco, ALiveTextShowsItsTextLoopsItsTrackAndIsLoggedAtTheKey)
{
    spot("FUNDO.wav", 2, 0.25f);
    spot("S1.wav", 2, 0.125f);
    texto("AVISO01", {"Promoção de verão", "Ligue já!"});
    Item t{QStringLiteral("T"), QStringLiteral("AVISO01"), QStringLiteral("Aviso da Prefeitura")};
    t.trilha = QStringLiteral("FUNDO");
    bloco("10:00", {t, spotItem("S1")});
    seleciona("10:00");
    out->setCapture(true);
    int abaTexto = 0;
    QObject::connect(motor, &TMotorBloco::MostraTexto, [&] { ++abaTexto; });
    motor->SBPlayComercialClick();
    EXPECT_EQ(noAr->EstadoBloco, ModoBloco::Texto);
    EXPECT_EQ(abaTexto, 1); // its tab comes to the front
    EXPECT_EQ(motor->estado.ME_TituloTexto, "Aviso da Prefeitura");
    EXPECT_EQ(motor->estado.Textos, (QStringList{"Promoção de verão", "Ligue já!"}));
    clock->advance(5000);
    EXPECT_GE(nucleo->Avulsos.Vinhetas.Inicios(), 4);
    EXPECT_TRUE(nucleo->Avulsos.Vinhetas.Tocando());
    EXPECT_EQ(linhas("TB_IRRADIACAO"), 0);
    // The track starts again 500 ms before each end, on the frame.
    const qint64 a = primeiroAcima(0.1f), b = primeiroAcima(0.4f, a), c = primeiroAcima(0.4f, b + kTaxa);
    EXPECT_EQ(b - a, 2 * kTaxa - kTaxa / 2);
    EXPECT_EQ(c - b, 2 * kTaxa - kTaxa / 2);

    motor->SBPausaComercialClick();
    QSqlQuery q = db.exec("SELECT IRR_TIPO, IRR_DISPOSITIVO, IRR_HORA FROM TB_IRRADIACAO");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "T");
    EXPECT_EQ(q.value(1).toString(), "AVISO01");
    EXPECT_EQ(q.value(2).toString(), "08:00:05");
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(nucleo->Avulsos.Vinhetas.Tocando());
    EXPECT_EQ(noAr->EstadoBloco, ModoBloco::Corrente);
    EXPECT_EQ(motor->AM_Comercial1().state(), Deck::Running);
    EXPECT_EQ(linhasBloco(), 1);
}

TEST_F(MotorBloco, TheSecondEndOfBlockMarksTheBlockThatEnded)
{
    texto("AVISO01", {"Texto"});
    spot("S1.wav", 2, 0.125f);
    bloco("10:00", {Item{QStringLiteral("T"), QStringLiteral("AVISO01")}}, QStringLiteral("00:01:00"));
    bloco("11:00", {spotItem("S1")}, QStringLiteral("00:02:00"));
    seleciona("10:00");
    motor->SBPlayComercialClick();
    motor->SBPausaComercialClick(); // the text read: no row left, the block ends and the next is selected
    EXPECT_EQ(blocos->estado.EditBreak, "11:00");
    EXPECT_EQ(db.scalar("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '10:00'").toString(), "00:00:00");
    EXPECT_EQ(db.scalar("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '11:00'").toString(), "00:02:00");
}

TEST_F(MotorBloco, AutomaticOperationOverEmptyBlocksMakesOnePassThenWaits)
{
    bloco("10:00", {});
    bloco("11:00", {});
    bloco("12:00", {});
    seleciona("10:00");
    noAr->SetAutomatico(true);
    motor->SBPlayComercialClick();
    EXPECT_TRUE(noAr->AvisoVisivel);
    EXPECT_EQ(noAr->Aviso, "Nada a ser executado...");
    EXPECT_TRUE(noAr->BlocoOcioso);
    clock->advance(4100);
    EXPECT_FALSE(noAr->AvisoVisivel);
}

// ---------------------------------------------------------------- start window

struct CasoJanela {
    const char* nome;
    QTime agora;
    QStringList blocos;
    const char* pedido;   // the block selected when the start is asked
    const char* tocado;   // the block on air afterwards, "" when nothing plays
    const char* carregado; // the block loaded afterwards
};

class JanelaBloco : public MotorBloco, public ::testing::WithParamInterface<CasoJanela> {
protected:
    void SetUp() override { inicia(GetParam().agora); }
};

TEST_P(JanelaBloco, FiveMinutesBeforeAndTenAfter)
{
    const CasoJanela& c = GetParam();
    cfg("CFG_BLOQUEIOMANUAL", "S");
    cfg("CFG_TEMPOANTES", 5);
    cfg("CFG_TEMPODEPOIS", 10);
    for (const QString& b : c.blocos) {
        const QString d = "S" + QString(b).remove(':');
        spot(d + ".wav", 3, 0.25f);
        bloco(b, {spotItem(qPrintable(d))});
    }
    seleciona(QLatin1String(c.pedido));
    motor->SBPlayComercialClick();
    const QString tocado = QLatin1String(c.tocado);
    EXPECT_EQ(noAr->BlocoNoAr, !tocado.isEmpty());
    EXPECT_EQ(motor->estado.JanelaBreakFechada, tocado.isEmpty());
    EXPECT_EQ(blocos->estado.EditBreak, QLatin1String(c.carregado));
    if (!tocado.isEmpty()) {
        clock->advance(10);
        EXPECT_EQ(irradiados(), QStringList{"S" + QString(tocado).remove(':')});
    } else {
        EXPECT_EQ(motor->AM_Comercial1().state(), Deck::Stopped);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, JanelaBloco,
    ::testing::Values(CasoJanela{"cincoAntes", QTime(9, 55), {"10:00"}, "10:00", "10:00", "10:00"},
                      CasoJanela{"dezDepois", QTime(10, 10), {"10:00"}, "10:00", "10:00", "10:00"},
                      CasoJanela{"outroBloco", QTime(10, 11), {"10:00", "10:15"}, "10:00", "10:15", "10:15"},
                      CasoJanela{"recusado", QTime(10, 11), {"10:00", "10:30"}, "10:00", "", "10:30"},
                      CasoJanela{"antesDaMeiaNoite", QTime(23, 58), {"00:02", "12:00"}, "00:02", "00:02", "00:02"},
                      CasoJanela{"depoisDaMeiaNoite", QTime(0, 3), {"08:00", "23:55"}, "23:55", "23:55", "23:55"},
                      CasoJanela{"longeDaMeiaNoite", QTime(23, 40), {"00:02", "12:00"}, "00:02", "", "12:00"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A stop right after a block's song opened, before its gauge moved, does not log the song: the
// gauge still showed the spot before it, not the song.
TEST_F(MotorBloco, AStopJustAfterABlockSongOpenedDoesNotLogIt)
{
    spot("S1.wav", 10, 0.25f);
    musica("M1.wav", 6, 0.125f);
    Item m{QStringLiteral("M"), QStringLiteral("M1"), QStringLiteral("Canção - Intérprete")};
    m.drive = QStringLiteral("D:");
    bloco("10:00", {spotItem("S1"), m});
    seleciona("10:00");
    motor->SBPlayComercialClick();
    ASSERT_TRUE(avancaAte([&] { return motor->estado.TipoItemBloco == "M"; }, 12000));
    EXPECT_GE(motor->estado.ProgressComercial, 70); // the spot's last value
    motor->SBStopComercialClick();
    clock->advance(500);
    EXPECT_EQ(linhas("TB_TOCADAS"), 0);
    EXPECT_EQ(linhas("TB_ECAD"), 0);
}

// ---------------------------------------------------------------- automatic operation under a block on air

// Block 11:00 started by hand at 10:59:30; the day's window of automatic operation (CFG_MODO "A")
// begins at 11:00 while it plays.
struct CasoAutomatico {
    const char* nome;
    const char* operador;   // PRA_OPERADOR: "S" without operator, "C" with
    double primeiro;        // length of the spot before the live text (s): the text is on screen
                            // at 11:00 when it is short
    bool encerra;           // automatic operation ends again while the spot after the text plays
    QStringList irradiados; // logged once the block has stood 2 min
    QStringList restam;     // rows of the block still in TB_COMERCIAL
};

class AutomaticoNoBloco : public MotorBloco, public ::testing::WithParamInterface<CasoAutomatico> {
protected:
    void SetUp() override { inicia(QTime(10, 59, 30)); }
};

TEST_P(AutomaticoNoBloco, WithoutOperatorTheBlockLeavesItsLiveTextsOutWithOneItWaitsForTheKey)
{
    const CasoAutomatico& c = GetParam();
    spot("S1.wav", c.primeiro, 0.125f);
    spot("S2.wav", 20, 0.25f);
    spot("S3.wav", 3, 0.25f);
    texto("TXTA", {"Texto A"});
    texto("TXTB", {"Texto B"});
    bloco("11:00", {spotItem("S1"), Item{QStringLiteral("T"), QStringLiteral("TXTA")}, spotItem("S2"),
                    Item{QStringLiteral("T"), QStringLiteral("TXTB")}, spotItem("S3")});
    db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, PRA_HORAFINAL, "
                           "PRA_OPERADOR, PRA_PLAYAREA) VALUES (:I, :F, '00:00', '23:59', :O, 'N')"),
            {{"I", meiaNoite()}, {"F", meiaNoite()}, {"O", QLatin1String(c.operador)}});
    cfg("CFG_GRAVARIRRADIACAO", "S");
    seleciona("11:00");
    motor->SBPlayComercialClick();
    ASSERT_TRUE(noAr->BlocoNoAr);
    cfg("CFG_MODO", "A");
    ate(QTime(11, 0, 1));
    ASSERT_TRUE(noAr->Automatico());
    if (c.encerra) {
        ASSERT_TRUE(avancaAte([&] { return irradiados().contains("S2"); }, 60000));
        noAr->SetAutomatico(false); // the configuration tab's "Manual"
    }
    ate(QTime(11, 2, 0));
    EXPECT_EQ(irradiados(), c.irradiados);
    EXPECT_EQ(consulta("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL ORDER BY COM_ORDEM"), c.restam);
    if (QLatin1String(c.operador) == u"C") {
        // The announcer is there: the text waits for the key, and is logged at it.
        EXPECT_EQ(noAr->EstadoBloco, ModoBloco::Texto);
        EXPECT_EQ(motor->estado.ME_TituloTexto, "Cliente TXTA");
        motor->SBPausaComercialClick();
        clock->advance(100);
        EXPECT_EQ(irradiados(), (QStringList{"S1", "TXTA", "S2"}));
        return;
    }
    // Nobody waits for anything: the block ended, nothing on screen for it.
    EXPECT_TRUE(noAr->BlocoOcioso);
    EXPECT_NE(noAr->EstadoBloco, ModoBloco::Texto);
    EXPECT_FALSE(noAr->BlocoPausado);
    EXPECT_FALSE(nucleo->Avulsos.Vinhetas.Tocando());
    EXPECT_EQ(db.scalar("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '11:00'").toString(), "00:00:00");
    // Still unattended, the texts left out are not in the announcer's list either.
    if (!c.encerra) {
        for (dm->Q_Comercial.first(); dm->Q_Comercial.isActive() && !dm->Q_Comercial.eof(); dm->Q_Comercial.next())
            EXPECT_NE(dm->Q_Comercial.asString("COM_TIPO"), "T");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AutomaticoNoBloco,
    ::testing::Values(
        // The spot still plays at 11:00; the text after it is left out, so is the next one.
        CasoAutomatico{"textoDepois", "S", 40, false, {"S1", "S2", "S3"}, {"TXTA", "TXTB"}},
        // The text is already on screen at 11:00: it goes, unlogged, and the block goes on.
        CasoAutomatico{"textoNaTela", "S", 5, false, {"S1", "S2", "S3"}, {"TXTA", "TXTB"}},
        // Automatic operation ends again during S2: the block does not wait for the texts left out.
        CasoAutomatico{"encerrada", "S", 40, true, {"S1", "S2", "S3"}, {"TXTA", "TXTB"}},
        // With an operator the text waits for its key, as in manual operation.
        CasoAutomatico{"comOperador", "C", 40, false, {"S1"}, {"TXTA", "S2", "TXTB", "S3"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- a cross asked for over a read-out complement

enum class CruzaComplemento { HoraCertaComSpot, HoraCertaNaEspera, VinhetaNaEspera };

class CruzaSobreComplemento : public MotorBloco, public ::testing::WithParamInterface<CruzaComplemento> {};

// The time call or a jingle cross asked for while a complement is up (its spot playing, or the
// block waiting on it after the spot): the block waits for the key as the complement asks; the
// key closes the panel, the cross plays, then the block goes on to its end; the panel goes with
// its block and the next block (selected at the end) does not start.
TEST_P(CruzaSobreComplemento, TheCrossComesAtTheKeyAndThePanelGoesWithItsBlock)
{
    const CruzaComplemento caso = GetParam();
    const QString horas = station.folder + QStringLiteral("/drives/c/Comercial/Horas/TODOS/");
    ASSERT_TRUE(QDir().mkpath(horas));
    wav(horas + QStringLiteral("H08.wav"), 0.5);
    for (int mm = 0; mm < 5; ++mm)
        wav(horas + QStringLiteral("M%1.wav").arg(mm, 2, 10, QLatin1Char('0')), 0.5);
    spot("VJ.wav", 1, 0.5f);
    db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                           "VALUES (GEN_ID(GEN_VINHETAS, 1), 'VJ', 'Vinheta da cruz', '00:01', 'wav', 'V')"));
    dm->Q_Vinhetas.refresh();
    dm->Q_Vinhetas.first();
    for (const char* s : {"S1", "S2", "S3", "P1"})
        spot(QLatin1String(s) + QStringLiteral(".wav"), 2, 0.125f);
    spot("R1.wav", 4, 0.25f);
    texto("RAB01", {"Complemento lido ao vivo"});
    Item r{QStringLiteral("R"), QStringLiteral("R1")};
    r.rabicho = QStringLiteral("RAB01");
    cfg("CFG_BLOCOAUTOFIM", "S");
    cfg("CFG_GRAVARIRRADIACAO", "S");
    bloco("10:00", {spotItem("S1"), r, spotItem("S2"), spotItem("S3")});
    bloco("10:30", {spotItem("P1")});
    seleciona("10:00");
    motor->SBPlayComercialClick();
    ASSERT_TRUE(avancaAte([&] { return motor->estado.PanelRabichoVisivel && irradiados().contains("R1"); }, 6000));
    if (caso != CruzaComplemento::HoraCertaComSpot) {
        // Its spot ended (the block is marked paused as soon as the complement opens).
        ASSERT_TRUE(avancaAte([&] { return !consulta("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL").contains("R1"); }, 6000));
    }
    if (caso == CruzaComplemento::VinhetaNaEspera)
        motor->SBPlayVinhetaComercialClick(); // "Cruza"
    else
        nucleo->HoraCerta.SBPlayHoraClick();

    // The spot ended: the block waits on the complement, the cross still to come.
    clock->advance(5000);
    EXPECT_TRUE(noAr->BlocoPausado);
    EXPECT_TRUE(motor->estado.PanelRabichoVisivel);
    EXPECT_FALSE(nucleo->HoraCerta.Tocando());
    EXPECT_FALSE(nucleo->Avulsos.Vinhetas.Tocando());
    EXPECT_EQ(irradiados(), (QStringList{"S1", "R1"}));

    motor->SBPausaComercialClick(); // read
    const bool cruzou = avancaAte(
        [&] { return nucleo->HoraCerta.Tocando() || nucleo->Avulsos.Vinhetas.Tocando(); }, 500);
    EXPECT_TRUE(cruzou) << "the cross asked for over the complement was lost";
    EXPECT_EQ(irradiados(), (QStringList{"S1", "R1"})); // it comes before the next spot
    ASSERT_TRUE(avancaAte([&] { return noAr->BlocoOcioso; }, 20000));
    EXPECT_EQ(irradiados(), (QStringList{"S1", "R1", "S2", "S3"}));
    clock->advance(1000);
    EXPECT_FALSE(motor->estado.PanelRabichoVisivel);
    EXPECT_EQ(blocos->estado.EditBreak, "10:30");
    EXPECT_TRUE(noAr->BlocoOcioso);
    EXPECT_FALSE(irradiados().contains("P1"));
}

INSTANTIATE_TEST_SUITE_P(Casos, CruzaSobreComplemento,
                         ::testing::Values(CruzaComplemento::HoraCertaComSpot, CruzaComplemento::HoraCertaNaEspera,
                                           CruzaComplemento::VinhetaNaEspera),
                         [](const auto& info) {
                             switch (info.param) {
                             case CruzaComplemento::HoraCertaComSpot: return std::string("timeCallWhileTheSpotPlays");
                             case CruzaComplemento::HoraCertaNaEspera: return std::string("timeCallWhileTheBlockWaits");
                             default: return std::string("jingleCrossWhileTheBlockWaits");
                             }
                         });

// The block ends on its last spot's complement (the key once the spot has ended), a new rundown
// announced meanwhile (Txt/New.rot: the day's lists read again) or not: the block after it is
// loaded, and no other. The day's first block, past, keeps its rundown file.
class FimNoComplemento : public MotorBloco, public ::testing::WithParamInterface<bool> {};

TEST_P(FimNoComplemento, TheKeyThatEndsABlockOnItsComplementTouchesNoBlockButTheNext)
{
    spot("S1.wav", 2, 0.125f);
    spot("R1.wav", 2, 0.25f);
    texto("RAB01", {"Complemento lido ao vivo"});
    Item r{QStringLiteral("R"), QStringLiteral("R1")};
    r.rabicho = QStringLiteral("RAB01");
    cfg("CFG_BLOCOAUTOFIM", "S");
    bloco("00:30", {});
    bloco("09:30", {spotItem("S1"), r});
    bloco("10:30", {});
    QDir().mkpath(station.folder + QStringLiteral("/Txt"));
    const QString dia = hoje().toString(QStringLiteral("ddMM"));
    for (const char* b : {"0030", "1030"})
        ASSERT_TRUE(tavro::text::writeCp1252Lines(station.folder + QStringLiteral("/Txt/") + dia + QLatin1String(b) + ".txt",
                                                  {linhaRoteiro(QString::fromLatin1(b).insert(2, u':'), "P" + QLatin1String(b),
                                                                QStringLiteral("Padaria"), QStringLiteral("C"), QStringLiteral("1"))}));
    seleciona("09:30");
    if (GetParam())
        ASSERT_TRUE(tavro::text::writeCp1252Lines(station.folder + QStringLiteral("/Txt/New.rot"), {QStringLiteral("1")}));
    dm->PrincipalPronto = true; // from now on a move of the day's list loads the block it stands on
    motor->SBPlayComercialClick();
    ASSERT_TRUE(avancaAte([&] { return motor->estado.PanelRabichoVisivel && noAr->BlocoPausado && linhasBloco() == 0; }, 10000));
    motor->BarraEspacoExecute(false);
    clock->advance(1000);
    EXPECT_TRUE(noAr->BlocoOcioso);
    EXPECT_EQ(blocos->estado.EditBreak, "10:30");
    EXPECT_TRUE(QFile::exists(station.folder + QStringLiteral("/Txt/") + dia + "0030.txt")) << "block 00:30 was imported";
    EXPECT_EQ(consulta(QStringLiteral("SELECT COM_BREAK FROM TB_COMERCIAL ORDER BY COM_BREAK")), QStringList{"10:30"});
}

INSTANTIATE_TEST_SUITE_P(Roteiros, FimNoComplemento, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "newRundownAnnounced" : "noNewRundown"); });
