// Break blocks on a real station database: the rundown import and its replace rule, block
// selection and activation, the announcer and total look-ups, and what airing writes.
#include "LinhaRoteiro.h"
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"
#include "platform/clock/Clock.h"
#include "player/engine/U_Blocos.h"
#include "player/engine/U_Registro.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using tavro::db::Database;

namespace {

// Each test gets a new station folder and database. The four engine objects are built in
// dependency order: dm first, then noAr, then blocos and registro, which hold references to them.
// They are declared in that same order, so they are destroyed in reverse, and blocos and registro
// go before the objects they refer to.
class BlocosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("blocos"));
        // Points the engine's home lookup at this test's station. TearDown removes the variable so
        // no later test inherits it.
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        // Rundown files live in Txt (see rundownPath), and the folder must exist before a file can
        // be created there.
        QDir(station.folder).mkpath(QStringLiteral("Txt"));
        dm = std::make_unique<TDM1>(db, station.folder);
        // dm reads the time through this lambda, which captures `this`, so a test moves dm's time
        // just by assigning `now`. The start-up and announcer tests do this.
        dm->setNow([this] { return now; });
        noAr = std::make_unique<TEstadoNoAr>(relogio);
        blocos = std::make_unique<TBlocos>(*dm, *noAr, station.folder);
        registro = std::make_unique<TRegistro>(*dm, relogio);
    }
    void TearDown() override { qunsetenv("TAVRO_HOME"); }
    void connect()
    {
        // A fatal ASSERT inside a helper only leaves the helper. After a failed connection the
        // test body goes on, with the failure already recorded.
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
    }
    // Midnight of the current day. Every row the helpers write or read uses it as its date, so the
    // helpers follow `now` when a test changes the date.
    QDateTime hoje() const { return QDateTime(now.date(), QTime(0, 0)); }
    void addRow(const char* bloco, const char* codigo, const char* tipo, double ordem)
    {
        // Codes come from GEN_COMERCIAL, so rows added later get higher codes. rowsOf breaks ties
        // in COM_ORDEM by the highest code first.
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_TIPO, COM_ORDEM, COM_DATA) "
                               "VALUES (GEN_ID(GEN_COMERCIAL, 1), :B, :C, :T, :O, :D)"),
                {{"B", QString::fromLatin1(bloco)}, {"C", QString::fromLatin1(codigo)}, {"T", QString::fromLatin1(tipo)},
                 {"O", ordem}, {"D", hoje()}});
    }
    // The default is a null QVariant of string type, so BREAK_DURACAO is stored as NULL. The
    // selection tests rely on such a null becoming "00:00:00".
    void addBreak(const char* bloco, const QVariant& duracao = QVariant(QMetaType(QMetaType::QString)))
    {
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, :T)"),
                {{"B", QString::fromLatin1(bloco)}, {"D", hoje()}, {"T", duracao}});
    }
    QString rundownPath(const char* hhmm) const
    {
        // The name is the day and month, then the block's hour and minute. On 13 December, "0800"
        // gives <folder>/Txt/13120800.txt.
        return station.folder + QStringLiteral("/Txt/") + now.date().toString(QStringLiteral("ddMM")) + QLatin1String(hhmm)
               + QStringLiteral(".txt");
    }
    void writeRundown(const char* hhmm, const QStringList& lines)
    {
        // Writes the lines in Windows-1252 through the platform helper. The byte order mark test
        // writes its own UTF-8 file instead.
        ASSERT_TRUE(tavro::text::writeCp1252Lines(rundownPath(hhmm), lines));
    }
    QStringList rowsOf(const char* bloco)
    {
        // Returns only today's rows of the block, in COM_ORDEM order, with equal orders listed
        // newest code first.
        QSqlQuery q = db.exec(QStringLiteral("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_BREAK = :B AND COM_DATA = :D "
                                             "ORDER BY COM_ORDEM, COM_CODIGO DESC"),
                              {{"B", QString::fromLatin1(bloco)}, {"D", hoje()}});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    void reloadBreaks()
    {
        // Closed and given its statement and parameter again, so breaks added after connect are
        // read. Rows come one per break, ordered by name, and the tests step through them with
        // next and first.
        dm->Q_Break2.close();
        dm->Q_Break2.setSql({QStringLiteral("Select Distinct Break_Break, Break_Duracao, Break_Codigo, Break_Data from Tb_Break"),
                             QStringLiteral("where Break_Data = :D order by Break_Break")});
        dm->Q_Break2.setParam(QStringLiteral("D"), hoje());
        dm->Q_Break2.open();
    }

    Database db{QStringLiteral("blocos")};
    tavro::test::Station station;
    QDateTime now{QDate(2026, 12, 13), QTime(10, 17, 0)}; // a Sunday
    // A separate fixed clock for noAr and registro. Registration times come from it (10:17:00
    // below), and moving `now` does not move it.
    tavro::clock::ManualClock relogio{QDateTime(QDate(2026, 12, 13), QTime(10, 17, 0))};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TEstadoNoAr> noAr;
    std::unique_ptr<TBlocos> blocos;
    std::unique_ptr<TRegistro> registro;
};

