// The editor's work area on the demo station, in the program's own window on a real (virtual) X
// display, used with the X server's pointer and keyboard (xdotool) as the staff use it: songs
// put into the work area from the catalogue pane, a row clicked, then "Excluir" or the Delete
// key. What is left is read back from the work area's file, which every deletion writes.
#include "TestDatabase.h"
#include "demo/CriaEstacao.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/text/Duration.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "ProgramRun.h"
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tavro::text::Duration;

namespace {

// The demo station, made once for every case: each case starts the editor anew on it, and the
// work area starts empty at every start.
const QString& estacao()
{
    static const QString pasta = [] {
        OpcoesEstacao o;
        o.pasta = tavro::test::scratchDir() + QStringLiteral("/editor-tela");
        o.rapida = true;
        o.musicas = 5;
        const QString erro = CriaEstacaoDemo(o);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return o.pasta;
    }();
    return pasta;
}

class AreaNaTela : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        pasta = estacao();
        qputenv("TAVRO_HOME", pasta.toLocal8Bit());
        abre();
    }
    void TearDown() override
    {
        fecha();
        qunsetenv("TAVRO_HOME");
    }
    // The editor started as the program starts it: the data module, the window centred and
    // shown; then the work area's tab clicked.
    void abre()
    {
        QFile::remove(arquivoArea());
        db = std::make_unique<tavro::db::Database>(QStringLiteral("editor-tela"));
        dm = std::make_unique<TDM>(*db, pasta);
        const auto r = dm->DataModuleCreate(dm->Mapa().resolverOrAsWritten());
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        saida = tavro::audio::Output::open(QString());
        janela = std::make_unique<TFPrincipal>(relogio, saida.get());
        janela->LigaDados(*dm);
        tavro::app::centerOnPrimaryScreen(*janela);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(janela->winId())});
        // The work area's tab, clicked.
        QTabBar* abas = janela->PageControl->tabBar();
        clica(abas, abas->tabRect(janela->PageControl->indexOf(janela->TBArea)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return janela->PageControl->currentWidget() == janela->TBArea; }, 60000));
    }
    void fecha()
    {
        janela.reset();
        saida.reset();
        dm.reset();
        db.reset();
    }

    QString arquivoArea() const { return pasta + QStringLiteral("/automatico.xml"); }

    // Runs xdotool while this process goes on handling what it makes happen.
    void xdotool(const QStringList& args)
    {
        QByteArray erro;
        ASSERT_TRUE(tavro::test::xdotoolServingEvents(args, 60000, &erro)) << erro.toStdString();
    }
    void clica(QWidget* w, const QPoint& p)
    {
        const QPoint g = w->mapToGlobal(p);
        xdotool({QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
    }
    void clicaBotao(QWidget* b) { clica(b, b->rect().center()); }
    void clicaLinha(TDBGridCorvel* g, int linha)
    {
        g->scrollTo(g->model()->index(linha, 1));
        clica(g->viewport(), g->visualRect(g->model()->index(linha, 1)).center());
    }
    // A song of the catalogue pane double-clicked: it goes into the work area. Row 0 is the
    // catalogue's "not registered" entry, which has no audio.
    void insereMusica(int linhaCatalogo)
    {
        const int antes = janela->DataSetArea->RecordCount();
        TDBGridCorvel* g = janela->DBGridMusicas;
        g->scrollTo(g->model()->index(linhaCatalogo, 1));
        const QPoint p = g->viewport()->mapToGlobal(g->visualRect(g->model()->index(linhaCatalogo, 1)).center());
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                 QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                 QStringLiteral("1")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return janela->DataSetArea->RecordCount() == antes + 1; }, 60000))
            << mensagens.texts().join(u'|').toStdString();
    }
    QStringList nomesNaArea() const
    {
        QStringList n;
        for (const LinhaArea& l : janela->DataSetArea->Linhas())
            n << l.Are_Nome;
        return n;
    }
    // The titles the work area's file holds, in its order.
    QStringList nomesNoArquivo() const
    {
        QFile f(arquivoArea());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList n;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            n << v.toObject().value(QStringLiteral("Are_Nome")).toString();
        return n;
    }
    // Waits for the work area's file to hold `n` rows (a deletion writes it).
    QStringList arquivoCom(int n)
    {
        QStringList lidos;
        (void)QTest::qWaitFor(
            [&] {
                lidos = nomesNoArquivo();
                return lidos.size() == n;
            },
            60000);
        return lidos;
    }
    // "Excluir" clicked, or the Delete key typed on the grid.
    void exclui(bool tecla)
    {
        if (tecla)
            xdotool({QStringLiteral("key"), QStringLiteral("Delete")});
        else
            clicaBotao(janela->BtnMetal3);
    }

    QString pasta;
    std::unique_ptr<tavro::db::Database> db;
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages mensagensGravadas{mensagens};
    tavro::clock::SystemClock relogio;
    std::unique_ptr<tavro::audio::Output> saida;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFPrincipal> janela;
};

