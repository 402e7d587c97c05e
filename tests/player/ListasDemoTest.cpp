// The player's lists on the demo station, in the window on a real (virtual) X display: the rows
// the lists paint in their own way (a song without file, a live text, a spot with its read-out
// complement, a daily spot not renewed today, a file from outside the catalogues and the stop
// row in the music list), the textures, the second genre and the apostrophe performer found by
// the song search; and one real drag, made with the X server's pointer, from the song list to
// the music list.
#include "EstacaoDemo.h"
#include "ProgramRun.h"
#include "demo/CriaEstacao.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/DBGridCorvel.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tavro::test::ProgramRun;

class ListasDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        pasta = EstacaoDemoDeTeste(QStringLiteral("listas-demo"));
        qputenv("TAVRO_HOME", pasta.toLocal8Bit());
        dm = std::make_unique<TDM1>(db, pasta);
        dm->setNow([this] { return relogio.now(); });
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        // The announcer at the desk, free to put songs in the music list, who closed it with a
        // stop row.
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_MUSICAS = 'S'"));
        db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_NOME, ARE_ORDEM) VALUES (GEN_ID(GEN_AREA, 1), "
                               "'= = = = = = = = PAUSA = = = = = = = =', (SELECT MAX(ARE_ORDEM) + 1 FROM TB_AREA))"));
        dm->Q_Area.close();
        dm->Q_Area.open();
        dm->TB_Configuracao.refresh();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, pasta, relogio, &saida);
        frm = std::make_unique<TfrmPrincipal>(*nucleo);
        frm->resize(1024, 768);
        frm->move(0, 0);
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        QTest::qWait(100);
    }
    void TearDown() override
    {
        frm.reset();
        nucleo.reset();
        dm.reset();
        qunsetenv("TAVRO_HOME");
    }
    // The row of the grid `g` over `ds` whose column `campo` holds `valor` (-1: none), every
    // row read first.
    static int linhaDe(TDBGridCorvel* g, const Dataset& ds, const char* campo, const QString& valor)
    {
        while (g->model()->canFetchMore({}))
            g->model()->fetchMore({});
        const int c = ds.fieldIndex(QLatin1String(campo));
        for (int r = 0; r < ds.fetchedCount(); ++r)
            if (ds.valueAt(r, c).toString().trimmed() == valor)
                return r;
        return -1;
    }
    // The grid as it is on the display now.
    static QImage tela(TDBGridCorvel* g, int linha)
    {
        g->scrollTo(g->model()->index(linha, 0));
        g->viewport()->update();
        QTest::qWait(50);
        return g->viewport()->grab().toImage();
    }
    static QColor corDoIcone(TDBGridCorvel* g, int linha)
    {
        const QImage img = tela(g, linha);
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        return img.pixelColor(r.left() + r.height() / 2, r.center().y());
    }
    static QColor corDoFundo(TDBGridCorvel* g, int linha)
    {
        const QImage img = tela(g, linha);
        const QRect r = g->visualRect(g->model()->index(linha, 2));
        return img.pixelColor(r.right() - 3, r.bottom() - 3);
    }
    // Whether the cell's text is drawn in red: some of its strokes are (smoothed at their edges).
    // A red the grid darkened to read on its background is still red: a strong red, little else.
    static bool textoVermelho(TDBGridCorvel* g, int linha, int coluna)
    {
        const QImage img = tela(g, linha);
        const QRect r = g->visualRect(g->model()->index(linha, coluna));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 160 && c.green() < 40 && c.blue() < 40)
                    return true;
            }
        return false;
    }
    // The middle of the station's own icon: what its square shows in the grid.
    QColor icone(const char* nome) const
    {
        return QImage(pasta + QStringLiteral("/Icones/") + QLatin1String(nome) + QStringLiteral(".bmp")).pixelColor(8, 8);
    }
    void escolheBloco(const QString& bloco)
    {
        ASSERT_TRUE(dm->Q_Break2.locate(QStringLiteral("BREAK_BREAK"), bloco));
        nucleo->Blocos.LBBreakClick();
        QTest::qWait(50);
    }

    QString pasta;
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    tavro::clock::ManualClock relogio{QDateTime(QDate::currentDate(), QTime(3, 0))};
    tavro::audio::OfflineOutput saida{48000, 256};
    tavro::db::Database db{QStringLiteral("listas-demo")};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    std::unique_ptr<TfrmPrincipal> frm;
};