TEST_F(BlocosTest, ImportReplacesTheTrafficRowsAndKeepsSongsAndJingles)
{
    connect();
    // The song (M) and jingle (V) orders fall between the traffic orders, so the result shows
    // where they keep their places among the new spots.
    addRow("08:00", "MUS1", "M", 15);
    addRow("08:00", "VIN1", "V", 25);
    // Three old spots of type C at orders 10, 20 and 30. All of them must be gone after the
    // import.
    for (int i = 1; i <= 3; ++i)
        addRow("08:00", QStringLiteral("VELHO%1").arg(i).toLatin1().constData(), "C", i * 10);
    addRow("09:00", "OUTRO", "C", 10); // another block stays as it was
    QStringList lines;
    // Four new spot lines for the same block, with last fields 1 to 4.
    for (int i = 1; i <= 4; ++i)
        lines << linhaRoteiro(QStringLiteral("08:00"), QStringLiteral("NOVO%1").arg(i), QStringLiteral("Spot %1").arg(i),
                              QStringLiteral("C"), QString::number(i));
    writeRundown("0800", lines);
    const ResultadoImportacao r = blocos->ImportaRoteiroBreak(dm->Q_Comercial, QStringLiteral("08:00"), true, FiltroTextos::Todos);
    EXPECT_TRUE(r.importado) << r.mensagem.toStdString();
    // itens counts the imported lines (four), not the six rows the block ends with.
    EXPECT_EQ(r.itens, 4);
    // This list holds only if the imported rows sort with NOVO1 below 15, NOVO2 between 15 and 25,
    // and NOVO3 and NOVO4 above 25. MUS1 and VIN1 keep their own orders, and VELHO1 to VELHO3 are
    // deleted.
    EXPECT_EQ(rowsOf("08:00"), (QStringList{"NOVO1", "MUS1", "NOVO2", "VIN1", "NOVO3", "NOVO4"}));
    EXPECT_EQ(rowsOf("09:00"), QStringList{"OUTRO"});
    // A rundown that imported is removed, so it is not read again.
    EXPECT_FALSE(QFile::exists(rundownPath("0800")));
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 6); // the list shows the block again

    // A bad file changes nothing, stays for the next try, and says why.
    lines.insert(2, linhaRoteiro(QStringLiteral("08:00"), QStringLiteral("RUIM"), QStringLiteral("x"), QStringLiteral("C"),
                                 QStringLiteral("x")));
    writeRundown("0800", lines);
    const ResultadoImportacao bad = blocos->ImportaRoteiroBreak(dm->Q_Comercial, QStringLiteral("08:00"), true, FiltroTextos::Todos);
    EXPECT_FALSE(bad.importado);
    EXPECT_TRUE(bad.mensagem.contains(QStringLiteral("linha 3"))) << bad.mensagem.toStdString();
    EXPECT_EQ(rowsOf("08:00"), (QStringList{"NOVO1", "MUS1", "NOVO2", "VIN1", "NOVO3", "NOVO4"}));
    EXPECT_TRUE(QFile::exists(rundownPath("0800")));
    // The same reason is appended to Erros.log in the station folder, read back as Windows-1252.
    QFile log(station.folder + QStringLiteral("/Erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tavro::text::fromCp1252(log.readAll()).contains(QStringLiteral("linha 3")));
}

TEST_F(BlocosTest, LiveTextRowsFollowTheVisibilityRule)
{
    connect();
    // One spot (C) and one live text (T) in the same block.
    addRow("08:00", "SPOT", "C", 10);
    addRow("08:00", "TEXTO", "T", 20);
    // With the default configuration, the block filter lets both types through.
    blocos->CarregaItensBloco(dm->Q_Comercial, QStringLiteral("08:00"), blocos->FiltroDosBlocos());
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 2);
    // After CFG_OCULTATEXTO is posted as "S", the next FiltroDosBlocos call already returns
    // SemTextos, without reconnecting.
    dm->TB_Configuracao.edit();
    dm->TB_Configuracao.setValue(QStringLiteral("CFG_OCULTATEXTO"), QStringLiteral("S"));
    dm->TB_Configuracao.post();
    EXPECT_EQ(blocos->FiltroDosBlocos(), FiltroTextos::SemTextos);
    blocos->CarregaItensBloco(dm->Q_Comercial, QStringLiteral("08:00"), blocos->FiltroDosBlocos());
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 1);
    // Q_Texto with SomenteTextos gets just the T row, the one now hidden from Q_Comercial.
    blocos->CarregaItensBloco(dm->Q_Texto, QStringLiteral("08:00"), FiltroTextos::SomenteTextos);
    EXPECT_EQ(dm->Q_Texto.asString(QStringLiteral("COM_DISPOSITIVO")), QStringLiteral("TEXTO"));
    // A block name is a value, never a piece of the statement.
    blocos->CarregaItensBloco(dm->Q_Comercial, QStringLiteral("'OR'1"), FiltroTextos::Todos);
    // Bound as a value, the quoted name matches no block, so the list comes back empty.
    EXPECT_TRUE(dm->Q_Comercial.isEmpty());
}

