// The proof-of-airing record editor as the staff use it, the whole program on the demo station
// on a display of its own, clicked and typed with xdotool: a row added and saved, then a click
// on the first row, "Alterar", a new time and "Gravar": the clicked row changes, not the added
// one. Where each control lies is taken from the same windows laid out by this process on the
// same display.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "airing/Irradiacao/UDM1.h"
#include "airing/Irradiacao/UEdicao.h"
#include "airing/Irradiacao/UPrincipal.h"
#include "../player/EstacaoDemo.h"
#include "platform/app/Messages.h"
#include "shared/DBGridCorvel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;
using tavro::test::waitForWindowOf;
using tavro::test::xdotool;

namespace {

struct Tela {
    // main window
    QPoint cliente, dispositivo, primeiroSpot, editar;
    // editor
    QPoint adicionar, alterar, gravar, hora, primeiraLinha;
    QString spot;
    int codigoPrimeira = 0;
};

// Where a click takes: a check box or radio button on its box (its rectangle may run far right
// of its text), anything else in its middle.
QPoint centro(QWidget* w, QWidget* janela)
{
    const bool marcavel = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    return w->mapTo(janela, marcavel ? QPoint(8, w->height() / 2) : w->rect().center());
}

Tela mede(const QString& pasta)
{
    Tela t;
    tavro::app::RecordedMessages calada;
    tavro::app::ScopedMessages escopo(calada);
    tavro::clock::SystemClock relogio;
    tavro::db::Database db(QStringLiteral("medida"));
    TDM1 dm(db);
    if (!dm.DataModuleCreate(pasta).connected)
        return t;
    dm.DB_CorvelAfterConnect(relogio.now().date());
    TFPrincipal p(dm, relogio, pasta);
    p.show();
    if (!QTest::qWaitForWindowExposed(&p, 60000))
        return t;
    p.cbCliente->click();
    p.rbDispositivo->click();
    QCoreApplication::processEvents();
    t.cliente = centro(p.cbCliente, &p);
    t.dispositivo = centro(p.rbDispositivo, &p);
    TDBGridCorvel* g = p.DBGridDispositivo;
    t.primeiroSpot = g->viewport()->mapTo(&p, g->visualRect(g->model()->index(0, 0)).center());
    t.editar = centro(p.BEditar, &p);
    t.spot = dm.Q_Dispositivo.valueAt(0, dm.Q_Dispositivo.fieldIndex(QStringLiteral("IRR_DISPOSITIVO"))).toString();
    dm.AbreBusca(t.spot, dm.Q_Dispositivo.valueAt(0, dm.Q_Dispositivo.fieldIndex(QStringLiteral("IRR_NOMEDISPOSITIVO"))).toString());
    TFEdicao ed(dm, relogio, &p);
    ed.show();
    if (!QTest::qWaitForWindowExposed(&ed, 60000))
        return t;
    auto* barra = ed.findChild<QToolBar*>();
    t.adicionar = centro(barra->widgetForAction(ed.Adicionar), &ed);
    t.alterar = centro(barra->widgetForAction(ed.Alterar), &ed);
    t.gravar = centro(barra->widgetForAction(ed.Gravar), &ed);
    t.hora = centro(ed.MEHora, &ed);
    t.primeiraLinha = ed.DBGrid->viewport()->mapTo(&ed, ed.DBGrid->visualRect(ed.DBGrid->model()->index(0, 2)).center());
    t.codigoPrimeira = ed.Q_Autera.valueAt(0, ed.Q_Autera.fieldIndex(QStringLiteral("IRR_CODIGO"))).toInt();
    return t;
}

} // namespace

