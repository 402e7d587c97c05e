// The two windows: captions, sizes, border, and the work run once they are shown, on the
// clock they are given, after which they close by themselves.
#include "TestDatabase.h"
#include "batch/Breaks/UBreaks.h"
#include "batch/Breaks/UDMBreaks.h"
#include "batch/MontadorBreaks/UMontadorBreaks.h"
#include "platform/app/Messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Each test gets its own folder with a Txt subfolder, a fresh database, a TDMBreaks built on both,
// and one TB_BREAK row at 18:00 on `hoje`. The tests then check whether that row survives.
class BreakWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `serial` is shared by every fixture in the process, so the first test writes under
        // "janelas-1", the next under "janelas-2", and no test reads another's files.
        pasta = tavro::test::scratchDir() + QStringLiteral("/janelas-") + QString::number(++serial);
        QDir().mkpath(pasta + QStringLiteral("/Txt"));
        tavro::test::openFreshDatabase(db);
        dm = std::make_unique<TDMBreaks>(db, pasta);
        dm->DB_CorvelAfterConnect();
        // The seed row is dated `hoje` at midnight. The cut-off of the import decides whether it
        // stays, as the expected rows show.
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO, BREAK_DATA) VALUES ('18:00', '00:02:00', :d)"),
                {{QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))}});
    }
    // An ASSERT inside this helper only leaves the helper, not the test, so a failed open still
    // lets the caller go on.
    void escreve(const QString& nome, const QByteArray& bytes)
    {
        QFile f(pasta + QStringLiteral("/Txt/") + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList blocos()
    {
        QStringList out;
        // Ordered by BREAK_BREAK, so the comparisons do not depend on the order in which rows were
        // inserted.
        QSqlQuery q = db.exec(QStringLiteral("SELECT BREAK_BREAK FROM TB_BREAK ORDER BY BREAK_BREAK"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The windows do their work and hide themselves from the event loop after `show`. Events are
    // pumped in 20 ms slices for up to 10 s, and a window still visible after that counts as a
    // failure instead of a hang.
    static bool fechaSozinha(QWidget& w)
    {
        QElapsedTimer t;
        t.start();
        while (w.isVisible() && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !w.isVisible();
    }

    static inline int serial = 0;
    // A fixed day used by the seed row and every injected clock, so results never depend on the
    // real date.
    const QDate hoje{2026, 12, 14};
    QString pasta;
    tavro::db::Database db{QStringLiteral("janelas")};
    std::unique_ptr<TDMBreaks> dm;
    tavro::app::RecordedMessages mensagens;
};

TEST_F(BreakWindows, BreaksImportsOnShowOnItsClockAndCloses)
{
    tavro::app::ScopedMessages instaladas(mensagens);
    escreve(QStringLiteral("DataRoteiro.txt"), "14/12/2026\r\n");
    escreve(QStringLiteral("1412.txt"), "08:00       01:00\r\n17:00       02:00\r\n19:00       03:00\r\n");
    TFBreaks FBreaks(*dm, pasta);
    // The clock must be set before `show`, because the import runs once the window is shown.
    FBreaks.setAgora([this] { return QDateTime(hoje, QTime(16, 5)); });
    EXPECT_EQ(FBreaks.windowTitle(), QStringLiteral("Enviando Roteiro Comercial"));
    EXPECT_EQ(FBreaks.size(), QSize(288, 67));
    EXPECT_TRUE(FBreaks.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(FBreaks.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_NE(FBreaks.findChild<QProgressBar*>(QStringLiteral("Animate1")), nullptr);
    FBreaks.show();
    ASSERT_TRUE(fechaSozinha(FBreaks));
    // Cut-off 17:05: the 18:00 row goes, 19:00 comes in, 08:00 and 17:00 of the file are skipped.
    EXPECT_EQ(blocos(), QStringList{QStringLiteral("19:00")});
    // `resultado` reports the outcome and how many rows went in: only the 19:00 row.
    EXPECT_EQ(FBreaks.resultado().desfecho, DesfechoBreaks::Importado);
    EXPECT_EQ(FBreaks.resultado().inseridos, 1);
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

TEST_F(BreakWindows, MontadorBreaksTakesTodayFromItsClockAndCloses)
{
    tavro::app::ScopedMessages instaladas(mensagens);
    escreve(QStringLiteral("1412.txt"), "08:00       01:00\r\n");
    escreve(QStringLiteral("1512.txt"), "09:00       01:00\r\n");
    TForm1 Form1(*dm, pasta);
    // At 23:50 on 14 December the window takes "1412.txt", the file named by day and month.
    // "1512.txt" belongs to the next day and must stay.
    Form1.setAgora([this] { return QDateTime(hoje, QTime(23, 50)); });
    EXPECT_EQ(Form1.windowTitle(), QStringLiteral("Finalizando processo..."));
    EXPECT_EQ(Form1.size(), QSize(248, 36));
    EXPECT_FALSE(Form1.windowFlags() & Qt::WindowCloseButtonHint);
    Form1.show();
    ASSERT_TRUE(fechaSozinha(Form1));
    EXPECT_EQ(blocos(), QStringList{QStringLiteral("08:00")});
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Txt/1412.txt")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Txt/1512.txt")));
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

TEST_F(BreakWindows, ARefusedImportIsShownAsAnErrorBeforeTheWindowCloses)
{
    tavro::app::ScopedMessages instaladas(mensagens);
    // "8h00" is not a time, so the import is refused. One error message appears, the 18:00 row
    // stays and the file is kept.
    escreve(QStringLiteral("1412.txt"), "8h00        01:00\r\n");
    TForm1 Form1(*dm, pasta);
    Form1.setAgora([this] { return QDateTime(hoje, QTime(10, 0)); });
    Form1.show();
    ASSERT_TRUE(fechaSozinha(Form1));
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown.at(0).kind, tavro::app::MessageKind::Error);
    EXPECT_EQ(blocos(), QStringList{QStringLiteral("18:00")});
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Txt/1412.txt")));
}

} // namespace