TEST_F(BlocosTest, StartUpSelectsTheFirstBlockNotEarlierThanNow)
{
    connect();
    for (const char* b : {"10:00", "10:15", "10:30"})
        addBreak(b);
    // 10:17 gives 10:30 because 10:00 and 10:15 have passed. 10:30 gives 10:30 itself, 09:05 gives
    // the first block, and 10:31 finds none, so EditBreak stays empty.
    struct Caso { QTime hora; const char* esperado; };
    for (const Caso& c : {Caso{QTime(10, 17), "10:30"}, Caso{QTime(10, 30), "10:30"}, Caso{QTime(9, 5), "10:00"},
                          Caso{QTime(10, 31), ""}}) {
        now.setTime(c.hora);
        // For each case the module is reconnected and the breaks reloaded after the time moves.
        connect();
        reloadBreaks();
        // The state is reset so a block chosen in the previous case cannot stand in for this one's
        // result.
        blocos->estado = EstadoBloco{};
        blocos->SelecionaBreakAtual();
        EXPECT_EQ(blocos->estado.EditBreak, QString::fromLatin1(c.esperado)) << c.hora.toString().toStdString();
    }
}

TEST_F(BlocosTest, SelectingLoadsImportsAndWritesTheNullDurationOnTheSecondLoad)
{
    connect();
    // 10:00 has a duration of 1 min 30 s. 10:15 is stored with a null one.
    addBreak("10:00", QStringLiteral("00:01:30"));
    addBreak("10:15");
    reloadBreaks();
    QStringList lines{linhaRoteiro(QStringLiteral("10:15"), QStringLiteral("S1"), QStringLiteral("Um"), QStringLiteral("C"),
                                   QStringLiteral("1"))};
    // Only 10:15 has a rundown file.
    writeRundown("1015", lines);

    blocos->LBBreakClick(); // 10:00, first load: no rundown, no rows
    EXPECT_EQ(blocos->estado.EditBreak, QStringLiteral("10:00"));
    // The stored duration is shown as text and parsed into seconds: 1 * 60 + 30 = 90.
    EXPECT_EQ(noAr->EdTempoTotal, QStringLiteral("00:01:30"));
    EXPECT_EQ(noAr->TempoTotalBloco.seconds(), 90);
    EXPECT_EQ(noAr->MensagemStatus, QStringLiteral("Bloco \"10:00\" inexistente..."));

    dm->Q_Break2.next(); // 10:15, second load: its null duration becomes "00:00:00"
    blocos->LBBreakClick();
    EXPECT_EQ(noAr->MensagemStatus, QStringLiteral("Bloco \"10:15\" Pronto para execução"));
    // The click imported the 10:15 rundown: one row in the list, and the file removed.
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 1);
    EXPECT_FALSE(QFile::exists(rundownPath("1015")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '10:15'")).toString(),
              QStringLiteral("00:00:00"));
    // EdPriorBreak keeps the block just loaded.
    EXPECT_EQ(blocos->estado.EdPriorBreak, QStringLiteral("10:15"));

    // Hidden texts in manual operation: selecting never imports; activating does.
    dm->TB_Configuracao.edit();
    dm->TB_Configuracao.setValue(QStringLiteral("CFG_OCULTATEXTO"), QStringLiteral("S"));
    dm->TB_Configuracao.post();
    // Back to 10:00, which now gets its own rundown file.
    dm->Q_Break2.first();
    writeRundown("1000", {linhaRoteiro(QStringLiteral("10:00"), QStringLiteral("S2"), QStringLiteral("Dois"), QStringLiteral("C"),
                                       QStringLiteral("1"))});
    blocos->LBBreakClick();
    // Selecting left the file in place and the list empty.
    EXPECT_TRUE(QFile::exists(rundownPath("1000")));
    EXPECT_TRUE(dm->Q_Comercial.isEmpty());
    int iniciado = 0;
    // Counts IniciaBloco emissions from here on.
    QObject::connect(blocos.get(), &TBlocos::IniciaBloco, [&] { ++iniciado; });
    blocos->BAtivaBreakClick();
    EXPECT_FALSE(QFile::exists(rundownPath("1000")));
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 1);
    EXPECT_EQ(iniciado, 0); // manual operation: the announcer starts it
    // In automatic mode the same activation emits IniciaBloco once.
    noAr->SetAutomatico(true);
    blocos->BAtivaBreakClick();
    EXPECT_EQ(iniciado, 1);
}

