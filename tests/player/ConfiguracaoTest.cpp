// The settings saves on a real station database and the pre-listen on two offline outputs (the
// on-air one and the cue's own), on a manual clock.
#include "tests/player/NucleoDeTeste.h"

#include "player/engine/U_Configuracao.h"

#include <QCoreApplication>
#include <QFile>
#include <cmath>

namespace {

// Returns the largest absolute sample value, or 0 for an empty capture, so an exact 0 means
// silence and any playback shows up as a positive peak.
float pico(const std::vector<float>& amostras)
{
    float m = 0;
    for (float v : amostras)
        m = std::max(m, std::fabs(v));
    return m;
}

// Zero, however many digits it is typed with, becomes the field's floor, and text that is not a
// number yields nullopt.
TEST(ValorMixagem, ZeroHoweverTypedBecomesTheFloorAndNoNumberIsRefused)
{
    // Entries 1 and 4 are used because their floors differ: 150 for the first and 100 for the
    // second.
    const CampoMixagem& mix = kCamposMixagem[1];
    const CampoMixagem& fade = kCamposMixagem[4];
    struct Caso {
        const char* texto;
        const CampoMixagem& campo;
        std::optional<int> valor;
    };
    // The expected values show a floor replaces only zero; 5000 is above every floor and comes
    // back unchanged.
    const Caso casos[] = {
        {"0", mix, 150},   {"00", mix, 150},   {"000", fade, 100}, {"0", fade, 100}, {"5000", mix, 5000},
        {"5000", kCamposMixagem[2], 5000}, // the box keeps what was typed; only the bar stops at 1000
        {"", mix, std::nullopt}, {"  ", fade, std::nullopt}, {"12a", mix, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorMixagem(QString::fromLatin1(c.texto), c.campo), c.valor) << c.texto;
}

// Dates are dd/MM/yyyy, and "today" is fixed at 14/12/2026. An empty string means the window is
// valid, so the case with equal start and end passes.
TEST(ErroJanelaAutomatica, FirstDateNotBeforeTodayAndEndNotBeforeStart)
{
    const QDate hoje(2026, 12, 14);
    const QString titulo = QStringLiteral("Data de Programação Automática inválida!\n");
    struct Caso {
        const char *di, *hi, *df, *hf;
        QString erro;
    };
    // The second and third rows show the end is compared with date and time together: 15/12 10:00
    // to 14/12 23:00 fails even though 23:00 is the later hour.
    const Caso casos[] = {
        {"13/12/2026", "10:00", "20/12/2026", "11:00", titulo + QStringLiteral("A Data de Inicio não deve ser menor que a data atual")},
        {"14/12/2026", "10:00", "14/12/2026", "09:59", titulo + QStringLiteral("A Data de Término é menor que a data de Início")},
        {"15/12/2026", "10:00", "14/12/2026", "23:00", titulo + QStringLiteral("A Data de Término é menor que a data de Início")},
        {"14/12/2026", "10:00", "14/12/2026", "10:00", QString()},
        {"14/12/2026", "06:00", "31/12/2026", "22:00", QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ErroJanelaAutomatica(QLatin1String(c.di), QLatin1String(c.hi), QLatin1String(c.df), QLatin1String(c.hf), hoje),
                  c.erro)
            << c.di << " " << c.hi << " " << c.df << " " << c.hf;
}

// Index -1 picks the default device even when the list is empty. An index inside the list gives
// Indice with that index, and any index past the list's end gives Nenhum.
TEST(PreEscutaDispositivo, DefaultAnIndexOfTheListOrNoDeviceAtAll)
{
    const QStringList dois{QStringLiteral("Placa A"), QStringLiteral("Placa B")};
    EXPECT_EQ(DispositivoDaEscuta(-1, dois).tipo, DispositivoEscuta::Tipo::Padrao);
    EXPECT_EQ(DispositivoDaEscuta(-1, {}).tipo, DispositivoEscuta::Tipo::Padrao);
    const DispositivoEscuta b = DispositivoDaEscuta(1, dois);
    EXPECT_EQ(b.tipo, DispositivoEscuta::Tipo::Indice);
    EXPECT_EQ(b.indice, 1);
    // An index stored on another machine names nothing here: no device, never the default one.
    for (int i : {2, 7})
        EXPECT_EQ(DispositivoDaEscuta(i, dois).tipo, DispositivoEscuta::Tipo::Nenhum) << i;
    EXPECT_EQ(DispositivoDaEscuta(0, {}).tipo, DispositivoEscuta::Tipo::Nenhum);
}

TEST(PreEscutaBuffer, KilobytesThenTheSecondsWithADecimalComma)
{
    EXPECT_EQ(TextoTamanhoBuffer(20 * 4096, 0), QStringLiteral("80 Kb"));
    EXPECT_EQ(TextoTamanhoBuffer(200 * 4096, 0), QStringLiteral("800 Kb"));
    EXPECT_EQ(TextoTamanhoBuffer(20 * 4096, 44100 * 4), QStringLiteral("80 Kb - 0,46 seconds"));
    EXPECT_EQ(TextoTamanhoBuffer(200 * 4096, 48000 * 2), QStringLiteral("800 Kb - 8,53 seconds"));
}

class Configuracao : public NucleoDeTeste {
protected:
    // The clock starts one second before 10:00, so the minute task that minuto() reaches at
    // 10:00:01 is only two seconds away.
    void SetUp() override { inicia(QStringLiteral("configuracao"), QTime(9, 59, 59)); }
    // Reads one column of the settings table, which these tests keep to a single row.
    QVariant coluna(const char* c)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM TB_CONFIGURACAO").arg(QLatin1String(c)));
    }
    // The next minute's task (the settings row posted and read back).
    void minuto() { ate(QTime(10, 0, 1)); }
};

TEST_F(Configuracao, MixesStoredWithTheirFloorsAndAnEmptyBoxStoresNothing)
{
    Dataset& cfg = dm->TB_Configuracao;
    // Boxes are given in kCamposMixagem order, and an empty returned message means everything was
    // saved.
    EXPECT_TRUE(GravaMixagens(cfg, {"900", "0", "00", "800", "0", "000"}).isEmpty());
    const int esperado[] = {900, 150, 150, 800, 100, 100};
    for (size_t i = 0; i < kCamposMixagem.size(); ++i)
        EXPECT_EQ(coluna(kCamposMixagem[i].coluna).toInt(), esperado[i]) << kCamposMixagem[i].coluna;

    // One empty box: the message, nothing edited, and the minute's post finds nothing pending.
    EXPECT_EQ(GravaMixagens(cfg, {"1000", "2000", "", "3000", "4000", "500"}), kMsgMixagemVazia);
    // Browse shows no edit was left open after the refusal. The minute's post that follows
    // therefore has nothing to write, and the earlier values stay.
    EXPECT_EQ(cfg.state(), tavro::db::DatasetState::Browse);
    minuto();
    for (size_t i = 0; i < kCamposMixagem.size(); ++i)
        EXPECT_EQ(coluna(kCamposMixagem[i].coluna).toInt(), esperado[i]) << kCamposMixagem[i].coluna;
}

TEST_F(Configuracao, TheSettingsRowIsInsertedWhenTheTableIsEmpty)
{
    db.exec(QStringLiteral("DELETE FROM TB_CONFIGURACAO"));
    dm->TB_Configuracao.refresh();
    ASSERT_TRUE(dm->TB_Configuracao.isEmpty());
    // With no row to edit, GravaMixagens must append one. The row count proves it did not insert
    // more than one.
    EXPECT_TRUE(GravaMixagens(dm->TB_Configuracao, {"900", "5000", "900", "900", "5000", "900"}).isEmpty());
    EXPECT_EQ(linhas("TB_CONFIGURACAO"), 1);
    EXPECT_EQ(coluna("CFG_MIXMUSICAS").toInt(), 5000);
}

TEST_F(Configuracao, BlockLocksNeedBothMinutes)
{
    // Each case sets both lock flags and resets the stored minutes to 3 and 4 first, so any stored
    // minutes come from GravaBloco alone.
    struct Caso {
        const char *manual, *sat, *antes, *depois;
        bool mensagem;
        const char *manualDepois, *satDepois;
        int antesGravado, depoisGravado;
    };
    // A lock with either minute at zero gets the message, and both locks are cleared to "N" while
    // the old minutes stay (first two rows). Both minutes nonzero keeps the locks and stores 5 and
    // 10.
    const Caso casos[] = {
        {"S", "N", "0", "0", true, "N", "N", 3, 4},
        {"N", "S", "5", "0", true, "N", "N", 3, 4},
        {"S", "S", "5", "10", false, "S", "S", 5, 10},
        {"N", "N", "7", "8", false, "N", "N", 3, 4}, // no lock: the minutes are not stored
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOQUEIOMANUAL = :M, CFG_BLOQUEIOSAT = :S, "
                               "CFG_TEMPOANTES = 3, CFG_TEMPODEPOIS = 4"),
                {{"M", QLatin1String(c.manual)}, {"S", QLatin1String(c.sat)}});
        // Refresh is needed because the UPDATE went straight to the database, behind the dataset's
        // back.
        dm->TB_Configuracao.refresh();
        const QString m = GravaBloco(dm->TB_Configuracao, QLatin1String(c.antes), QLatin1String(c.depois));
        EXPECT_EQ(m, c.mensagem ? kMsgMinutosBloqueio : QString()) << c.manual << c.sat << c.antes << c.depois;
        EXPECT_EQ(coluna("CFG_BLOQUEIOMANUAL").toString(), QLatin1String(c.manualDepois));
        EXPECT_EQ(coluna("CFG_BLOQUEIOSAT").toString(), QLatin1String(c.satDepois));
        EXPECT_EQ(coluna("CFG_TEMPOANTES").toInt(), c.antesGravado);
        EXPECT_EQ(coluna("CFG_TEMPODEPOIS").toInt(), c.depoisGravado);
    }
}

