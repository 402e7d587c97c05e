// EditorBlocos run as the launcher runs it, on a station folder of its own.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;

namespace {

// The editor executable's path comes from the build.
const QString kEditor = QStringLiteral(PROGRAMA_EDITOR);

// SHA-1 of the file's bytes, or an empty array when it cannot be opened, so two reads of a missing
// file also compare equal.
QByteArray resumo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

TEST(EditorBlocosProgram, WithoutTheLaunchWordOnlyTheRefusal)
{
    const tavro::test::Station s = tavro::test::makeStation(QStringLiteral("editor-recusa"));
    // A rundown file is set up so the test can check that a refused start does not import it.
    QDir(s.folder).mkpath(QStringLiteral("Txt"));
    QFile txt(s.folder + QStringLiteral("/Txt/15121430.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("14:30\r\n");
    txt.close();
    const QByteArray antes = resumo(s.database);
    // Both no arguments and the lowercase "pardo" are refused; the accepted word below is "Pardo".
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("pardo")}}) {
        ProgramRun run(kEditor, s.folder, args);
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.waitForEnd(30000));
        // A refusal exits with code 0 and gives exactly one info message.
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(run.messages(),
                  QStringList{QStringLiteral("info: Este Programa somente pode ser executado através do Tavro Play (Comercial)")});
    }
    // The database file's bytes are unchanged after both runs.
    EXPECT_EQ(resumo(s.database), antes);
    EXPECT_TRUE(QFile::exists(s.folder + QStringLiteral("/Txt/15121430.txt")));
}

TEST(EditorBlocosProgram, AMissingDatabaseGivesTheMessageAndTheWindowStays)
{
    const tavro::test::Station s = tavro::test::makeStation(QStringLiteral("editor-sembase"));
    QFile ini(s.folder + QStringLiteral("/Base.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write((s.folder + QStringLiteral("/naoexiste.gdb\r\n")).toLocal8Bit());
    ini.close();
    ProgramRun run(kEditor, s.folder, {QStringLiteral("Pardo")});
    ASSERT_TRUE(run.start());
    // Waits for the first message; the error must be the only one.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return !run.messages().isEmpty(); }, 30000));
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("error: Não foi possível conectar com a base de dados.")});
    // The window is up and the program keeps running.
    EXPECT_FALSE(ProgramRun::waitFor([&] { return !run.running(); }, 1500));
    run.stop();
    // The failed connection did not create the missing database file.
    EXPECT_FALSE(QFile::exists(s.folder + QStringLiteral("/naoexiste.gdb")));
}

} // namespace
