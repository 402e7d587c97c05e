// AplicaScripts: how a script is cut into statements, and the program as a user runs it: a
// station folder whose drive C holds C:\Tavro\ScriptAtualizaTavroPlay*.sql, a real database.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "platform/db/ScriptRunner.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QSqlQuery>
#include <gtest/gtest.h>

using tavro::db::ScriptStatement;
using tavro::test::ProgramRun;
using tavro::test::VirtualDisplay;

namespace {

// Path of the program under test, taken from the build's PROGRAMA_APLICASCRIPTS definition.
const QString kPrograma = QStringLiteral(PROGRAMA_APLICASCRIPTS);

// Renders each statement as "line:text", e.g. "2:INSERT INTO T VALUES ('a;b', \"c;d\")", so that a
// whole split compares as one string list.
QStringList comoTexto(const QList<ScriptStatement>& l)
{
    QStringList out;
    for (const ScriptStatement& s : l)
        out << QString::number(s.line) + QLatin1Char(':') + s.text;
    return out;
}

// One throwaway station per instance. It creates the station's C:\Tavro folder and keeps a
// connection to its database open for the object's whole life, closing it only in the destructor.
// Every program run therefore happens while another client is connected.
class Estacao {
public:
    Estacao() : station_(tavro::test::makeStation(QStringLiteral("scripts")))
    {
        QDir().mkpath(tavro());
        QString error;
        if (!db_.open(station_.database, tavro::db::Credentials{}, &error))
            ADD_FAILURE() << error.toStdString();
    }
    ~Estacao() { db_.close(); }

    // C:\Tavro of the station (drive C maps to <station>/drives/c).
    QString tavro() const { return station_.folder + QStringLiteral("/drives/c/Tavro"); }
    // The empty suffix gives the base file ScriptAtualizaTavroPlay.sql; "-A" gives
    // ScriptAtualizaTavroPlay-A.sql.
    QString arquivo(const QString& sufixo) const
    {
        return tavro() + QStringLiteral("/ScriptAtualizaTavroPlay") + sufixo + QStringLiteral(".sql");
    }
    const QString& base() const { return station_.database; }
    tavro::db::Database& db() { return db_; }

