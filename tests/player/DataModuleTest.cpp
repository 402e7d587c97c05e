// The player's data module on a real station database: the start-up order, the generator
// routine, today's pauses for a given clock, the handlers, and the Base.ini bootstrap.
#include "TestDatabase.h"
#include "player/engine/UDM1.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using tavro::db::Database;

namespace {

// Each test gets a fresh station from makeStation and a TDM1 over the "dm" connection. The module
// reads the time only through the lambda set in SetUp, so a test moves the module's clock by
// assigning the member now.
class DataModuleTest : public ::testing::Test {
protected:
    // The station must exist before the module is built, because TDM1 takes its folder. The lambda
    // captures this rather than a copy of now, so later assignments to now reach every later call.
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("dm"));
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return now; });
    }
    // Connects the module and requires the success shape: connected with an empty user message. On
    // failure the detail text is printed.
    void connect()
    {
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        ASSERT_TRUE(r.message.isEmpty());
    }
    // Truncate makes every call replace the whole file, so each Base.ini case in the loop starts
    // from only its own text.
    void writeBaseIni(const QByteArray& text)
    {
        QFile f(station.folder + QStringLiteral("/Base.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Members are built top to bottom and destroyed bottom to top, so the module goes away before
    // the station and the Database it was given.
    Database db{QStringLiteral("dm")};
    tavro::test::Station station;
    std::unique_ptr<TDM1> dm;
    // The minute 09:05 and the Monday are what the pause and block tests rely on.
    QDateTime now{QDate(2026, 12, 14), QTime(9, 5, 30)}; // a Monday
};

// Twenty-two lists are watched. The expected order has 21 entries: TB_Pausas opens twice, once
// early and again at the end, and Q_Ouvintes and Q_Materiais never open on connect.
TEST_F(DataModuleTest, AfterConnectOpensTheListsInOrderAndFetchesTheSmallOnesWhole)
{
    QStringList opened;
    const QList<Dataset*> all = {&dm->TB_PerfilVinhetas, &dm->TB_Configuracao, &dm->TB_Empresa, &dm->TB_ProgramaMusical,
                                 &dm->TB_Tocadas, &dm->TB_Pausas, &dm->Q_Comercial, &dm->Q_Musicas, &dm->Q_Vinhetas,
                                 &dm->Q_ComercialRoteiro, &dm->Q_Break, &dm->Q_Break2,
                                 &dm->Q_BreakTexto, &dm->Q_Datas, &dm->Q_Texto, &dm->Q_Area, &dm->Q_ProgAuto,
                                 &dm->Q_VinPausa, &dm->Q_Genero, &dm->Q_Pausas, &dm->Q_Ouvintes, &dm->Q_Materiais};
    // The hooks go on before DataModuleCreate, so every open made while connecting is recorded,
    // including the repeated one.
    for (Dataset* ds : all)
        QObject::connect(ds, &Dataset::afterOpen, [&opened, ds] { opened << ds->name(); });
    {
        // A second connection, under its own name, seeds five vignettes and one genre. It lives
        // only in this block.
        Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        for (int i = 0; i < 5; ++i)
            seed.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_NOME) VALUES (:N)"), {{"N", QStringLiteral("V%1").arg(i)}});
        seed.exec(QStringLiteral("INSERT INTO TB_GENERO (GEN_NOME) VALUES ('Samba')"));
    }
    connect();
    EXPECT_EQ(opened, (QStringList{"TB_PerfilVinhetas", "TB_Configuracao", "TB_Empresa", "TB_ProgramaMusical",
                                   "TB_Tocadas", "TB_Pausas", "Q_Comercial", "Q_Musicas", "Q_Vinhetas",
                                   "Q_ComercialRoteiro", "Q_Break", "Q_Break2", "Q_BreakTexto", "Q_Datas", "Q_Texto",
                                   "Q_Area", "Q_ProgAuto", "Q_VinPausa", "Q_Genero", "Q_Pausas", "TB_Pausas"}));
    // All five vignettes are fetched at once and the cursor rests on the first record.
    EXPECT_EQ(dm->Q_VinPausa.fetchedCount(), 5);
    EXPECT_EQ(dm->Q_VinPausa.recNo(), 0);
    EXPECT_EQ(dm->Q_Genero.fetchedCount(), 2);
    EXPECT_EQ(dm->Q_Genero.asString(QStringLiteral("GEN_NOME")), QStringLiteral("<TODOS>"));
    EXPECT_FALSE(dm->Q_Ouvintes.isActive());
    EXPECT_FALSE(dm->Q_Materiais.isActive());
}

TEST_F(DataModuleTest, GeraCodigoTurnsZeroIntoOneAndKeepsPositiveValues)
{
    connect();
    // With the generator at -1 the next value is 0, which GeraCodigo returns as 1; from 56 it
    // returns 57, and then 58.
    db.exec(QStringLiteral("SET GENERATOR GEN_PAUSAS TO -1"));
    EXPECT_EQ(dm->GeraCodigo(QStringLiteral("GEN_PAUSAS")), 1);
    db.exec(QStringLiteral("SET GENERATOR GEN_PAUSAS TO 56"));
    EXPECT_EQ(dm->GeraCodigo(QStringLiteral("GEN_PAUSAS")), 57);
    EXPECT_EQ(dm->GeraCodigo(QStringLiteral("GEN_PAUSAS")), 58); // advances on every call
    // A generator name carrying extra SQL text must raise DatabaseError instead of returning a
    // value.
    EXPECT_THROW(dm->GeraCodigo(QStringLiteral("GEN_PAUSAS, 1) from RDB$DATABASE --")), tavro::db::DatabaseError);
}

TEST_F(DataModuleTest, TodaysPausesForTheClock)
{
    connect();
    auto add = [&](const char* name, const char* hora, const QVariant& data, const char* weekdayColumn) {
        // The weekday column and its 'S' are appended only when one is given. For "PAU_SEGUNDA"
        // the statement becomes "... PAU_DATA, PAU_SEGUNDA) VALUES (GEN_ID(GEN_PAUSAS, 1), :N, :H,
        // :D, 'S')".
        QString sql = QStringLiteral("INSERT INTO TB_PAUSAS (PAU_CODIGO, PAU_NOME, PAU_HORA, PAU_DATA%1) VALUES "
                                     "(GEN_ID(GEN_PAUSAS, 1), :N, :H, :D%2)")
                          .arg(weekdayColumn ? QStringLiteral(", ") + QLatin1String(weekdayColumn) : QString(),
                               weekdayColumn ? QStringLiteral(", 'S'") : QString());
        db.exec(sql, {{"N", QString::fromLatin1(name)}, {"H", QString::fromLatin1(hora)}, {"D", data}});
    };
    const QVariant today = QDateTime(now.date(), QTime(0, 0));
    const QVariant tomorrow = QDateTime(now.date().addDays(1), QTime(0, 0));
    // A null QDateTime of the right type, so weekly pauses are stored with no date.
    const QVariant none = QVariant(QMetaType(QMetaType::QDateTime));
    add("agora", "09:05", today, nullptr);          // this minute: listed
    add("antes", "09:04", today, nullptr);          // a minute ago: not
    add("amanha", "09:30", tomorrow, nullptr);      // another day: not
    add("segundas", "10:00", none, "PAU_SEGUNDA");  // every Monday: listed
    add("tercas", "10:00", none, "PAU_TERCA");      // Tuesdays: not today
    add("tarde", "21:00", today, nullptr);          // later today: listed, and "21:00" >= "09:05"
    // Loads pauses for the module's clock, 09:05:30. The 09:05 pause is kept although its seconds
    // have passed, so the cut falls on the minute.
    dm->CarregaPausasDoDia();
    QStringList names;
    for (dm->Q_Pausas.first(); !dm->Q_Pausas.eof(); dm->Q_Pausas.next())
        names << dm->Q_Pausas.asString(QStringLiteral("PAU_NOME"));
    // The rows come in hour order: 09:05, 10:00, 21:00.
    EXPECT_EQ(names, (QStringList{"agora", "segundas", "tarde"}));

    now = QDateTime(now.date().addDays(1), QTime(0, 0)); // Tuesday midnight
    dm->CarregaPausasDoDia();
    names.clear();
    for (dm->Q_Pausas.first(); !dm->Q_Pausas.eof(); dm->Q_Pausas.next())
        names << dm->Q_Pausas.asString(QStringLiteral("PAU_NOME"));
    // At 00:00 every Tuesday pause is still ahead: tomorrow's dated one at 09:30 and the Tuesday
    // one at 10:00.
    EXPECT_EQ(names, (QStringList{"amanha", "tercas"}));
}

TEST_F(DataModuleTest, HandlersOfTheSettingsTheWindowsAndThePauses)
{
    connect();
    // A new automatic window plays the music list.
    dm->Q_ProgAuto.append();
    // The play-area flag is already 'S' straight after append, before any value is set.
    EXPECT_EQ(dm->Q_ProgAuto.asString(QStringLiteral("PRA_PLAYAREA")), QStringLiteral("S"));
    dm->Q_ProgAuto.post();
    // The window is written to the database here, ahead of the settings post that depends on it.
    dm->Q_ProgAuto.applyUpdates();

    // Posting the settings while that window is current turns the timed block start on.
    dm->TB_Configuracao.edit();
    // 'N' is written, yet the stored value after post is 'S': the post handler overrides it.
    // CFG_MODO passes through unchanged.
    dm->TB_Configuracao.setValue(QStringLiteral("CFG_BLOCOAUTOHORARIO"), QStringLiteral("N"));
    dm->TB_Configuracao.setValue(QStringLiteral("CFG_MODO"), QStringLiteral("A"));
    dm->TB_Configuracao.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CFG_BLOCOAUTOHORARIO FROM TB_CONFIGURACAO")).toString(), "S");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CFG_MODO FROM TB_CONFIGURACAO")).toString(), "A");

    // Every post of a pause takes a new key.
    dm->TB_Pausas.append();
    dm->TB_Pausas.setValue(QStringLiteral("PAU_NOME"), QStringLiteral("Missa"));
    dm->TB_Pausas.post();
    const int first = dm->TB_Pausas.asInteger(QStringLiteral("PAU_CODIGO"));
    // Editing and posting again gives the row key first + 1, while the table still holds one row.
    // The row is kept under the new key with the new hour, not added beside the old one.
    dm->TB_Pausas.edit();
    dm->TB_Pausas.setValue(QStringLiteral("PAU_HORA"), QStringLiteral("18:00"));
    dm->TB_Pausas.post();
    EXPECT_EQ(dm->TB_Pausas.asInteger(QStringLiteral("PAU_CODIGO")), first + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_PAUSAS")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PAU_HORA FROM TB_PAUSAS WHERE PAU_CODIGO = :C"), {{"C", first + 1}}).toString(),
              "18:00");

    // A cart profile is written as soon as it is posted.
    dm->Q_PerfilBotoes.open();
    dm->Q_PerfilBotoes.append();
    dm->Q_PerfilBotoes.setValue(QStringLiteral("PBO_DESCRICAO"), QStringLiteral("Manhã"));
    // The profile needs a user key; 0 is enough for the write to succeed.
    dm->Q_PerfilBotoes.setValue(QStringLiteral("USU_CODIGO"), 0);
    dm->Q_PerfilBotoes.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PBO_DESCRICAO FROM TB_PERFILBOTOES")).toString(), "Manhã");
}