struct CasoExclusao {
    int linha;   // clicked
    bool tecla;  // the Delete key instead of "Excluir"
};

TEST_F(AreaNaTela, TheRowClickedIsTheRowDeleted)
{
    const CasoExclusao casos[] = {{0, false}, {2, false}, {0, true}, {2, true}, {1, false}};
    for (const CasoExclusao& c : casos) {
        SCOPED_TRACE(::testing::Message() << "row " << c.linha << (c.tecla ? " with Delete" : " with Excluir"));
        if (&c != &casos[0]) {
            fecha();
            abre();
        }
        for (int i = 0; i < 3; ++i)
            insereMusica(1 + i);
        QStringList nomes = nomesNaArea();
        ASSERT_EQ(nomes.size(), 3);
        ASSERT_EQ(nomes.removeDuplicates(), 0);
        clicaLinha(janela->DBGridArea, c.linha);
        exclui(c.tecla);
        nomes.removeAt(c.linha);
        EXPECT_EQ(arquivoCom(2), nomes);
        EXPECT_EQ(nomesNaArea(), nomes);
        EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
    }
}

TEST_F(AreaNaTela, AfterAnInsertionAndARescanTheNewRowClickedIsDeletedAndItsTimeTakenOff)
{
    for (int i = 0; i < 3; ++i)
        insereMusica(1 + i);
    const QStringList tres = nomesNaArea();
    // A fourth song put after the first row, then the durations measured again.
    clicaLinha(janela->DBGridArea, 0);
    insereMusica(4);
    const QStringList quatro = nomesNaArea();
    ASSERT_EQ(quatro, (QStringList{tres[0], quatro[1], tres[1], tres[2]}));
    clicaBotao(janela->BtnMetal1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !janela->CalculandoBloco() && janela->EdTotalBlocoArea->text() != QStringLiteral("00:00:00"); },
        60000));
    const auto total = Duration::fromHhMmSs(janela->EdTotalBlocoArea->text());
    ASSERT_TRUE(total);
    const auto tempoNova = Duration::fromHhMmSs(QStringLiteral("00:") + janela->DataSetArea->Linhas().at(1).Are_Tempo);
    ASSERT_TRUE(tempoNova);
    // The new row clicked, "Excluir".
    clicaLinha(janela->DBGridArea, 1);
    exclui(false);
    EXPECT_EQ(arquivoCom(3), tres);
    EXPECT_EQ(janela->EdTotalBlocoArea->text(), (*total - *tempoNova).toHhMmSs());
    // And the last row with the Delete key.
    clicaLinha(janela->DBGridArea, 2);
    exclui(true);
    EXPECT_EQ(arquivoCom(2), tres.mid(0, 2));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(u'|').toStdString();
}

// The work area's eight columns do not fit its pane even at their titles, so the grid scrolls
// sideways: every column is then as wide as its texts in view, which scrolling reaches (the
// titles and performers were cut at their columns' titles, "Coração do" and "Grupo Cotidian",
// and no scrolling showed them whole).
TEST_F(AreaNaTela, WhereEvenTheTitlesDoNotFitEveryColumnShowsItsTextsWhole)
{
    for (int i = 0; i < 3; ++i)
        insereMusica(1 + i);
    TDBGridCorvel* g = janela->DBGridArea;
    QHeaderView* h = g->horizontalHeader();
    QCoreApplication::processEvents();
    int titulos = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            titulos += g->LarguraDoTitulo(c);
    ASSERT_GT(titulos, g->viewport()->width()) << "the titles alone fit the pane";
    const QFontMetrics fm(g->font());
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString texto = g->model()->index(r, c).data().toString();
            EXPECT_GE(h->sectionSize(c), fm.horizontalAdvance(texto) + 5)
                << g->model()->headerData(c, Qt::Horizontal).toString().toStdString() << ": \"" << texto.toStdString()
                << "\" cut at " << h->sectionSize(c);
        }
    }
}

} // namespace