    // Writes the text encoded as code page 1252, replacing any earlier content. A failed open ends
    // only this helper, not the calling test.
    void escreve(const QString& sufixo, const QString& texto)
    {
        QFile f(arquivo(sufixo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavro::text::toCp1252(texto));
    }
    // The script files still there, by suffix ("" for the base file).
    QStringList restantes() const
    {
        QStringList out;
        // The five names are checked in a fixed order, so the list always reads in the order base,
        // -A, -B, -C, -D, whatever was created or deleted.
        for (const QString& s : {QString(), QStringLiteral("-A"), QStringLiteral("-B"), QStringLiteral("-C"), QStringLiteral("-D")})
            if (QFile::exists(arquivo(s)))
                out << (s.isEmpty() ? QStringLiteral("base") : s);
        return out;
    }
    QStringList nomes()
    {
        QStringList out;
        // Sorted by RAD_NOME, which is why the chain test sorts its expected names before
        // comparing.
        QSqlQuery q = db_.exec(QStringLiteral("SELECT RAD_NOME FROM TB_EMPRESA ORDER BY RAD_NOME"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QString registro() const
    {
        QFile f(tavro() + QStringLiteral("/AplicaScripts.log"));
        // A missing log reads as an empty string, so contains() checks on it simply fail.
        return f.open(QIODevice::ReadOnly) ? tavro::text::fromCp1252(f.readAll()) : QString();
    }

    const QString& pasta() const { return station_.folder; }

    // Runs the program once with `resposta` as the automatic answer to its boxes and waits up to
    // 60 s. A result of -1 means it did not start or did not end, and in that case `mensagens` is
    // left untouched.
    int roda(QStringList* mensagens, const QString& resposta = QStringLiteral("yes"))
    {
        ProgramRun run(kPrograma, station_.folder, {}, resposta);
        if (!run.start() || !run.waitForEnd(60000)) {
            ADD_FAILURE() << "did not end: " << run.output().toStdString();
            return -1;
        }
        *mensagens = run.messages();
        return run.exitCode();
    }

    // A script that connects to this station's database and inserts `nome`.
    QString insere(const QString& nome) const
    {
        return QStringLiteral("CONNECT '%1' USER 'SYSDBA' PASSWORD 'lanternox';\r\nINSERT INTO TB_EMPRESA (RAD_NOME) VALUES ('%2');\r\n")
            .arg(base(), nome);
    }

private:
    tavro::test::Station station_;
    // The connection is named "estacao"; the tests open others next to it under other names
    // ("leitura", "nova").
    tavro::db::Database db_{QStringLiteral("estacao")};
};

// The windows process `pid` shows on `tela` that are dialogs (its message boxes), or those that
// are not ("Aguarde..."), by the X window type the program asked for.
QList<quint64> janelasDe(const VirtualDisplay& tela, qint64 pid, bool dialogos)
{
    // Lists every visible window of the process whose name matches "." (any non-empty name), one
    // id per line.
    QByteArray ids;
    tavro::test::xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(pid), QStringLiteral("--name"), QStringLiteral(".")},
                         tela.name(), 10000, &ids);
    QList<quint64> out;
    // Each id is sorted by its _NET_WM_WINDOW_TYPE. A window whose xprop does not finish within 10
    // s lands in neither list.
    for (const QByteArray& id : ids.split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        QProcess xprop;
        // xprop has to target the virtual display, not the one the tests themselves run under.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), tela.name());
        xprop.setProcessEnvironment(env);
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromLatin1(id.trimmed()),
                                              QStringLiteral("_NET_WM_WINDOW_TYPE")});
        if (xprop.waitForFinished(10000)
            && xprop.readAllStandardOutput().contains("_NET_WM_WINDOW_TYPE_DIALOG") == dialogos)
            out << id.trimmed().toULongLong();
    }
    return out;
}

} // namespace