// --- the pre-listen ---------------------------------------------------------------------------

class PreEscuta : public Configuracao {
protected:
    void SetUp() override
    {
        Configuracao::SetUp();
        // Each time the pre-listen builds its output, the device kind and latency are recorded. An
        // offline output tied to the test clock is handed over, so audio advances only through
        // anda().
        nucleo->PreEscuta.UsaFabrica([this](const DispositivoEscuta& d, double latencia) {
            dispositivos << int(d.tipo);
            latencias << latencia;
            auto o = std::make_unique<tavro::audio::OfflineOutput>(kTaxa, 256);
            o->followClock(clock.get());
            // The unique_ptr goes to the pre-listen, so cue is a non-owning pointer to the latest
            // output.
            cue = o.get();
            return o;
        });
        arquivo(QStringLiteral("J1.wav"), 4);
    }
    void anda(int ms)
    {
        // Events are processed after the clock moves so that queued signals such as Progresso and
        // Parou reach the connected lambdas.
        clock->advance(ms);
        QCoreApplication::processEvents();
    }
    QList<int> dispositivos;
    QList<double> latencias;
    tavro::audio::OfflineOutput* cue = nullptr;
};

TEST_F(PreEscuta, PlaysOnItsOwnOutputOnlyStopsAndAMissingFilePlaysNothing)
{
    TPreEscuta& e = nucleo->PreEscuta;
    e.Configura(-1, 200);
    ASSERT_TRUE(cue);
    EXPECT_EQ(dispositivos, QList<int>{int(DispositivoEscuta::Tipo::Padrao)});
    // The factory's latency is the buffer in seconds at 48 kHz with 4 bytes per frame: 200 × 4096
    // / 192000 ≈ 4.27.
    EXPECT_NEAR(latencias.value(0), 200.0 * 4096 / (48000 * 4), 1e-9);
    // No file is loaded yet, so the size has no seconds part.
    EXPECT_EQ(e.TamanhoBuffer(), QStringLiteral("800 Kb"));
    cue->setCapture(true);
    out->setCapture(true);
    const QString j1 = station.folder + QStringLiteral("/drives/c/Comercial/J1.wav");
    int inicios = 0, fins = 0;
    QObject::connect(&e, &TPreEscuta::Iniciou, [&] { ++inicios; });
    QObject::connect(&e, &TPreEscuta::Parou, [&] { ++fins; });
    ASSERT_TRUE(e.Escuta(j1));
    EXPECT_EQ(e.TamanhoBuffer(), QStringLiteral("800 Kb - 8,53 seconds")); // 48 kHz mono, 16-bit
    anda(1000);
    // The cue output carries audio while the on-air output stays at exactly zero.
    EXPECT_GT(pico(cue->captured()), 0.2f);
    EXPECT_EQ(pico(out->captured()), 0.0f) << "the on-air output stays silent";
    EXPECT_TRUE(e.Tocando());
    // Para emits Parou once. After the capture is cleared, half a second more stays silent, so
    // playback really stopped.
    e.Para();
    EXPECT_FALSE(e.Tocando());
    EXPECT_EQ(fins, 1);
    cue->clearCaptured();
    anda(500);
    EXPECT_EQ(pico(cue->captured()), 0.0f);

    // A file that is missing: nothing plays, not the jingle heard before.
    EXPECT_FALSE(e.Escuta(station.folder + QStringLiteral("/drives/c/Comercial/FALTA.wav")));
    EXPECT_FALSE(e.Escuta(QString()));
    anda(500);
    EXPECT_EQ(pico(cue->captured()), 0.0f);
    EXPECT_FALSE(e.Tocando());
    EXPECT_EQ(inicios, 1);

    // Played to its end: the cue ends by itself.
    ASSERT_TRUE(e.Escuta(j1));
    // 4.5 s runs past J1.wav's length (Duracao()/2 is 2 s in the next test), so Parou comes
    // without Para.
    anda(4500);
    EXPECT_FALSE(e.Tocando());
    EXPECT_EQ(fins, 2);
}

