// The player's day on its own clock: today's blocks, automatic-operation windows, the minute
// and hour tasks, the flag files, on a real station database.
#include "TestDatabase.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_Agenda.h"
#include "player/engine/U_Blocos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using tavro::db::Database;

namespace {

class AgendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("agenda"));
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        QDir(station.folder).mkpath(QStringLiteral("Txt"));
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return now; });
        ASSERT_TRUE(dm->DataModuleCreate().connected);
        noAr = std::make_unique<TEstadoNoAr>(relogio);
        blocos = std::make_unique<TBlocos>(*dm, *noAr, station.folder);
        agenda = std::make_unique<TAgenda>(*dm, *noAr, station.folder);
        // The block list answers the day's requests, as the nucleus connects them.
        QObject::connect(agenda.get(), &TAgenda::BAtivaBreak, blocos.get(), &TBlocos::BAtivaBreakClick);
        QObject::connect(agenda.get(), &TAgenda::SelecionaBreak, blocos.get(), &TBlocos::LBBreakClick);
        // The engines that play, as far as the day asks them: what they do is the on-air state.
        QObject::connect(agenda.get(), &TAgenda::ExecutaPreparaDia, [this] { ++preparaDia; });
        QObject::connect(agenda.get(), &TAgenda::SBPlayAreaClick, [this] { noAr->AreaOciosa = false; });
        QObject::connect(agenda.get(), &TAgenda::SBFadeOutArea, [this] {
            noAr->AreaOciosa = true;
            paradas << QStringLiteral("area");
        });
        QObject::connect(agenda.get(), &TAgenda::IniciaPausa, [this] { ++pausas; });
        QObject::connect(agenda.get(), &TAgenda::Termina, [this] { ++terminou; });
        QObject::connect(blocos.get(), &TBlocos::IniciaBloco, [this] { noAr->BlocoOcioso = false; });
    }
    void TearDown() override { qunsetenv("TAVRO_HOME"); }
    void blocosDe(const QDate& d, const QStringList& nomes)
    {
        for (const QString& n : nomes)
            db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, '00:01:00')"),
                    {{"B", n}, {"D", QDateTime(d, QTime(0, 0))}});
    }
    void janela(const QDate& ini, const char* hIni, const QDate& fim, const char* hFim, const char* playArea = "S")
    {
        db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, PRA_HORAFINAL, "
                               "PRA_OPERADOR, PRA_PLAYAREA) VALUES (:A, :B, :C, :D, 'C', :P)"),
                {{"A", QDateTime(ini, QTime(0, 0))}, {"B", QDateTime(fim, QTime(0, 0))}, {"C", QString::fromLatin1(hIni)},
                 {"D", QString::fromLatin1(hFim)}, {"P", QString::fromLatin1(playArea)}});
    }
    void modo(const char* m)
    {
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = :M"), {{"M", QString::fromLatin1(m)}});
        dm->TB_Configuracao.refresh();
    }
    // Blocks 14:00 and 14:30, a window of automatic operation with music between the blocks
    // from 14:00, entered at 14:07.
    void entraEntreBlocos()
    {
        blocosDe(now.date(), {QStringLiteral("14:00"), QStringLiteral("14:30")});
        db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_NOME, ARE_ORDEM) VALUES ('Canção', 1)"));
        janela(now.date(), "14:00", now.date().addDays(2), "18:00");
        modo("A");
        now.setTime(QTime(14, 7));
        agenda->CarregaBreaksDoDia();
        agenda->dxfClock4MinuteChange();
    }
    QString blocoAtual() { return dm->Q_Break2.asString(QStringLiteral("BREAK_BREAK")); }
    void arquivo(const QString& relativo)
    {
        QFile f(station.folder + QLatin1Char('/') + relativo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    Database db{QStringLiteral("agenda")};
    tavro::test::Station station;
    QDateTime now{QDate(2026, 12, 14), QTime(9, 0)};
    tavro::clock::ManualClock relogio{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TEstadoNoAr> noAr;
    std::unique_ptr<TBlocos> blocos;
    std::unique_ptr<TAgenda> agenda;
    int preparaDia = 0, pausas = 0, terminou = 0;
    QStringList paradas;
};

TEST_F(AgendaTest, ADayWithoutBlocks)
{
    agenda->CarregaBreaksDoDia();
    EXPECT_EQ(preparaDia, 1); // run once, then the lists are loaded again
    EXPECT_TRUE(agenda->PreparaDiaExecutado);
    EXPECT_FALSE(agenda->LBBreakHabilitado);
    EXPECT_EQ(noAr->MensagemStatus, QStringLiteral("Não há Programação para hoje!"));
    agenda->CarregaBreaksDoDia();
    EXPECT_EQ(preparaDia, 1);

    // The day-preparation program creates today's blocks: the second load finds them.
    agenda->PreparaDiaExecutado = false;
    QObject::disconnect(agenda.get(), &TAgenda::ExecutaPreparaDia, nullptr, nullptr);
    QObject::connect(agenda.get(), &TAgenda::ExecutaPreparaDia, [this] { blocosDe(now.date(), {QStringLiteral("10:00")}); });
    agenda->CarregaBreaksDoDia();
    EXPECT_TRUE(agenda->LBBreakHabilitado);
    EXPECT_TRUE(agenda->LBBreakRoteiroHabilitado && agenda->LBBreakTextoHabilitado);
    EXPECT_EQ(noAr->MensagemStatus, QStringLiteral("              Esperando Comando...             "));

    // No programme today and "nfng.txt": say so and end.
    now = now.addDays(1);
    arquivo(QStringLiteral("nfng.txt"));
    QStringList mensagens;
    QObject::connect(agenda.get(), &TAgenda::Mensagem, [&](const QString& t) { mensagens << t; });
    agenda->CarregaBreaksDoDia();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há programação para hoje!")});
    EXPECT_EQ(terminou, 1);
}

TEST_F(AgendaTest, AWindowOfAutomaticOperationOverThreeDays)
{
    const QDate d10(2027, 3, 10), d11(2027, 3, 11), d12(2027, 3, 12);
    for (const QDate& d : {d10, d11, d12})
        blocosDe(d, {QStringLiteral("08:00"), QStringLiteral("23:59")});
    janela(d10, "08:00", d12, "18:00");
    modo("A");
    struct Caso { QDate dia; QTime hora; bool automatico; bool janelaExiste; };
    const Caso casos[] = {
        {d10, QTime(7, 59), false, true}, {d10, QTime(8, 0), true, true},  {d11, QTime(3, 0), true, true},
        {d12, QTime(17, 59), true, true}, {d12, QTime(18, 0), true, true}, {d12, QTime(18, 1), false, false},
    };
    for (const Caso& c : casos) {
        now = QDateTime(c.dia, c.hora);
        if (c.hora == QTime(3, 0) || c.hora == QTime(17, 59))
            noAr->SetAutomatico(false); // entry is tried again every minute while the window is open
        agenda->CarregaBreaksDoDia();
        agenda->VerificaProgAuto();
        EXPECT_EQ(noAr->Automatico(), c.automatico) << c.dia.toString().toStdString() << " " << c.hora.toString().toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PROGAUTO")).toInt(), c.janelaExiste ? 1 : 0);
    }
}

TEST_F(AgendaTest, EnteringBetweenBlocksPlaysTheMusicListAndTheBlockFollowsAtItsMinute)
{
    entraEntreBlocos();
    EXPECT_TRUE(noAr->Automatico());
    EXPECT_EQ(blocoAtual(), QStringLiteral("14:30"));
    EXPECT_FALSE(noAr->AreaOciosa);
    EXPECT_FALSE(noAr->BreakPendente);
    now.setTime(QTime(14, 30));
    agenda->dxfClock4MinuteChange();
    EXPECT_TRUE(noAr->BreakPendente); // the music list hands over at its next mix point
    EXPECT_TRUE(noAr->BlocoOcioso);
}

TEST_F(AgendaTest, EnteringAtTheBlocksMinuteStopsEverythingAndStartsIt)
{
    blocosDe(now.date(), {QStringLiteral("14:00"), QStringLiteral("14:30")});
    janela(now.date(), "14:00", now.date().addDays(2), "18:00");
    modo("A");
    now.setTime(QTime(14, 30));
    noAr->AreaOciosa = false;
    agenda->CarregaBreaksDoDia();
    agenda->dxfClock4MinuteChange();
    EXPECT_TRUE(noAr->Automatico());
    EXPECT_EQ(paradas, QStringList{QStringLiteral("area")});
    EXPECT_EQ(blocoAtual(), QStringLiteral("14:30"));
    EXPECT_FALSE(noAr->BlocoOcioso);
}

// Automatic operation with music between the blocks: at a block's minute the music list hands
// over at its next mix point when it plays; stopped (at a stop row or at its end) it has no mix
// point to come, and the block starts at its minute.
TEST_F(AgendaTest, ABlockDueWhileTheMusicListStandsStoppedStartsAtItsMinute)
{
    entraEntreBlocos();
    ASSERT_TRUE(noAr->Automatico());
    noAr->AreaOciosa = true; // the list stopped at a stop row
    now.setTime(QTime(14, 30));
    agenda->dxfClock4MinuteChange();
    EXPECT_FALSE(noAr->BlocoOcioso) << "the block due did not start";
    EXPECT_EQ(blocos->estado.EditBreak, QStringLiteral("14:30"));
    EXPECT_FALSE(noAr->BreakPendente);
}

// Midnight with block 23:59 on air: the new day's blocks are loaded at the first minute with no
// block playing, and today's first block is due at its minute.
TEST_F(AgendaTest, MidnightUnderABlockLoadsTheNewDaysBlocksOnceTheBlockHasEnded)
{
    const QDate ontem = now.date(), hoje = ontem.addDays(1);
    blocosDe(ontem, {QStringLiteral("23:30"), QStringLiteral("23:59")});
    blocosDe(hoje, {QStringLiteral("00:30"), QStringLiteral("01:30")});
    db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_NOME, ARE_ORDEM) VALUES ('Canção', 1)"));
    janela(ontem, "00:00", hoje.addDays(2), "23:59");
    modo("A");
    now = QDateTime(ontem, QTime(23, 59));
    agenda->CarregaBreaksDoDia();
    agenda->dxfClock4MinuteChange();
    ASSERT_TRUE(noAr->Automatico());
    ASSERT_FALSE(noAr->BlocoOcioso); // block 23:59 on air
    now = QDateTime(hoje, QTime(0, 0));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(blocoAtual(), QStringLiteral("23:59")); // the lists stay under the block
    // The block ends (the list comes back after it).
    noAr->BlocoOcioso = true;
    noAr->AreaOciosa = false;
    now = QDateTime(hoje, QTime(0, 1));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(blocoAtual(), QStringLiteral("00:30")) << "yesterday's blocks stayed in the list";
    EXPECT_EQ(dm->Q_Break2.recordCount(), 2);
    EXPECT_EQ(dm->Q_Break.recordCount(), 2);
    now = QDateTime(hoje, QTime(0, 30));
    agenda->dxfClock4MinuteChange();
    EXPECT_TRUE(noAr->BreakPendente);
    EXPECT_EQ(noAr->BlocoCarregado, QStringLiteral("00:30"));
}

TEST_F(AgendaTest, NoBlockLeftEndsAutomaticOperationButTheMinuteGoesOn)
{
    blocosDe(now.date(), {QStringLiteral("23:00")});
    janela(now.date(), "00:00", now.date().addDays(3), "18:00");
    modo("A");
    db.exec(QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_HORA, PAU_DATA) VALUES (1, 'Hino', '23:50', :D)"),
            {{"D", QDateTime(now.date(), QTime(0, 0))}});
    now.setTime(QTime(23, 50));
    agenda->CarregaBreaksDoDia();
    agenda->dxfClock4MinuteChange();
    EXPECT_FALSE(noAr->Automatico());
    EXPECT_EQ(noAr->MensagemStatus, QStringLiteral("Programação automática interrompida por falta de programação!!!"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRA_DATAINICIAL FROM TB_PROGAUTO")).toDateTime(),
              QDateTime(now.date().addDays(1), QTime(0, 0)));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRA_HORAINICIAL FROM TB_PROGAUTO")).toString(), QStringLiteral("00:00"));
    EXPECT_EQ(pausas, 1); // the pause of this minute still starts
}

// The same with music between the blocks and a music list: the list takes the station until the
// new day's blocks, automatic operation goes on (the window stays as it is), and after midnight
// the new day's first block is due at its minute. The blocks passed are not loaded.
TEST_F(AgendaTest, NoBlockLeftWithMusicBetweenTheBlocksPlaysTheMusicListUntilTheNewDaysBlocks)
{
    const QDate hoje = now.date(), amanha = hoje.addDays(1);
    blocosDe(hoje, {QStringLiteral("22:30"), QStringLiteral("23:00")});
    blocosDe(amanha, {QStringLiteral("07:30")});
    db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_NOME, ARE_ORDEM) VALUES ('Canção', 1)"));
    janela(hoje, "00:00", hoje.addDays(3), "23:59");
    modo("A");
    QStringList carregados;
    QObject::connect(agenda.get(), &TAgenda::SelecionaBreak, [&] { carregados << blocoAtual(); });
    now.setTime(QTime(23, 50));
    agenda->CarregaBreaksDoDia();
    agenda->dxfClock4MinuteChange();
    EXPECT_TRUE(noAr->Automatico());
    EXPECT_FALSE(noAr->AreaOciosa) << "the music list did not start";
    EXPECT_NE(noAr->MensagemStatus, QStringLiteral("Programação automática interrompida por falta de programação!!!"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRA_DATAINICIAL FROM TB_PROGAUTO")).toDateTime(), QDateTime(hoje, QTime(0, 0)));
    EXPECT_EQ(carregados, QStringList());
    now = QDateTime(amanha, QTime(0, 0));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(blocoAtual(), QStringLiteral("07:30"));
    EXPECT_EQ(dm->Q_Break2.recordCount(), 1);
    now = QDateTime(amanha, QTime(7, 30));
    agenda->dxfClock4MinuteChange();
    EXPECT_TRUE(noAr->BreakPendente);
    EXPECT_EQ(noAr->BlocoCarregado, QStringLiteral("07:30"));
}

// No minute task at 00:00 (the machine held up across midnight): the first one of the new day
// still takes up the new day's blocks, loading none of them, as at 00:00.
TEST_F(AgendaTest, AMidnightWithoutItsMinuteTaskStillLoadsTheNewDaysBlocks)
{
    const QDate hoje = now.date(), amanha = hoje.addDays(1);
    blocosDe(hoje, {QStringLiteral("22:30"), QStringLiteral("23:00")});
    blocosDe(amanha, {QStringLiteral("00:30"), QStringLiteral("07:30"), QStringLiteral("08:30")});
    now.setTime(QTime(23, 58));
    agenda->CarregaBreaksDoDia();
    agenda->PreparaDiaExecutado = true;
    agenda->dxfClock4MinuteChange();
    // The block list's moves load the block they come to, as the nucleus connects them.
    dm->PrincipalPronto = true;
    QObject::connect(dm.get(), &TDM1::BreakSelecionado, [this] {
        if (noAr->BlocoOcioso && !noAr->AtualizandoBreak)
            blocos->LBBreakClick();
    });
    now = QDateTime(amanha, QTime(0, 3));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(dm->Q_Break2.recordCount(), 3) << "yesterday's blocks stayed in the list";
    EXPECT_FALSE(agenda->PreparaDiaExecutado);
    EXPECT_EQ(noAr->BlocoCarregado, QString());
    // Once only: the next minute leaves the lists as they are.
    dm->Q_Break2.locate(QStringLiteral("BREAK_BREAK"), QStringLiteral("07:30"));
    now = QDateTime(amanha, QTime(0, 4));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(blocoAtual(), QStringLiteral("07:30"));
}

// Yesterday's block of the same name was the one loaded last: the block due today is loaded
// at its minute, not yesterday's rows aired again.
TEST_F(AgendaTest, TheBlockDueIsTodaysThoughYesterdaysOfTheSameNameWasLoadedLast)
{
    const QDate ontem = now.date(), hoje = ontem.addDays(1);
    blocosDe(ontem, {QStringLiteral("07:30")});
    blocosDe(hoje, {QStringLiteral("07:30")});
    db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_NOME, ARE_ORDEM) VALUES ('Canção', 1)"));
    janela(ontem, "00:00", hoje.addDays(2), "23:59");
    modo("A");
    now = QDateTime(ontem, QTime(7, 10));
    agenda->CarregaBreaksDoDia();
    agenda->dxfClock4MinuteChange();
    ASSERT_TRUE(noAr->Automatico());
    now = QDateTime(ontem, QTime(7, 30));
    agenda->dxfClock4MinuteChange();
    ASSERT_EQ(noAr->BlocoCarregado, QStringLiteral("07:30"));
    noAr->BreakPendente = false; // the block aired and ended
    now = QDateTime(hoje, QTime(0, 0));
    agenda->dxfClock4MinuteChange();
    now = QDateTime(hoje, QTime(7, 30));
    agenda->dxfClock4MinuteChange();
    EXPECT_TRUE(noAr->BreakPendente);
    EXPECT_EQ(noAr->DiaBlocoCarregado.toString(Qt::ISODate), hoje.toString(Qt::ISODate)) << "yesterday's block 07:30 stayed loaded";
}

TEST_F(AgendaTest, TheBlockAtItsOwnMinuteInManualOperation)
{
    blocosDe(now.date(), {QStringLiteral("10:00"), QStringLiteral("10:30")});
    db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOHORARIO = 'S'"));
    dm->TB_Configuracao.refresh();
    agenda->CarregaBreaksDoDia();
    now.setTime(QTime(10, 29));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(blocoAtual(), QStringLiteral("10:00"));
    now.setTime(QTime(10, 30, 0, 400)); // a minute event that comes late still finds its minute
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(blocoAtual(), QStringLiteral("10:30"));
    EXPECT_EQ(blocos->estado.EditBreak, QStringLiteral("10:30"));
}

TEST_F(AgendaTest, NewRundownFlagMidnightAndNoon)
{
    blocosDe(now.date(), {QStringLiteral("14:00"), QStringLiteral("15:00")});
    agenda->CarregaBreaksDoDia();
    dm->Q_Break2.locate(QStringLiteral("BREAK_BREAK"), QStringLiteral("15:00"));
    blocosDe(now.date(), {QStringLiteral("14:30")});
    arquivo(QStringLiteral("Txt/New.rot"));
    agenda->RecarregaBreaks();
    EXPECT_EQ(blocoAtual(), QStringLiteral("15:00"));
    EXPECT_EQ(dm->Q_Break2.recordCount(), 3);
    EXPECT_FALSE(QFile::exists(station.folder + QStringLiteral("/Txt/New.rot")));

    // Midnight with a block on air: the date changes, the lists stay.
    int datas = 0;
    QObject::connect(agenda.get(), &TAgenda::AtualizaData, [&] { ++datas; });
    agenda->PreparaDiaExecutado = true;
    noAr->BlocoOcioso = false;
    now = QDateTime(now.date().addDays(1), QTime(0, 0, 1));
    agenda->dxfClock4MinuteChange();
    EXPECT_EQ(datas, 1);
    EXPECT_FALSE(agenda->PreparaDiaExecutado);
    EXPECT_EQ(dm->Q_Break2.recordCount(), 3);

    // Noon clears yesterday's exchange files, leap years included, and nothing else.
    for (const auto& [hoje, ontem] : {std::pair{QDate(2027, 3, 1), "2802"}, std::pair{QDate(2028, 3, 1), "2902"}}) {
        for (const QString& n : {QLatin1String(ontem) + QStringLiteral("1030.txt"), QLatin1String(ontem) + QStringLiteral(".TXT"),
                                 QStringLiteral("Prm") + QLatin1String(ontem) + QStringLiteral(".txt"), QStringLiteral("01031030.txt")})
            arquivo(QStringLiteral("Txt/") + n);
        now = QDateTime(hoje, QTime(11, 0));
        agenda->dxfClock4HourChange();
        EXPECT_EQ(QDir(station.folder + QStringLiteral("/Txt")).entryList(QDir::Files).size(), 4);
        now = QDateTime(hoje, QTime(12, 0, 2));
        agenda->dxfClock4HourChange();
        QStringList resta = QDir(station.folder + QStringLiteral("/Txt")).entryList(QDir::Files);
        resta.sort();
        EXPECT_EQ(resta, (QStringList{QStringLiteral("01031030.txt"), QStringLiteral("Prm") + QLatin1String(ontem) + QStringLiteral(".txt")}));
        for (const QString& n : resta)
            QFile::remove(station.folder + QStringLiteral("/Txt/") + n);
    }
}

TEST_F(AgendaTest, ManualAdvanceWindowsByWeekday)
{
    db.exec(QStringLiteral("INSERT INTO TB_AVANCOMANUAL (AVA_CODIGO, AVA_HORAINICIO, AVA_HORAFIM, AVA_SABADO, AVA_DOMINGO) "
                           "VALUES (1, '22:00', '23:59', 'S', 'N')"));
    const QDate sabado(2026, 12, 19);
    for (const auto& [hora, ativo] : {std::pair{QTime(21, 59), false}, std::pair{QTime(22, 0), true}, std::pair{QTime(23, 59), true}}) {
        now = QDateTime(sabado, hora);
        EXPECT_EQ(agenda->AvancoManualAtivo(), ativo) << hora.toString().toStdString();
        EXPECT_EQ(agenda->HoraAtual, hora.toString(QStringLiteral("HH:mm")));
    }
    now = QDateTime(sabado.addDays(1), QTime(22, 30));
    EXPECT_FALSE(agenda->AvancoManualAtivo());
}

} // namespace
