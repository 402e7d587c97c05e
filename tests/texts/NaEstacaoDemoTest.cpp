// The live-text programs on the demo station, as the run command leaves it.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"
#include "platform/app/Messages.h"
#include "shared/MediaPaths.h"
#include "texts/PainelTextos/U_TEXTOSLOCUTOR.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <gtest/gtest.h>

TEST(TextosNaEstacaoDemo, ThePanelShowsItsFirstTextAndTheProgramsOpen)
{
    // A quick demo station with five songs; an empty string from CriaEstacaoDemo means it was
    // made.
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QStringLiteral("/demo-textos");
    o.rapida = true;
    o.musicas = 5;
    ASSERT_EQ(CriaEstacaoDemo(o), QString());

    // "\\LOCALHOST\C\Tavro\Txt" is the station's Txt; "\\LOCALHOST\C\Textos" drive C's texts.
    const tavro::fs::PathMap mapa(o.pasta);
    const MediaPaths rede = MediaPaths::remote(mapa, QStringLiteral("LOCALHOST"));
    const auto roteiro = rede.rundownFile(o.dia, QStringLiteral("00:30"));
    ASSERT_TRUE(roteiro);
    // Canonical paths, so the file reached through the share and the station's own Txt file must
    // be the same file.
    EXPECT_EQ(QFileInfo(roteiro->path).canonicalFilePath(),
              QFileInfo(o.pasta + QStringLiteral("/Txt/") + rundownFileName(o.dia, QStringLiteral("00:30"))).canonicalFilePath());
    const auto texto = rede.text(QStringLiteral("TEXTO07"));
    ASSERT_TRUE(texto);
    EXPECT_TRUE(QFileInfo(texto->path).isFile());
    // TEXTO19 must have no file on drive C.
    EXPECT_FALSE(QFileInfo::exists(MediaPaths::local(mapa).text(QStringLiteral("TEXTO19"))->path));

    {
        tavro::app::RecordedMessages msgs;
        tavro::app::ScopedMessages escopo(msgs);
        tavro::db::Database db(QStringLiteral("demo-painel"));
        ASSERT_TRUE(db.open(o.pasta + QStringLiteral("/Corveldb.gdb"), tavro::db::Credentials{}));
        // 00:10 on the demo day; the panel is expected on the 01:30 block, past the textless
        // 00:30.
        tavro::clock::ManualClock relogio(QDateTime(o.dia, QTime(0, 10)));
        TDM1 dm(db);
        // Connects the data module before the form reads from it.
        dm.DB_CorvelAfterConnect();
        TF_TextoVivo f(dm, relogio, mapa);
        f.show();
        EXPECT_EQ(f.EditBreak->text(), QStringLiteral("01:30"));
        EXPECT_TRUE(f.Textos->toPlainText().startsWith(QStringLiteral("Você ouve a Rádio Tavro FM"))) << f.Textos->toPlainText().toStdString();
        EXPECT_EQ(f.DBEditLocutor->text(), QStringLiteral("Rui Barros"));
        // 00:30 has no text: imported on the way, like 01:30.
        EXPECT_FALSE(QFile::exists(roteiro->path));
        EXPECT_FALSE(QFile::exists(rede.rundownFile(o.dia, QStringLiteral("01:30"))->path));
        EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(u'\n').toStdString();
    }

    // One display for all three programs, without a window manager.
    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    for (const char* programa : {"texts/PainelTextos/PainelTextos", "texts/Texto/Texto", "texts/Texto/TextoClassico"}) {
        SCOPED_TRACE(programa);
        tavro::test::ProgramRun run(QString::fromLatin1(programa), o.pasta);
        run.setDisplay(display.name());
        ASSERT_TRUE(run.start());
        // Ends on a window or on the process's end, within 60 s; the next check tells the two
        // apart.
        EXPECT_TRUE(tavro::test::ProgramRun::waitFor([&] { return display.showsWindowOf(run.pid()) || !run.running(); }, 60000));
        EXPECT_TRUE(run.running()) << run.output().toStdString();
        run.stop();
        // Each program must start without showing a message.
        EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
    }
}
