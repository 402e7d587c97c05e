/*
 * Tests the launch guard and the starting of catalogues and companion programs. The guard is
 * checked in process, with RecordedMessages capturing what would be shown. It is also checked by
 * running the probe programs as real children against a throwaway station folder.
 * CountingProcesses starts programs for real and kills them when it is destroyed, and waitFor
 * polls while events keep running. The Catalogos fixture points TAVRO_HOME at its station and sets
 * the probe's window-title and keep-running variables, which children inherit; TearDown clears
 * them.
 */
#include "shared/Lancamento.h"

#include "platform/app/Application.h"
#include "platform/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>

using tavro::app::RecordedMessages;

namespace {

// The two refusal texts differ only in the capital P and the final full stop. Which one a program
// shows is fixed per program.
const QString kMaiusculo = QStringLiteral("Este Programa somente pode ser executado através do Tavro Play (Comercial)");
const QString kMinusculo = QStringLiteral("Este programa somente pode ser executado através do Tavro Play (Comercial).");

// An absent file reads as empty. The polls for the start record and the Erros.log size comparisons
// rely on this, since an absent log counts as size 0.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first. An ASSERT in a void helper ends only this helper, not the
// calling test.
void write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every entry below `root` with its size, time and content hash.
QStringList snapshot(const QString& root)
{
    QStringList out;
    // Hidden and system entries are included and subfolders are walked, so a refused program
    // creating even a dot-file changes the list. The hash catches a rewrite that keeps the same
    // size and time.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        out << p + ' ' + QString::number(fi.size()) + ' ' + fi.lastModified().toString(Qt::ISODateWithMs) + ' '
                + QCryptographicHash::hash(contents(p), QCryptographicHash::Sha1).toHex();
    }
    // Sorting makes the comparison independent of the order in which the directory is iterated.
    out.sort();
    return out;
}

// Starts programs for real and counts them; ids kept to end them after the test.
struct CountingProcesses : tavro::app::SystemProcesses {
    // Only successful starts are recorded, in order, with pid and argument list at matching
    // indexes.
    QList<qint64> started;
    QList<QStringList> arguments;
    bool startDetached(const QString& program, const QStringList& args, qint64* pid) override
    {
        qint64 id = 0;
        const bool ok = SystemProcesses::startDetached(program, args, &id);
        if (ok) {
            started << id;
            arguments << args;
        }
        // The caller may pass a null pid pointer.
        if (pid)
            *pid = id;
        return ok;
    }
    // Kills every recorded pid when the object goes out of scope, so probes kept alive by
    // TAVRO_PROBE_FICA and the companion sleeps end with the test.
    ~CountingProcesses() override
    {
        for (qint64 id : started)
            ::kill(pid_t(id), SIGKILL);
    }
};

// Polls every 50 ms for up to ms, 60 s by default. QTest::qWait lets events run between polls. A
// final check after the limit catches a condition met during the last wait.
bool waitFor(const std::function<bool()>& cond, int ms = 60000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (cond())
            return true;
        QTest::qWait(50);
    }
    return cond();
}

} // namespace

// The word must be exactly "Pardo" and be the first argument after the program name; arguments
// after it are allowed. A different case, a surrounding blank, an empty argument or a later
// position all refuse, with the one message.
TEST(Guarda, WordComparedExactlyInProcess)
{
    struct Case {
        QStringList args;
        bool goesOn;
    } cases[] = {
        {{"prog"}, false},          {{"prog", "Pardo"}, true},  {{"prog", "Pardo", "x"}, true},
        {{"prog", "PARDO"}, false}, {{"prog", "pardo"}, false}, {{"prog", " Pardo"}, false},
        {{"prog", "Pardo "}, false}, {{"prog", "x", "Pardo"}, false}, {{"prog", ""}, false},
    };
    for (const auto& c : cases) {
        RecordedMessages m;
        EXPECT_EQ(VerificaPalavraLancamento(c.args, VarianteRecusa::ProgramaMinusculo, m), c.goesOn)
            << c.args.join(' ').toStdString();
        EXPECT_EQ(m.texts(), c.goesOn ? QStringList() : QStringList{kMinusculo});
    }
    // In the overload taking a program name, that name decides which message a refusal shows. A
    // nullptr entry marks programs that go on even with a wrong word and show nothing.
    struct Programa {
        const char* nome;
        const QString* mensagem;
    } programas[] = {{"Musicas", &kMaiusculo}, {"EditorBlocos", &kMaiusculo}, {"Irradiacao", &kMaiusculo},
                     {"Locutores", &kMaiusculo}, {"RelatorioDireitos", &kMinusculo},
                     {"CalendarioDatas", &kMinusculo}, {"Breaks", &kMinusculo}, {"MontadorBreaks", &kMinusculo},
                     {"ImportaEmissora", &kMinusculo}, {"CatalogoVinhetas", nullptr},
                     {"TavroPlayLocucao", nullptr}};
    for (const auto& p : programas) {
        RecordedMessages m;
        EXPECT_EQ(VerificaPalavraLancamento(p.nome, {"x"}, m), p.mensagem == nullptr) << p.nome;
        EXPECT_EQ(m.texts(), p.mensagem ? QStringList{*p.mensagem} : QStringList()) << p.nome;
    }
}