TEST_F(DataModuleTest, MovingTheBlockListAsksForTheBlockOnlyWhenTheWindowIsReadyOutsideMidnight)
{
    {
        Database seed(QStringLiteral("seed"));
        ASSERT_TRUE(seed.open(station.database, {}));
        // Three blocks for today, seeded before connecting so Q_Break2 opens with them.
        for (const char* b : {"10:00", "10:15", "10:30"})
            seed.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA) VALUES (:B, :D)"),
                      {{"B", QString::fromLatin1(b)}, {"D", QDateTime(now.date(), QTime(0, 0))}});
    }
    connect();
    int pedidos = 0;
    QObject::connect(dm.get(), &TDM1::BreakSelecionado, [&] { ++pedidos; });
    // Moving the list while PrincipalPronto is false emits nothing.
    dm->Q_Break2.next();
    EXPECT_EQ(pedidos, 0); // window not ready
    // Once the flag is set, a move in the daytime emits BreakSelecionado exactly once.
    dm->PrincipalPronto = true;
    dm->Q_Break2.first();
    EXPECT_EQ(pedidos, 1);
    now.setTime(QTime(0, 0, 40)); // the midnight reload moves the list without loading
    dm->Q_Break2.next();
    EXPECT_EQ(pedidos, 1);
}