TEST_F(BlocosTest, TheAnnouncerOfTheBlockByWeekdaySundayFirst)
{
    connect();
    // Two announcers for the same 10:00 block, on days 1 and 2. With Sunday as day 1, the
    // fixture's date picks the first.
    db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_CODIGO, LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIRETORIO, LOC_BREAK, LOC_DIASEMANA) "
                           "VALUES (1, 'Domingo Alegre', 'Ana', 'Ana', '10:00', '1')"));
    db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_CODIGO, LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIRETORIO, LOC_BREAK, LOC_DIASEMANA) "
                           "VALUES (2, 'Segunda Forte', 'Beto', 'Beto', '10:00', '2')"));
    blocos->BuscaLocutor(QStringLiteral("10:00")); // Sunday
    EXPECT_EQ(blocos->estado.Programa, QStringLiteral("Domingo Alegre"));
    // The directory goes to noAr; the program, announcer and enabled flag go to the block state.
    EXPECT_EQ(noAr->Diretorio, QStringLiteral("Ana"));
    EXPECT_TRUE(blocos->estado.LocutorHabilitado);
    // Only dm's time moves, to Monday 14 December, which picks the day-2 row.
    now = now.addDays(1);
    blocos->BuscaLocutor(QStringLiteral("10:00")); // Monday
    EXPECT_EQ(blocos->estado.Locutor, QStringLiteral("Beto"));
    blocos->BuscaLocutor(QStringLiteral("11:00"));
    EXPECT_EQ(blocos->estado.Programa, QStringLiteral("TODOS"));
    EXPECT_EQ(blocos->estado.Locutor, QStringLiteral("TODOS"));
    EXPECT_EQ(noAr->Diretorio, QStringLiteral("TODOS"));
    EXPECT_FALSE(blocos->estado.LocutorHabilitado);
    // 11:00 has no break row either, and its duration comes back as zero.
    EXPECT_EQ(blocos->BuscaDuracaoBreak(QStringLiteral("11:00"), now.date()), QStringLiteral("00:00:00"));
}