TEST(IrradiacaoEdicaoPrograma, AfterAnAddedRowAClickOnTheFirstRowThenAlterarChangesThatRow)
{
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("demo-edicao"));
    const Tela tela = mede(pasta);
    ASSERT_FALSE(tela.spot.isEmpty());
    ASSERT_GT(tela.codigoPrimeira, 0);

    tavro::db::Database leitura(QStringLiteral("leitura"));
    TDM1 dmLeitura(leitura);
    ASSERT_TRUE(dmLeitura.DataModuleCreate(pasta).connected);
    auto hora = [&](const QString& onde, const QVariantMap& p) {
        QStringList out;
        QSqlQuery q = leitura.exec(QStringLiteral("SELECT IRR_HORA FROM TB_IRRADIACAO WHERE ") + onde, p);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const QStringList antesDaPrimeira = hora(QStringLiteral("IRR_CODIGO = :C"), {{"C", tela.codigoPrimeira}});
    ASSERT_EQ(antesDaPrimeira.size(), 1);
    ASSERT_NE(antesDaPrimeira.value(0), QStringLiteral("09:30:00"));

    ProgramRun run(QStringLiteral("airing/Irradiacao/Irradiacao"), pasta, {QStringLiteral("Pardo")});
    run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ASSERT_TRUE(run.start());
    const QString principal = waitForWindowOf(run, QStringLiteral("^Pesquisa de Comerciais"));
    ASSERT_FALSE(principal.isEmpty()) << run.output().toStdString();
    auto clica = [](const QString& w, QPoint p) {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(p.x()),
                        QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
    };
    auto digita = [](const QString& w, const QString& texto) {
        return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w, QStringLiteral("key"), QStringLiteral("Home")})
            && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texto});
    };

    ASSERT_TRUE(clica(principal, tela.cliente));
    ASSERT_TRUE(clica(principal, tela.dispositivo));
    ASSERT_TRUE(clica(principal, tela.primeiroSpot));
    ASSERT_TRUE(clica(principal, tela.editar));
    const QString editor = waitForWindowOf(run, QStringLiteral("^Edição de Comprovante de Irradiação$"));
    ASSERT_FALSE(editor.isEmpty()) << run.output().toStdString();

    // "Adicionar", a time, "Gravar": the new row is saved.
    ASSERT_TRUE(clica(editor, tela.adicionar));
    ASSERT_TRUE(clica(editor, tela.hora));
    ASSERT_TRUE(digita(editor, QStringLiteral("101500")));
    ASSERT_TRUE(clica(editor, tela.gravar));
    const QVariantMap doSpot{{"S", tela.spot}};
    ASSERT_TRUE(ProgramRun::waitFor(
        [&] { return hora(QStringLiteral("IRR_DISPOSITIVO = :S AND IRR_HORA = '10:15:00'"), doSpot).size() == 1; }, 60000))
        << run.messages().join(u'\n').toStdString();

    // The list scrolled back up with the wheel (the new row is at its end), a click on the first
    // row, "Alterar", 09:30:00, "Gravar": that row changes.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), editor,
                         QString::number(tela.primeiraLinha.x()), QString::number(tela.primeiraLinha.y()),
                         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("40"),
                         QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("4")}));
    ASSERT_TRUE(clica(editor, tela.primeiraLinha));
    ASSERT_TRUE(clica(editor, tela.alterar));
    ASSERT_TRUE(clica(editor, tela.hora));
    ASSERT_TRUE(digita(editor, QStringLiteral("093000")));
    ASSERT_TRUE(clica(editor, tela.gravar));
    EXPECT_TRUE(ProgramRun::waitFor(
        [&] { return hora(QStringLiteral("IRR_CODIGO = :C"), {{"C", tela.codigoPrimeira}}) == QStringList{"09:30:00"}; }, 60000))
        << hora(QStringLiteral("IRR_CODIGO = :C"), {{"C", tela.codigoPrimeira}}).join(u' ').toStdString();
    EXPECT_EQ(hora(QStringLiteral("IRR_DISPOSITIVO = :S AND IRR_HORA = '10:15:00'"), doSpot).size(), 1);
    EXPECT_EQ(run.messages(), QStringList{});
    run.stop();
}