TEST_F(DataModuleTest, BaseIniVariants)
{
    // The user message that every failed connection in the player must carry.
    const QString failure = QStringLiteral("Não foi possível Conectar com a Base de Dados");
    struct Case { const char* what; QByteArray text; bool connects; };
    const QByteArray path = station.database.toLocal8Bit();
    // Only the first line counts, trimmed of blanks and control characters. Empty text, blank-only
    // text, a missing file and an unreachable server all fail.
    const Case cases[] = {
        {"blanks and control characters around the path", "  \t" + path + " \t\r\nlixo\r\n", true},
        {"later lines ignored", path + "\r\n/nao/existe.gdb\r\n", true},
        {"a missing database file", "/nao/existe/Corveldb.gdb\r\n", false},
        {"an empty file counts as no file", "", false},
        {"only blanks", "   \r\n", false},
        {"a server that does not answer", "127.0.0.1/1:/nao/existe.gdb", false},
    };
    for (const Case& c : cases) {
        // The same module reconnects for each case, so each result comes from that case's file
        // alone.
        writeBaseIni(c.text);
        const auto r = dm->DataModuleCreate();
        EXPECT_EQ(r.connected, c.connects) << c.what;
        EXPECT_EQ(r.message, c.connects ? QString() : failure) << c.what;
        // The player never asks to end the program on a failed connection; the agenda variant
        // does, as checked below.
        EXPECT_FALSE(r.endProgram) << c.what;
        EXPECT_FALSE(r.detail.contains(QStringLiteral("lanternox"))) << c.what;
    }
    // Without Base.ini, the design-time path is used, mapped under the station's drives folder,
    // e.g. folder + "/drives/C/Corvel/CORVELDB/Corveldb.gdb". No database sits there, so
    // connecting fails with the same message.
    QFile::remove(station.folder + QStringLiteral("/Base.ini"));
    // The design-time name, through the station's own drive map.
    EXPECT_EQ(tavro::db::connectionStringFor(tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), station.folder),
              station.folder + QStringLiteral("/drives/C/Corvel/CORVELDB/Corveldb.gdb"));
    const auto r = dm->DataModuleCreate();
    EXPECT_FALSE(r.connected);
    EXPECT_EQ(r.message, failure);

    // The proof-of-airing program reads the whole text; the agenda ends on failure.
    writeBaseIni("\r\n  " + path + "  \r\n");
    // A leading blank line and surrounding spaces still yield the station's database for the
    // Irradiacao variant.
    EXPECT_EQ(tavro::db::connectionStringFor(tavro::db::bootstrapVariant(QStringLiteral("Irradiacao")), station.folder),
              station.database);
    EXPECT_TRUE(tavro::db::bootstrapVariant(QStringLiteral("TavroAgenda")).endOnFailure);
    EXPECT_EQ(tavro::db::bootstrapVariant(QStringLiteral("EditorBlocos")).failureMessage,
              QStringLiteral("Não foi possível conectar com a base de dados."));
}

} // namespace