TEST_F(ListasDemo, TheDemoRowsPaintTheirWayAndARealDragReachesTheMusicList)
{
    // Songs: the one without file, one with; the textures drawn by the builder are on.
    TDBGridCorvel* musicas = frm->DBGridMusicas;
    const int perdida = linhaDe(musicas, dm->Q_Musicas, "MUS_DISPOSITIVO", QStringLiteral("00900"));
    const int primeira = linhaDe(musicas, dm->Q_Musicas, "MUS_DISPOSITIVO", QStringLiteral("00001"));
    ASSERT_GE(perdida, 0);
    ASSERT_GE(primeira, 0);
    EXPECT_EQ(corDoIcone(musicas, perdida), icone("GridSemAudioMusica"));
    EXPECT_EQ(corDoIcone(musicas, primeira), icone("GridMusica"));
    EXPECT_TRUE(frm->DBGridArea->TemFundo());
    EXPECT_TRUE(musicas->TemFundo());

    // The music list ends with the external file (its file there) and the stop row in red.
    TDBGridCorvel* area = frm->DBGridArea;
    const int externo = linhaDe(area, dm->Q_Area, "ARE_TIPO", QStringLiteral("E"));
    const int pausa = linhaDe(area, dm->Q_Area, "ARE_NOME", QStringLiteral("= = = = = = = = PAUSA = = = = = = = ="));
    ASSERT_GE(externo, 0);
    ASSERT_GE(pausa, 0);
    EXPECT_EQ(corDoIcone(area, externo), icone("GridMusicaImportada"));
    EXPECT_TRUE(textoVermelho(area, pausa, 1));
    EXPECT_FALSE(textoVermelho(area, externo, 1));

    // The 03:30 block: a daily spot whose file is from yesterday on red, the spot with its
    // complement; the 01:30 block: its live text.
    escolheBloco(QStringLiteral("03:30"));
    TDBGridCorvel* bloco = frm->DBGridComercial;
    const int diario = linhaDe(bloco, dm->Q_Comercial, "COM_DISPOSITIVO", QStringLiteral("ESCOLA01"));
    const int rabicho = linhaDe(bloco, dm->Q_Comercial, "COM_TIPO", QStringLiteral("R"));
    const int comum = linhaDe(bloco, dm->Q_Comercial, "COM_DISPOSITIVO", QStringLiteral("AUTO01"));
    ASSERT_GE(diario, 0);
    ASSERT_GE(rabicho, 0);
    ASSERT_GE(comum, 0);
    EXPECT_EQ(corDoFundo(bloco, diario), QColor(255, 0, 0));
    EXPECT_NE(corDoFundo(bloco, comum), QColor(255, 0, 0)) << "renewed today";
    EXPECT_EQ(corDoIcone(bloco, rabicho), icone("GridRabicho"));
    escolheBloco(QStringLiteral("01:30"));
    const int texto = linhaDe(bloco, dm->Q_Comercial, "COM_TIPO", QStringLiteral("T"));
    ASSERT_GE(texto, 0);
    EXPECT_EQ(corDoIcone(bloco, texto), icone("GridTexto"));

    // The apostrophe performer, found by name and by the second genre.
    frm->MEBuscarMusicas1->setFocus();
    QTest::keyClicks(frm->MEBuscarMusicas1, QStringLiteral("sandra d'"));
    ASSERT_EQ(musicas->model()->rowCount(), 1);
    EXPECT_EQ(dm->Q_Musicas.asString(QStringLiteral("MUS_INTERPRETE")), QStringLiteral("Sandra D'Ávila"));
    frm->CodigoGeneroFiltro =
        db.scalar(QStringLiteral("SELECT GEN_CODIGO FROM TB_GENERO WHERE GEN_NOME = 'MPB'")).toInt();
    frm->MEBuscarMusicas1Change(QString());
    ASSERT_EQ(musicas->model()->rowCount(), 1);
    EXPECT_EQ(musicas->model()->index(0, 1).data().toString(), QStringLiteral("Flor do Cerrado - Sandra D'Ávila"))
        << "the whole name, as the list shows it";
    frm->CodigoGeneroFiltro = 0;
    frm->MEBuscarMusicas1Change(QString());

    // A real drag: the first song pressed, carried and let go over the music list's second row.
    const int origem = linhaDe(musicas, dm->Q_Musicas, "MUS_DISPOSITIVO", QStringLiteral("00001"));
    ASSERT_GE(origem, 0);
    musicas->scrollTo(musicas->model()->index(origem, 1));
    area->scrollToTop();
    QTest::qWait(50);
    const QPoint de = musicas->viewport()->mapToGlobal(musicas->visualRect(musicas->model()->index(origem, 1)).center());
    const QPoint para = area->viewport()->mapToGlobal(area->visualRect(area->model()->index(1, 1)).center());
    const QString segunda = area->model()->index(1, 1).data().toString();
    auto linhasArea = [this] {
        QStringList l;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ARE_NOME FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    };
    const QStringList antes = linhasArea();
    QProcess x;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    x.setProcessEnvironment(env);
    auto n = [](int v) { return QString::number(v); };
    x.start(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), n(de.x()), n(de.y()), QStringLiteral("sleep"), QStringLiteral("0.3"),
             QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2"),
             QStringLiteral("mousemove"), n(de.x() + 12), n(de.y() + 6), QStringLiteral("sleep"), QStringLiteral("0.3"),
             QStringLiteral("mousemove"), n((de.x() + para.x()) / 2), n((de.y() + para.y()) / 2), QStringLiteral("sleep"),
             QStringLiteral("0.3"), QStringLiteral("mousemove"), n(para.x()), n(para.y()), QStringLiteral("sleep"),
             QStringLiteral("0.3"), QStringLiteral("mousemove"), n(para.x() + 2), n(para.y()), QStringLiteral("sleep"),
             QStringLiteral("0.3"), QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(ProgramRun::waitFor([&] { return x.state() == QProcess::NotRunning && linhasArea().size() > antes.size(); },
                                    20000))
        << x.readAllStandardError().toStdString();
    QStringList esperado = antes;
    esperado.insert(antes.indexOf(segunda) + 1, QStringLiteral("Manhã de Sol - Banda Aurora"));
    EXPECT_EQ(linhasArea(), esperado);
}

} // namespace
