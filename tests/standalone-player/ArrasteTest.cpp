// The play-list editor on a real X display, driven by the X server's own pointer and keyboard
// (xdotool): rows chosen with a click and Ctrl+click, then pressed and carried a few pixels at a
// time, as a hand does, onto another row; the list saved and read back from its file.
#include "Fixtures.h"

#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"
#include "standalone-player/ListaM3u.h"
#include "standalone-player/UPlaylistEditor.h"

#include <QListWidget>
#include "ProgramRun.h"
#include <QStyleHints>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::avulso;

namespace {

QStringList cinco() { return {"/m/e0.mp3", "/m/e1.mp3", "/m/e2.mp3", "/m/e3.mp3", "/m/e4.mp3"}; }

class Arraste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(dir.isValid());
        e = std::make_unique<TPlaylistEditor>(cinco(), dir.filePath(QStringLiteral("lista.m3u")), mapa, relogio,
                                              [](int n) { return n - 1; });
        e->move(40, 40);
        e->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    }
    // The centre of a play-list row on the screen, `dy` pixels lower.
    QPoint centro(int linha, int dy = 0) const
    {
        const QListWidget* l = e->PlayListBox;
        return l->viewport()->mapToGlobal(l->visualItemRect(l->item(linha)).center() + QPoint(0, dy));
    }
    // Runs xdotool with `args` while this process goes on handling the events it makes.
    void xdotool(const QStringList& args)
    {
        QByteArray erro;
        ASSERT_TRUE(tavro::test::xdotoolServingEvents(args, 60000, &erro)) << erro.toStdString();
    }
    static QStringList ate(const QPoint& p) { return {"mousemove", QString::number(p.x()), QString::number(p.y())}; }
    // A plain click on `linha`, then a Ctrl+click on each of `outras`.
    void seleciona(int linha, const QList<int>& outras)
    {
        QStringList a = ate(centro(linha)) + QStringList{"click", "1"};
        for (int o : outras)
            a += ate(centro(o)) + QStringList{"keydown", "ctrl", "click", "1", "keyup", "ctrl"};
        xdotool(a);
    }
    // A hand's pause between a click and the next press on the same row, longer than a double
    // click (which would remove the selected rows).
    static QStringList pausaSemDuploClique()
    {
        return {"sleep", QString::number(QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0 + 0.3)};
    }
    QList<int> selecionadas() const
    {
        QList<int> s;
        for (int r = 0; r < e->PlayListBox->count(); ++r)
            if (e->PlayListBox->item(r)->isSelected())
                s << r;
        return s;
    }
    QStringList nomes(const QStringList& entradas) const
    {
        QStringList n;
        for (const QString& x : entradas)
            n << QFileInfo(x).completeBaseName();
        return n;
    }

    QTemporaryDir dir;
    fs::PathMap mapa{dir.path()};
    clock::ManualClock relogio;
    std::unique_ptr<TPlaylistEditor> e;
};

struct CasoArraste {
    QList<int> selecao;  // clicked first, then Ctrl+clicked
    int pressionada;     // the row the drag starts from
    int destino;         // the row it is let go over
    QStringList ordem;   // the list afterwards
};

TEST_F(Arraste, RowsChosenWithCtrlAreCarriedTogetherToTheRowLetGoOn)
{
    const CasoArraste casos[] = {
        {{0, 2}, 2, 4, {"e1", "e3", "e0", "e2", "e4"}},
        {{0, 2}, 0, 4, {"e1", "e3", "e0", "e2", "e4"}},
        {{1, 3}, 3, 0, {"e1", "e3", "e0", "e2", "e4"}},
        // A press on a row outside the selection carries that row alone.
        {{0, 2}, 1, 4, {"e0", "e2", "e3", "e1", "e4"}},
    };
    for (const CasoArraste& c : casos) {
        SCOPED_TRACE(::testing::Message() << "press on e" << c.pressionada << " onto row " << c.destino);
        e->ListaEditor = cinco();
        e->FormShow();
        seleciona(c.selecao.first(), c.selecao.mid(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return selecionadas() == c.selecao; }, 60000)) << selecionadas().size();
        // Pressed, then moved by a few pixels at a time: the first steps stay under the drag
        // distance, as a hand's do.
        const QPoint de = centro(c.pressionada);
        QStringList a = ate(de) + pausaSemDuploClique() + QStringList{"mousedown", "1"};
        for (const QPoint& passo : {QPoint(1, 1), QPoint(2, 2), QPoint(3, 4), QPoint(4, 6), QPoint(6, 9)})
            a += ate(de + QPoint(passo.x(), c.destino > c.pressionada ? passo.y() : -passo.y())) + QStringList{"sleep", "0.05"};
        a += ate(centro(c.destino, c.destino > c.pressionada ? -3 : 3)) + QStringList{"sleep", "0.05"};
        a += ate(centro(c.destino)) + QStringList{"sleep", "0.05", "mouseup", "1"};
        xdotool(a);
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->ListaAlterada && nomes(e->ListaEditor) == c.ordem; }, 60000))
            << nomes(e->ListaEditor).join(' ').toStdString();
        // What the play list shows, and what its file holds once saved.
        for (int r = 0; r < e->PlayListBox->count(); ++r)
            EXPECT_EQ(QFileInfo(e->PlayListBox->item(r)->text()).completeBaseName(), c.ordem.at(r));
        e->SavePlaylist1Click();
        QStringList lida;
        QFile f(e->NomeLista);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.trimmed().isEmpty())
                lida << QString::fromLatin1(l.trimmed());
        EXPECT_EQ(nomes(lida), c.ordem);
        EXPECT_FALSE(e->ListaAlterada);
    }
}

TEST_F(Arraste, AClickWithoutDragOnOneOfSeveralSelectedRowsLeavesItAlone)
{
    seleciona(1, {3, 4});
    ASSERT_TRUE(QTest::qWaitFor([&] { return selecionadas() == QList<int>{1, 3, 4}; }, 60000));
    // Pressed and let go with the hand trembling a little, under the drag distance.
    const QPoint p = centro(3);
    xdotool(ate(p) + pausaSemDuploClique() + QStringList{"mousedown", "1", "sleep", "0.05"} + ate(p + QPoint(2, 1))
            + QStringList{"sleep", "0.05", "mouseup", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return selecionadas() == QList<int>{3}; }, 60000))
        << "selected: " << selecionadas().size();
    EXPECT_EQ(nomes(e->ListaEditor), nomes(cinco())) << "nothing moved";
    EXPECT_FALSE(e->ListaAlterada);
}

} // namespace