// Each probe runs as a child with TAVRO_AUTO_ANSWER and TAVRO_MESSAGE_LOG, so a message is
// answered and written to a log outside the station instead of waiting for a click. A refusal must
// exit 0 with its single message and leave the station untouched.
TEST(Guarda, RunAsAUserRunsIt)
{
    QTemporaryDir station, outside;
    // These station files give the snapshot real content that a refused program must not rewrite.
    write(station.filePath("Base.ini"), "localhost:/dados/Corveldb.gdb\r\n");
    write(station.filePath("Txt/0503.txt"), "0800 BREAK\r\n");

    struct Case {
        const char* probe;
        QStringList args;
        const QString* refusal; // nullptr: the program starts
    } cases[] = {
        {PROBE_BREAKS, {}, &kMinusculo},
        {PROBE_BREAKS, {"PARDO"}, &kMinusculo},
        {PROBE_BREAKS, {"x", "Pardo"}, &kMinusculo},
        {PROBE_MUSICAS, {}, &kMaiusculo},
        {PROBE_MUSICAS, {"pardo"}, &kMaiusculo},
        {PROBE_BREAKS, {"Pardo", "extra"}, nullptr},
        {PROBE_MUSICAS, {"Pardo"}, nullptr},
    };
    for (const auto& c : cases) {
        // The program name is the part after the last '_' of the probe's file name; for example,
        // "x_Musicas" gives "Musicas".
        const QString name = QFileInfo(c.probe).fileName().section('_', -1);
        // A fresh log name for each case keeps one case from reading an earlier case's messages.
        const QString log = outside.filePath("mensagens-" + QUuid::createUuid().toString(QUuid::Id128) + ".log");
        const QStringList before = snapshot(station.path());

        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVRO_HOME", station.path());
        env.insert("TAVRO_AUTO_ANSWER", "yes");
        env.insert("TAVRO_MESSAGE_LOG", log);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Removed so the probe neither claims a window nor keeps running because of variables the
        // test process inherited.
        env.remove("TAVRO_PROBE_JANELA");
        env.remove("TAVRO_PROBE_FICA");
        p.setProcessEnvironment(env);
        p.start(c.probe, c.args);
        ASSERT_TRUE(p.waitForFinished(20000)) << name.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);

        const QString what = name + " " + c.args.join(' ');
        if (c.refusal) {
            // The refusal, shown before anything else, and nothing in the station touched.
            EXPECT_EQ(QString::fromUtf8(contents(log)), "info: " + *c.refusal + "\n") << what.toStdString();
            EXPECT_EQ(snapshot(station.path()), before) << what.toStdString();
        } else {
            // A program that starts shows nothing, so the message log is never created.
            EXPECT_FALSE(QFile::exists(log)) << what.toStdString();
            // The probe writes each argument on its own line, followed by a final newline.
            EXPECT_EQ(QString::fromUtf8(contents(station.filePath("Txt/" + name + "-iniciado.txt"))),
                      c.args.join('\n') + "\n")
                << what.toStdString();
        }
    }
}