TEST(ScriptSplit, CutsAtTheTerminatorOutsideQuotesAndCommentsAndHonoursSetTerm)
{
    const QString script = QStringLiteral(
        "/* cabeçalho; com ponto e vírgula */\n"
        "INSERT INTO T VALUES ('a;b', \"c;d\"); -- fim; de linha\n"
        "INSERT INTO T VALUES ('it''s;');\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n  NEW.A = 1;\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "   \n");
    EXPECT_EQ(comoTexto(tavro::db::splitScript(script)),
              (QStringList{QStringLiteral("2:INSERT INTO T VALUES ('a;b', \"c;d\")"),
                           QStringLiteral("3:INSERT INTO T VALUES ('it''s;')"), QStringLiteral("4:SET TERM ^"),
                           QStringLiteral("5:CREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n  NEW.A = 1;\nEND"),
                           QStringLiteral("9:SET TERM ;"), QStringLiteral("10:COMMIT")}));
}

// Whatever the quoting or case of the password (double quotes, a doubled quote, a lowercase
// keyword), it comes out as '***' in single quotes, with the rest of the statement unchanged.
TEST(ScriptSplit, APasswordIsNeverShown)
{
    struct Case { QString in, out; };
    const QList<Case> cases = {
        {QStringLiteral("CONNECT 'x.gdb' USER 'SYSDBA' PASSWORD 'segredo'"), QStringLiteral("CONNECT 'x.gdb' USER 'SYSDBA' PASSWORD '***'")},
        {QStringLiteral("connect x.gdb password \"s'e\" user u"), QStringLiteral("connect x.gdb password '***' user u")},
        {QStringLiteral("CREATE DATABASE 'y' PASSWORD 'it''s' PAGE_SIZE 4096"), QStringLiteral("CREATE DATABASE 'y' PASSWORD '***' PAGE_SIZE 4096")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavro::db::hidePassword(c.in), c.out);
}

// A file runs only if the one before it in the chain base, -A, -B, ... exists. Without the base
// nothing runs and the no-update message is shown. An empty file still counts as present: it is
// kept and lets the next file run. A missing -B stops the chain before -C, which is kept.
TEST(AplicaScripts, TheChainRunsEachFileWhileTheOneBeforeExists)
{
    struct Case {
        const char* what;
        QStringList presentes;   // suffixes with a script; "=" before the suffix: an empty file
        QStringList nomes;       // rows inserted
        QStringList restantes;
        QStringList mensagens;
    };
    const QString nada = QStringLiteral("info: Não há atualizações disponíveis!");
    const QList<Case> cases = {
        {"base and -A", {QString(), QStringLiteral("-A")}, {QStringLiteral("base"), QStringLiteral("-A")}, {}, {}},
        {"only -A", {QStringLiteral("-A")}, {}, {QStringLiteral("-A")}, {nada}},
        {"an empty -B between -A and -C", {QString(), QStringLiteral("-A"), QStringLiteral("=-B"), QStringLiteral("-C")},
         {QStringLiteral("base"), QStringLiteral("-A"), QStringLiteral("-C")}, {QStringLiteral("-B")}, {}},
        {"an empty -D", {QString(), QStringLiteral("-A"), QStringLiteral("-B"), QStringLiteral("-C"), QStringLiteral("=-D")},
         {QStringLiteral("base"), QStringLiteral("-A"), QStringLiteral("-B"), QStringLiteral("-C")}, {QStringLiteral("-D")}, {}},
        {"-B missing: -C is not run", {QString(), QStringLiteral("-A"), QStringLiteral("-C")},
         {QStringLiteral("base"), QStringLiteral("-A")}, {QStringLiteral("-C")}, {}},
    };
    for (const Case& c : cases) {
        // A fresh station per case, so the rows and files of one case never reach the next.
        Estacao e;
        for (const QString& p : c.presentes) {
            // "=" writes an empty file under the suffix that follows it.
            if (p.startsWith(QLatin1Char('=')))
                e.escreve(p.mid(1), QString());
            else
                e.escreve(p, e.insere(p.isEmpty() ? QStringLiteral("base") : p));
        }
        QStringList mensagens;
        // Every case ends with code 0, including the one where nothing is applied.
        EXPECT_EQ(e.roda(&mensagens), 0) << c.what;
        EXPECT_EQ(mensagens, c.mensagens) << c.what;
        QStringList esperados = c.nomes;
        esperados.sort();
        EXPECT_EQ(e.nomes(), esperados) << c.what;
        EXPECT_EQ(e.restantes(), c.restantes) << c.what;
    }
}

TEST(AplicaScripts, ADialectOneScriptIsAppliedWhileAnotherProgramStaysConnected)
{
    // e's connection, opened in its constructor, is used here before the run, so the program
    // applies the script while that client is connected.
    Estacao e;
    // The test's own connection stays open through the run, as the player's would.
    EXPECT_TRUE(e.nomes().isEmpty());
    // In dialect 1 double quotes delimit strings, so "Maceió" and "AÇÃO FM" are values. The
    // trigger fills RAD_CIDADE because the INSERT leaves it null.
    e.escreve(QString(), QStringLiteral(
        "CONNECT '%1' USER 'SYSDBA' PASSWORD 'lanternox';\r\n"
        "ALTER TABLE TB_EMPRESA ADD RAD_ATUALIZADO DATE;\r\n"
        "SET TERM ^ ;\r\n"
        "CREATE TRIGGER TR_EMPRESA_CIDADE FOR TB_EMPRESA BEFORE INSERT AS\r\n"
        "BEGIN\r\n"
        "  IF (NEW.RAD_CIDADE IS NULL) THEN NEW.RAD_CIDADE = \"Maceió\";\r\n"
        "END ^\r\n"
        "SET TERM ; ^\r\n"
        "INSERT INTO TB_EMPRESA (RAD_NOME, RAD_ATUALIZADO) VALUES (\"AÇÃO FM\", '14-DEC-2026 10:30:00');\r\n"
        "COMMIT;\r\n").arg(e.base()));
    QStringList mensagens;
    EXPECT_EQ(e.roda(&mensagens), 0);
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(e.restantes(), QStringList{});
    // A second, separate connection reads the result back.
    tavro::db::Database leitura(QStringLiteral("leitura"));
    ASSERT_TRUE(leitura.open(e.base(), tavro::db::Credentials{}));
    QSqlQuery q = leitura.exec(QStringLiteral("SELECT RAD_NOME, RAD_CIDADE, RAD_ATUALIZADO FROM TB_EMPRESA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("AÇÃO FM"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Maceió"));
    // A dialect 1 DATE keeps the time of day.
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    EXPECT_EQ(e.nomes(), QStringList{QStringLiteral("AÇÃO FM")});
    const QString log = e.registro();
    EXPECT_TRUE(log.contains(QStringLiteral("linha 2: ALTER TABLE TB_EMPRESA ADD RAD_ATUALIZADO DATE: aplicado"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("PASSWORD '***'"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("lanternox")));
}

TEST(AplicaScripts, YesSkipsTheFailedStatementAndTheFileIsDeleted)
{
    Estacao e;
    e.escreve(QString(), e.insere(QStringLiteral("um")) + QStringLiteral("INSERT INTO TB_NAO_EXISTE VALUES (1);\r\n"
                                                                         "INSERT INTO TB_EMPRESA (RAD_NOME) VALUES ('dois');\r\n"));
    QStringList mensagens;
    EXPECT_EQ(e.roda(&mensagens, QStringLiteral("yes")), 0);
    ASSERT_EQ(mensagens.size(), 1);
    // The box text carries "\n" as the two characters backslash and n, as the captured messages
    // record them.
    EXPECT_TRUE(mensagens.at(0).startsWith(QStringLiteral("confirm: Houve um erro no comando: INSERT INTO TB_NAO_EXISTE VALUES (1)\\n\\nDescrição do Erro: ")))
        << mensagens.at(0).toStdString();
    EXPECT_TRUE(mensagens.at(0).endsWith(QStringLiteral("\\n\\nDeseja continuar com o processo de atualização?")));
    // With "yes", both INSERTs around the failed one are kept and the file is deleted.
    EXPECT_EQ(e.nomes(), (QStringList{QStringLiteral("dois"), QStringLiteral("um")}));
    EXPECT_EQ(e.restantes(), QStringList{});
    EXPECT_TRUE(e.registro().contains(QStringLiteral("linha 3: INSERT INTO TB_NAO_EXISTE VALUES (1): ignorado")));
}

TEST(AplicaScripts, NoRollsBackKeepsTheFileAndRunsNoLaterFile)
{
    Estacao e;
    // -A exists so that the test shows a "no" stopping the chain before it.
    e.escreve(QString(), e.insere(QStringLiteral("um")) + QStringLiteral("INSERT INTO TB_NAO_EXISTE VALUES (1);\r\n"));
    e.escreve(QStringLiteral("-A"), e.insere(QStringLiteral("A")));
    QStringList mensagens;
    // Answering "no" ends the run with code 1. The first message is the error box; the second is
    // the summary.
    EXPECT_EQ(e.roda(&mensagens, QStringLiteral("no")), 1);
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens.at(1),
              QStringLiteral("warning: A atualização foi interrompida em C:\\Tavro\\ScriptAtualizaTavroPlay.sql, no comando da "
                             "linha 3. 0 comando(s) gravado(s) antes permanece(m); o restante deste arquivo foi desfeito. "
                             "O arquivo foi mantido e os seguintes não foram executados."));
    // "um" was written before the failure, but it is gone: the file's work is undone, and the
    // summary counts 0 statements kept.
    EXPECT_EQ(e.nomes(), QStringList{});
    EXPECT_EQ(e.restantes(), (QStringList{QStringLiteral("base"), QStringLiteral("-A")}));
    EXPECT_TRUE(e.registro().contains(QStringLiteral("linha 3: INSERT INTO TB_NAO_EXISTE VALUES (1): falhou")));
}

TEST(AplicaScripts, FailuresBeforeAnyWorkAreReportedWithoutThePassword)
{
    struct Case { const char* what; QString script; QString erro; };
    // The first case fails at the CONNECT itself, the second at a statement run with no database
    // connected yet; neither changes anything.
    const QList<Case> cases = {
        {"a failed CONNECT", QStringLiteral("CONNECT '/nao/existe/Base.gdb' USER 'SYSDBA' PASSWORD 'segredo123';\r\n"),
         QStringLiteral("confirm: Houve um erro no comando: CONNECT '/nao/existe/Base.gdb' USER 'SYSDBA' PASSWORD '***'")},
        {"a statement before any CONNECT", QStringLiteral("DELETE FROM TB_EMPRESA;\r\n"),
         QStringLiteral("confirm: Houve um erro no comando: DELETE FROM TB_EMPRESA\\n\\nDescrição do Erro: Nenhuma base de dados conectada.")},
    };
    for (const Case& c : cases) {
        Estacao e;
        e.escreve(QString(), c.script);
        QStringList mensagens;
        // Each run, answered "no", ends with code 1 and two messages, and the base file is kept.
        EXPECT_EQ(e.roda(&mensagens, QStringLiteral("no")), 1) << c.what;
        ASSERT_EQ(mensagens.size(), 2) << c.what;
        EXPECT_TRUE(mensagens.at(0).startsWith(c.erro)) << mensagens.at(0).toStdString();
        // The password must appear in neither the messages nor the log.
        EXPECT_FALSE(mensagens.join(QLatin1Char(' ')).contains(QStringLiteral("segredo123"))) << c.what;
        EXPECT_FALSE(e.registro().contains(QStringLiteral("segredo123"))) << c.what;
        EXPECT_EQ(e.restantes(), QStringList{QStringLiteral("base")}) << c.what;
    }
}

TEST(AplicaScripts, CreateDatabaseGoesThroughTheDriveMap)
{
    Estacao e;
    // Written in UTF-8 with its mark: read as such, never as code page 1252.
    const QString texto = QStringLiteral("SET NAMES WIN1252;\r\n"
                                         "CREATE DATABASE 'C:\\Tavro\\Nova.gdb' USER 'SYSDBA' PASSWORD 'lanternox' "
                                         "DEFAULT CHARACTER SET WIN1252;\r\n"
                                         "CREATE TABLE TB_NOVA (NOME VARCHAR(20));\r\n"
                                         "INSERT INTO TB_NOVA VALUES ('Conceição');\r\n");
    QFile f(e.arquivo(QString()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The three leading bytes are the UTF-8 byte order mark. "Conceição" read back intact shows
    // the file was decoded as UTF-8.
    f.write("\xEF\xBB\xBF" + texto.toUtf8());
    f.close();
    QStringList mensagens;
    EXPECT_EQ(e.roda(&mensagens), 0);
    EXPECT_EQ(mensagens, QStringList{});
    // C:\Tavro\Nova.gdb in the script must land in the station's drives/c/Tavro folder.
    const QString nova = e.tavro() + QStringLiteral("/Nova.gdb");
    ASSERT_TRUE(QFile::exists(nova));
    tavro::db::Database leitura(QStringLiteral("nova"));
    ASSERT_TRUE(leitura.open(nova, tavro::db::Credentials{}));
    EXPECT_EQ(leitura.scalar(QStringLiteral("SELECT NOME FROM TB_NOVA")).toString(), QStringLiteral("Conceição"));
}

TEST(AplicaScripts, AFileThatIsNoRegularFileStopsTheChain)
{
    Estacao e;
    // A directory takes the base file's name, so the name exists but cannot be read as a file.
    QDir().mkpath(e.arquivo(QString()));
    e.escreve(QStringLiteral("-A"), e.insere(QStringLiteral("A")));
    QStringList mensagens;
    // Code 1 with a single error message. -A after it is not run, so its row never appears.
    EXPECT_EQ(e.roda(&mensagens), 1);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.at(0).startsWith(
        QStringLiteral("error: Não foi possível ler o arquivo de atualização C:\\Tavro\\ScriptAtualizaTavroPlay.sql")));
    EXPECT_EQ(e.nomes(), QStringList{});
}

// With nothing to apply, "Não há atualizações disponíveis!" comes above the "Aguarde..." window,
// which stays on top, under the window managers stations run and on both screen sizes; answered
// with Enter, the program ends.
TEST(AplicaScripts, NothingToApplyIsToldAboveTheWaitWindow)
{
    // Each window manager, on both screen sizes stations use.
    struct Case { const char* gerenciador; VirtualDisplay::Gerenciador qual; QSize tela; };
    const QList<Case> cases = {
        {"openbox", VirtualDisplay::Gerenciador::Openbox, {1024, 768}},
        {"openbox", VirtualDisplay::Gerenciador::Openbox, {1280, 1024}},
        {"blackbox", VirtualDisplay::Gerenciador::Com, {1024, 768}},
        {"blackbox", VirtualDisplay::Gerenciador::Com, {1280, 1024}},
    };
    for (const Case& c : cases) {
        // Label for failure output, e.g. "openbox 1024".
        const std::string onde = std::string(c.gerenciador) + " " + std::to_string(c.tela.width());
        const VirtualDisplay tela(c.tela.width(), c.tela.height(), c.qual);
        ASSERT_TRUE(tela.comGerenciador()) << onde;
        Estacao e;
        // An empty answer leaves the box up for the test to answer itself.
        ProgramRun run(kPrograma, e.pasta(), {}, QString()); // the box shown, not answered
        run.setDisplay(tela.name());
        ASSERT_TRUE(run.start()) << onde;
        // Window id 0 and position -1 mean "not found yet"; value(0) of an empty list gives 0.
        quint64 caixa = 0, aguarde = 0;
        qsizetype posCaixa = -1, posAguarde = -1;
        // Until both windows are stacked and the box stands above, or long enough to say it does not.
        ProgramRun::waitFor(
            [&] {
                caixa = janelasDe(tela, run.pid(), true).value(0);
                aguarde = janelasDe(tela, run.pid(), false).value(0);
                // A higher index in this stacking order stands above, so the box must have the
                // larger index.
                const QList<quint64> pilha = tela.empilhadas();
                posCaixa = caixa ? pilha.indexOf(caixa) : -1;
                posAguarde = aguarde ? pilha.indexOf(aguarde) : -1;
                // The wait also stops when the program ends, so a crash fails below at once rather
                // than after 20 s.
                return (posCaixa >= 0 && posAguarde >= 0 && posCaixa > posAguarde) || !run.running();
            },
            20000);
        // waitFor's result is ignored; these checks tell which window was missing or in the wrong
        // place.
        ASSERT_NE(caixa, 0u) << onde << ": no box; " << run.output().toStdString();
        ASSERT_NE(aguarde, 0u) << onde << ": no \"Aguarde...\" window";
        EXPECT_GT(posCaixa, posAguarde) << onde << ": the box stands at " << posCaixa << " in the stacking order, "
                                        << "\"Aguarde...\" at " << posAguarde;
        EXPECT_EQ(run.messages(), QStringList{QStringLiteral("info: Não há atualizações disponíveis!")}) << onde;
        // Focus moves to the box and is synced before Return, so the key answers the box and not
        // "Aguarde...".
        ASSERT_TRUE(tela.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(caixa)})) << onde;
        ASSERT_TRUE(tela.xdotool({QStringLiteral("key"), QStringLiteral("Return")})) << onde;
        ASSERT_TRUE(run.waitForEnd(30000)) << onde << ": the box was not answered";
        EXPECT_EQ(run.exitCode(), 0) << onde;
    }
}