TEST_F(BlocosTest, SongLogAndBroadcastLogNeverStopOnLongTexts)
{
    connect();
    // 45 characters, the length titles are cut to below.
    const QString longo = QString(45, QLatin1Char('I'));
    // codigo is the song's code. ecad tells whether the case must add a TB_ECAD row.
    struct Caso { int codigo; QString interprete, compositor, esperado; bool ecad; };
    // In the last case the performer text is 45 I's, " (", then 45 C's: 92 characters cut to 90,
    // which drops the closing parenthesis and the last two C's.
    const Caso casos[] = {
        {7, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A (B)"), true},
        {8, QStringLiteral("A"), QString(), QStringLiteral("A"), true},
        {0, QStringLiteral("Arquivo externo"), QString(), QStringLiteral("Arquivo externo"), false},
        {9, longo, QString(45, QLatin1Char('C')), (longo + QStringLiteral(" (") + QString(45, QLatin1Char('C'))).left(90), true},
    };
    for (const Caso& c : casos) {
        // Counted before each call, so each case is checked for adding exactly one row or none.
        // The case with code 0 adds none.
        const int antes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ECAD")).toInt();
        // A 60-character title, which must be stored as its first 45 characters.
        EXPECT_TRUE(registro->RegistraTocada(c.codigo, QString(60, QLatin1Char('T')), c.interprete, c.compositor));
        QSqlQuery q = db.exec(QStringLiteral("SELECT TOC_MUSICA, TOC_INTERPRETE FROM TB_TOCADAS ORDER BY TOC_CODIGO DESC"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString(45, QLatin1Char('T')));
        EXPECT_EQ(q.value(1).toString(), c.esperado);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ECAD")).toInt(), antes + (c.ecad ? 1 : 0));
    }
    // The song log's hour comes from the fixed clock, 10:17:00.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ECA_HORA FROM TB_ECAD WHERE MUS_CODIGO = 7")).toString(), QStringLiteral("10:17:00"));

    // COM_CLIENTE is 100 characters. The broadcast log must keep it whole in IRR_NOMEDISPOSITIVO,
    // while IRR_CLIENTE takes COM_NOMECLIENTE.
    db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, COM_TIPO, "
                           "COM_CONTRATO, COM_NOMECLIENTE, COM_DATA, COM_ORDEM) VALUES (1, '10:30', 'CODIGO11CHR', :CL, '00:30', "
                           "'R', 'CT-9', 'Padaria Pão Quente', :D, 10)"),
            {{"CL", QString(100, QLatin1Char('x'))}, {"D", hoje()}});
    // The one row is loaded into Q_Comercial, the list RegistraIrradiacao is given.
    blocos->CarregaItensBloco(dm->Q_Comercial, QStringLiteral("10:30"), FiltroTextos::Todos);
    EXPECT_TRUE(registro->RegistraIrradiacao(dm->Q_Comercial));
    QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_BREAK, IRR_CLIENTE, IRR_CONTRATO, IRR_DATA, IRR_DISPOSITIVO, IRR_HORA, "
                                         "IRR_NOMEDISPOSITIVO, IRR_TEMPO, IRR_TIPO FROM TB_IRRADIACAO"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("10:30"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Padaria Pão Quente"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("CT-9"));
    // IRR_DATA is the row's date (today's midnight), and IRR_HORA is the fixed clock's time.
    EXPECT_EQ(q.value(3).toDateTime(), hoje());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("CODIGO11CHR"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("10:17:00"));
    EXPECT_EQ(q.value(6).toString(), QString(100, QLatin1Char('x')));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("00:30"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("R"));

    // A failing write is logged and reported, never thrown at the caller.
    db.exec(QStringLiteral("DROP TABLE TB_ECAD"));
    // A song with a code now meets a missing TB_ECAD; the call returns false rather than throwing.
    EXPECT_FALSE(registro->RegistraTocada(7, QStringLiteral("x"), QStringLiteral("y"), QString()));
    // The failure leaves Erros.log in the station folder.
    EXPECT_TRUE(QFile::exists(station.folder + QStringLiteral("/Erros.log")));
}

TEST_F(BlocosTest, DurationsLearnedFromTheFileAndThePlayedRowDeletedByItsKey)
{
    connect();
    // Durations are minutes and seconds. 125 s is 2 min 5 s, and 150.4 s drops its fraction to 2
    // min 30 s. 6005 s is 100 min 5 s, because the minutes are not held to two digits.
    EXPECT_EQ(TRegistro::TextoDuracao(125), QStringLiteral("02:05"));
    EXPECT_EQ(TRegistro::TextoDuracao(150.4), QStringLiteral("02:30"));
    EXPECT_EQ(TRegistro::TextoDuracao(6005), QStringLiteral("100:05"));

    // Row 1 already has a duration; row 2 has none.
    db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_TEMPO, COM_DATA, COM_ORDEM) "
                           "VALUES (1, '10:30', 'A', '02:30', :D, 10)"), {{"D", hoje()}});
    db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_DATA, COM_ORDEM) "
                           "VALUES (2, '10:30', 'B', :D, 20)"), {{"D", hoje()}});
    blocos->CarregaItensBloco(dm->Q_Comercial, QStringLiteral("10:30"), FiltroTextos::Todos);
    // On row 1 the known "02:30" is kept and the call returns zero seconds, whatever length (99 s)
    // is passed.
    EXPECT_EQ(registro->GravaDuracao(99, dm->Q_Comercial, QStringLiteral("COM_TEMPO"), QStringLiteral("00:05:00")).seconds(), 0);
    EXPECT_EQ(dm->Q_Comercial.asString(QStringLiteral("COM_TEMPO")), QStringLiteral("02:30")); // a known duration stays
    dm->Q_Comercial.next();
    // On row 2, with no duration stored, 150.4 s is written as "02:30" and returned as 150
    // seconds.
    EXPECT_EQ(registro->GravaDuracao(150.4, dm->Q_Comercial, QStringLiteral("COM_TEMPO"), QStringLiteral("00:05:00"), -1, true).seconds(), 150);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COM_TEMPO FROM TB_COMERCIAL WHERE COM_CODIGO = 2")).toString(), "02:30");

    // The row that aired goes, whatever row the list's cursor is on.
    dm->Q_Comercial.first();
    // Deletes COM_CODIGO 2 (row B) although the cursor sits on row A. The list is then reloaded
    // with the one row left and the cursor at its start.
    EXPECT_TRUE(registro->ExcluiItemTocado(2));
    EXPECT_EQ(rowsOf("10:30"), QStringList{"A"});
    EXPECT_EQ(dm->Q_Comercial.recordCount(), 1);
    EXPECT_EQ(dm->Q_Comercial.recNo(), 0);
}

} // namespace