// Two SingleInstance objects in one process share a title. The first check claims it, and the
// second is refused with a message naming the title. The UUID keeps the title apart from other
// runs.
TEST(Guarda, SecondCopyOfThePlayerIsRefused)
{
    const QString titulo = QString::fromUtf16(u"Tavro Play (Locução) ") + QUuid::createUuid().toString();
    tavro::app::SingleInstance primeira(titulo), segunda(titulo);
    RecordedMessages m;
    EXPECT_TRUE(VerificaInstanciaUnica(primeira, titulo, m));
    EXPECT_FALSE(VerificaInstanciaUnica(segunda, titulo, m));
    EXPECT_EQ(m.texts(), QStringList{QString::fromUtf16(u"O Sistema \"") + titulo
                                     + QString::fromUtf16(u"\" já está em execução!")});
}

class Catalogos : public ::testing::Test {
protected:
    QTemporaryDir station;
    // A unique window title, so SingleInstance::isRunning finds only the probe started here. The
    // real no-permission message is kept.
    Catalogo musicas{"Musicas", "TfrmMusicas " + QUuid::createUuid().toString(),
                     CatalogoMusicas().mensagemSemPermissao};
    void SetUp() override
    {
        qputenv("TAVRO_HOME", station.path().toUtf8());
        qputenv("TAVRO_PROBE_JANELA", musicas.janela.toUtf8());
        qputenv("TAVRO_PROBE_FICA", "1");
    }
    void TearDown() override
    {
        qunsetenv("TAVRO_HOME");
        qunsetenv("TAVRO_PROBE_JANELA");
        qunsetenv("TAVRO_PROBE_FICA");
    }
    // Copies the Musicas probe into the station under the name AbreCatalogo looks for. Without it
    // the catalogue counts as absent.
    void installCatalogue() { ASSERT_TRUE(QFile::copy(PROBE_MUSICAS, station.filePath("Musicas"))); }
    QString started() const { return QString::fromUtf8(contents(station.filePath("Txt/Musicas-iniciado.txt"))); }
};

// Permission is checked only when the catalogue is not running. Once its window is claimed, a call
// brings it forward whatever the permission.
TEST_F(Catalogos, PermissionNoProcessThenStartThenRaise)
{
    installCatalogue();
    CountingProcesses procs;

    // Not running, permission "N": the message, no process.
    RecordedMessages m1;
    EXPECT_EQ(AbreCatalogo(musicas, "N", station.path(), m1, procs), ResultadoCatalogo::SemPermissao);
    EXPECT_EQ(m1.texts(), QStringList{QString::fromUtf16(u"Não há permissão para adicionar novas músicas!")});
    EXPECT_TRUE(procs.started.isEmpty());

    // Permission "S": one process, the launch word its only argument.
    RecordedMessages m2;
    EXPECT_EQ(AbreCatalogo(musicas, "S", station.path(), m2, procs), ResultadoCatalogo::Iniciado);
    EXPECT_TRUE(m2.shown.isEmpty());
    ASSERT_EQ(procs.started.size(), 1);
    EXPECT_EQ(procs.arguments.at(0), QStringList{"Pardo"});
    // The first poll waits for the probe to record its arguments, the second for its window claim.
    // The raise below needs that claim to be visible.
    ASSERT_TRUE(waitFor([&] { return started() == "Pardo\n"; })) << started().toStdString();
    ASSERT_TRUE(waitFor([&] { return tavro::app::SingleInstance::isRunning(musicas.janela); }));

    // Running: brought to the front, even with permission "N"; no second copy, no message.
    RecordedMessages m3;
    EXPECT_EQ(AbreCatalogo(musicas, "N", station.path(), m3, procs), ResultadoCatalogo::TrazidoAFrente);
    EXPECT_TRUE(m3.shown.isEmpty());
    EXPECT_EQ(procs.started.size(), 1);
    // The raise reaches the running probe, which appends "trazido" to its record.
    EXPECT_TRUE(waitFor([&] { return started() == "Pardo\ntrazido\n"; })) << started().toStdString();
}

// The program file is not installed, so the result is ProgramaAusente with no message.
TEST_F(Catalogos, MissingProgramAndTheJingleMessage)
{
    CountingProcesses procs;
    RecordedMessages m;
    EXPECT_EQ(AbreCatalogo(musicas, "S", station.path(), m, procs), ResultadoCatalogo::ProgramaAusente);
    EXPECT_TRUE(m.shown.isEmpty());

    Catalogo vinhetas = CatalogoVinhetas();
    // A unique title, so a window running elsewhere cannot turn this into a raise. The vinhetas
    // program is also absent, yet the result is SemPermissao, so permission is checked before
    // presence.
    vinhetas.janela += QUuid::createUuid().toString();
    EXPECT_EQ(AbreCatalogo(vinhetas, "", station.path(), m, procs), ResultadoCatalogo::SemPermissao);
    EXPECT_EQ(m.texts(), QStringList{QString::fromUtf16(u"Não há permissão para adicionar novas vinhetas!")});
    EXPECT_TRUE(procs.started.isEmpty());
    EXPECT_EQ(CatalogoMusicas().programa, "Musicas");
    EXPECT_EQ(CatalogoVinhetas().programa, "CatalogoVinhetas");
}