TEST_F(PreEscuta, ADragToHalfGoesOnFromTheMiddleAndTheSliderFollowsTheClock)
{
    TPreEscuta& e = nucleo->PreEscuta;
    e.Configura(-1, 20);
    QList<double> progresso;
    QObject::connect(&e, &TPreEscuta::Progresso, [&](double s) { progresso << s; });
    ASSERT_TRUE(e.Escuta(station.folder + QStringLiteral("/drives/c/Comercial/J1.wav")));
    anda(1000);
    // Two Progresso emissions fall in the first second of playback, the last one near 1.0 s.
    ASSERT_EQ(progresso.size(), 2);
    EXPECT_NEAR(progresso.last(), 1.0, 0.05);
    e.ArrastandoProgresso = true;
    anda(500);
    EXPECT_EQ(progresso.size(), 2) << "the slider is not moved under the announcer's drag";
    // Posiciona both seeks and clears the drag flag. The position then keeps moving with the
    // clock: 2.0 s, then 3.0 s a second later.
    e.Posiciona(e.Duracao() / 2);
    EXPECT_FALSE(e.ArrastandoProgresso);
    anda(10);
    EXPECT_NEAR(e.Posicao(), 2.0, 0.05);
    anda(1000);
    EXPECT_NEAR(e.Posicao(), 3.0, 0.05);
    EXPECT_TRUE(e.Tocando());
}

TEST_F(PreEscuta, NoDeviceConfiguredDoesNothingAndAnUnknownDeviceIsMutedAndLogged)
{
    TPreEscuta& e = nucleo->PreEscuta;
    // A null QVariant leaves the pre-listen unconfigured, so the factory is never called and
    // Escuta refuses.
    e.Configura(QVariant(), 20);
    EXPECT_FALSE(e.Configurado());
    EXPECT_FALSE(e.Escuta(station.folder + QStringLiteral("/drives/c/Comercial/J1.wav")));
    EXPECT_TRUE(dispositivos.isEmpty());

    // This machine lists no device: index 3 names none.
    e.Configura(3, 20);
    EXPECT_EQ(dispositivos, QList<int>{int(DispositivoEscuta::Tipo::Nenhum)});
    QFile log(station.folder + QStringLiteral("/Erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ConfiguraPlacas"));
}

} // namespace