namespace {

TEST_F(BlocosTest, WritingTheDurationReentersTheSelectionHarmlessly)
{
    connect();
    addBreak("10:00", QStringLiteral("00:01:00"));
    addBreak("10:15");
    reloadBreaks();
    int chamadas = 0;
    // The handler reloads the block each time dm announces a selection, and chamadas counts those
    // announcements.
    QObject::connect(dm.get(), &TDM1::BreakSelecionado, [&] {
        ++chamadas;
        blocos->LBBreakClick();
    });
    // Raised before the list moves; the count below relies on the move emitting BreakSelecionado.
    dm->PrincipalPronto = true;
    dm->Q_Break2.next(); // the list moves: the block is loaded through the data-change handler
    EXPECT_GE(chamadas, 1);
    EXPECT_EQ(blocos->estado.EditBreak, QStringLiteral("10:15"));
    const int antes = chamadas;
    blocos->LBBreakClick(); // second load: writes 10:15's duration, which calls back into the selection
    // The write re-entered the handler at least once. After the nested loads the block is still
    // 10:15, with its duration stored as zero.
    EXPECT_GT(chamadas, antes);
    EXPECT_EQ(blocos->estado.EditBreak, QStringLiteral("10:15"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = '10:15'")).toString(),
              QStringLiteral("00:00:00"));
}

TEST_F(BlocosTest, ARundownWithAByteOrderMarkKeepsItsFirstSpotInItsBlock)
{
    connect();
    const QStringList lines = {linhaRoteiro(QStringLiteral("08:00"), QStringLiteral("PRIMEIRO"), QStringLiteral("Ação"),
                                            QStringLiteral("C"), QStringLiteral("1")),
                               linhaRoteiro(QStringLiteral("08:00"), QStringLiteral("SEGUNDO"), QStringLiteral("x"),
                                            QStringLiteral("C"), QStringLiteral("2"))};
    // Written by hand: a UTF-8 byte order mark, then the lines joined with CR LF in UTF-8, with a
    // non-ASCII description on the first line.
    QFile f(rundownPath("0800"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + tavro::text::joinLinesCrLf(lines).toUtf8());
    f.close();
    const ResultadoImportacao r = blocos->ImportaRoteiroBreak(dm->Q_Comercial, QStringLiteral("08:00"), false, FiltroTextos::Todos);
    EXPECT_TRUE(r.importado) << r.mensagem.toStdString();
    EXPECT_EQ(rowsOf("08:00"), (QStringList{"PRIMEIRO", "SEGUNDO"}));
    // If the mark had stuck to the first line's block field, that spot would be filed under
    // another block; none is.
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_BREAK <> '08:00'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

} // namespace