TEST_F(Catalogos, CompanionServidor)
{
    CountingProcesses procs;
    // Not configured (an empty section too): nothing started, nothing logged at each start.
    EXPECT_EQ(IniciaServidor(station.path(), procs), ResultadoCompanheiro::NaoConfigurado);
    write(station.filePath("Tavro.ini"), "[Companheiros]\r\nServidor=\r\n");
    EXPECT_EQ(IniciaServidor(station.path(), procs), ResultadoCompanheiro::NaoConfigurado);
    EXPECT_TRUE(procs.started.isEmpty());
    EXPECT_FALSE(QFile::exists(station.filePath("Erros.log")));

    // The value is a command line: its first word is the program and the rest are arguments, hence
    // the argument list {"30"}.
    write(station.filePath("Tavro.ini"), "[Companheiros]\r\nServidor=/bin/sleep 30\r\n");
    EXPECT_EQ(IniciaServidor(station.path(), procs), ResultadoCompanheiro::Iniciado);
    ASSERT_EQ(procs.started.size(), 1);
    EXPECT_EQ(procs.arguments.at(0), QStringList{"30"});
    // Still running: no second companion.
    EXPECT_EQ(IniciaServidor(station.path(), procs), ResultadoCompanheiro::JaEmExecucao);
    EXPECT_EQ(procs.started.size(), 1);
    // Ended: started again.
    ::kill(pid_t(procs.started.at(0)), SIGKILL);
    ASSERT_TRUE(waitFor([&] { return !tavro::app::processAlive(procs.started.at(0), "/bin/sleep"); }));
    EXPECT_EQ(IniciaServidor(station.path(), procs), ResultadoCompanheiro::Iniciado);
    EXPECT_EQ(procs.started.size(), 2);

    write(station.filePath("Tavro.ini"), "[Companheiros]\r\nServidor=nao-existe/servidor\r\n");
    // An absent log reads as size 0, so the comparison works whether or not the log already
    // exists.
    const qsizetype antes = contents(station.filePath("Erros.log")).size();
    EXPECT_EQ(IniciaServidor(station.path(), procs), ResultadoCompanheiro::FalhaAoIniciar);
    EXPECT_GT(contents(station.filePath("Erros.log")).size(), antes);
}

// /bin/true ends as Concluido. /bin/sleep 3 with PreparaDiaTempoLimite=1 ends as TempoEsgotado,
// and the time-out is written to Erros.log.
TEST_F(Catalogos, CompanionPreparaDiaWaitedWithinItsLimit)
{
    EXPECT_EQ(ExecutaPreparaDia(station.path()), ResultadoCompanheiro::NaoConfigurado);
    EXPECT_FALSE(QFile::exists(station.filePath("Erros.log")));

    write(station.filePath("Tavro.ini"), "[Companheiros]\r\nPreparaDia=/bin/true\r\n");
    EXPECT_EQ(ExecutaPreparaDia(station.path()), ResultadoCompanheiro::Concluido);

    write(station.filePath("Tavro.ini"), "[Companheiros]\r\nPreparaDia=/bin/sleep 3\r\nPreparaDiaTempoLimite=1\r\n");
    // A 20 ms timer counts its ticks during the call. More than 10 ticks shows events kept running
    // while the call waited.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    EXPECT_EQ(ExecutaPreparaDia(station.path()), ResultadoCompanheiro::TempoEsgotado);
    EXPECT_GT(ticks, 10); // the windows kept turning while it waited
    EXPECT_TRUE(contents(station.filePath("Erros.log")).contains("tempo limite"));
}

int main(int argc, char** argv)
{
    // The Application must exist before the tests, which use SingleInstance, QProcess and the
    // event loop through QTest::qWait.
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, QStringLiteral("Teste Lancamento"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
