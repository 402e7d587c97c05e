// CalendarioDatas as the staff use it, on the demo station, on a display of its own: clicks on
// the grid's cells and buttons and keys typed with xdotool; the table read back meanwhile
// through a connection of the test's own. Where each cell and button lies on the screen is
// taken from the same window laid out by this process on the same display.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "../player/EstacaoDemo.h"
#include "platform/app/Messages.h"
#include "registers/CalendarioDatas/Datas.h"
#include "shared/DBGridCorvel.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;
using tavro::test::xdotool;

namespace {

struct Tela {
    QPoint celula[4][2]; // rows 0-3, "Dia/Mês" and "Comemoração"
    QPoint gravar, sair;
};

// The window's places, in its own coordinates, as this process lays it out over the same table.
Tela mede(const QString& base)
{
    Tela t;
    tavro::app::RecordedMessages calada;
    tavro::app::ScopedMessages escopo(calada);
    tavro::db::Database db(QStringLiteral("medida"));
    if (!db.open(base, tavro::db::Credentials{}))
        return t;
    TDM dm(db);
    dm.DB_CorvelAfterConnect();
    tavro::clock::ManualClock relogio;
    TFormCalendarioDatas janela(dm, relogio);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela, 60000))
        return t;
    TDBGridCorvel* g = janela.DBGridCalendarioDatas;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 2; ++c)
            t.celula[l][c] = g->viewport()->mapTo(&janela, g->visualRect(g->model()->index(l, c)).center());
    t.gravar = janela.bGravar->mapTo(&janela, janela.bGravar->rect().center());
    t.sair = janela.bSair->mapTo(&janela, janela.bSair->rect().center());
    return t;
}

struct Leitor {
    explicit Leitor(const QString& base) : base_(base) {}
    // "dd/MM|text" of the row of code `codigo`.
    QString linha(int codigo)
    {
        tavro::db::Database db(QStringLiteral("leitura"));
        if (!db.open(base_, tavro::db::Credentials{}))
            return QStringLiteral("(sem conexão)");
        QSqlQuery q = db.exec(QStringLiteral("SELECT DAT_DIAMES, DAT_COMEMORA FROM TB_DATAS WHERE DAT_CODIGO = :C"),
                              {{"C", codigo}});
        return q.next() ? q.value(0).toString() + u'|' + q.value(1).toString() : QString();
    }
    QStringList novas(int alemDe)
    {
        QStringList out;
        tavro::db::Database db(QStringLiteral("leitura"));
        if (!db.open(base_, tavro::db::Credentials{}))
            return out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT DAT_DIAMES, DAT_COMEMORA FROM TB_DATAS WHERE DAT_CODIGO > :C "
                                             "ORDER BY DAT_CODIGO"),
                              {{"C", alemDe}});
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString();
        return out;
    }
    QString base_;
};

// CalendarioDatas run on the station on this process's display, clicked and typed into with
// xdotool: a cell's text typed with F2, Ctrl+A, the text and Enter.
struct Programa {
    explicit Programa(const QString& pasta)
        : run(QStringLiteral("registers/CalendarioDatas/CalendarioDatas"), pasta, {QStringLiteral("Pardo")})
    {
        run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    bool inicia()
    {
        return run.start() && !(w = tavro::test::waitForWindowOf(run, QStringLiteral("^CalendarioDatas$"))).isEmpty();
    }
    bool clica(QPoint p) const
    {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(p.x()),
                        QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    bool teclas(const QStringList& k) const
    {
        return xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), w, QStringLiteral("key"),
                                   QStringLiteral("--delay"), QStringLiteral("40")} + k);
    }
    bool digita(const QString& texto) const
    {
        return teclas({QStringLiteral("F2"), QStringLiteral("ctrl+a")})
            && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texto})
            && teclas({QStringLiteral("Return")});
    }
    ProgramRun run;
    QString w;
};

} // namespace

TEST(CalendarioDatasPrograma, ARefusedDayIsToldOnceThenRetypedCancelledLeftAndANewDayAdded)
{
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("demo-datas"));
    const QString base = pasta + QStringLiteral("/Corveldb.gdb");
    Leitor leitor(base);
    int primeira = 0, ultima = 0;
    {
        tavro::db::Database db(QStringLiteral("chaves"));
        ASSERT_TRUE(db.open(base, tavro::db::Credentials{}));
        primeira = db.scalar(QStringLiteral("SELECT MIN(DAT_CODIGO) FROM TB_DATAS")).toInt();
        ultima = db.scalar(QStringLiteral("SELECT MAX(DAT_CODIGO) FROM TB_DATAS")).toInt();
    }
    const QStringList antes = {leitor.linha(primeira), leitor.linha(primeira + 1), leitor.linha(primeira + 2),
                               leitor.linha(primeira + 3)};
    ASSERT_EQ(antes.value(0), QStringLiteral("01/01|Confraternização Universal"));
    const Tela tela = mede(base);
    ASSERT_FALSE(tela.sair.isNull());

    Programa programa(pasta);
    ASSERT_TRUE(programa.inicia()) << programa.run.output().toStdString();
    ProgramRun& run = programa.run;
    auto clica = [&](QPoint p) { return programa.clica(p); };
    auto teclas = [&](const QStringList& k) { return programa.teclas(k); };
    auto digita = [&](const QString& texto) { return programa.digita(texto); };
    const QString recusa = QStringLiteral("error: Dia/Mês inválido.");
    auto ditas = [&](int n) { return ProgramRun::waitFor([&] { return run.messages().size() >= n; }, 60000); };

    // "31/02" in the first day: refused, told once, the row unchanged; then "07/09" in the same
    // cell is written.
    ASSERT_TRUE(clica(tela.celula[0][0]));
    ASSERT_TRUE(digita(QStringLiteral("31/02")));
    ASSERT_TRUE(ditas(1)) << run.output().toStdString();
    ASSERT_TRUE(clica(tela.gravar)); // nothing new to say
    ASSERT_TRUE(clica(tela.celula[0][0]));
    ASSERT_TRUE(digita(QStringLiteral("07/09")));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return leitor.linha(primeira).startsWith(QStringLiteral("07/09|")); }, 60000))
        << leitor.linha(primeira).toStdString();
    EXPECT_EQ(run.messages(), QStringList{recusa});

    // Refused in the second day, then Esc: the stored value stays; another row and "Gravar" work.
    ASSERT_TRUE(clica(tela.celula[1][0]));
    ASSERT_TRUE(digita(QStringLiteral("30/02")));
    ASSERT_TRUE(ditas(2));
    ASSERT_TRUE(teclas({QStringLiteral("Escape")}));
    ASSERT_TRUE(clica(tela.celula[2][1]));
    ASSERT_TRUE(clica(tela.gravar));

    // Down on the last row starts a new day: "25/12", "Natal".
    ASSERT_TRUE(clica(tela.celula[2][0]));
    QStringList fim;
    for (int i = 0; i < 10; ++i)
        fim << QStringLiteral("ctrl+End");
    ASSERT_TRUE(teclas(fim << QStringLiteral("Down") << QStringLiteral("Home")));
    ASSERT_TRUE(digita(QStringLiteral("25/12")));
    ASSERT_TRUE(teclas({QStringLiteral("Right")}));
    ASSERT_TRUE(digita(QStringLiteral("Natal")));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return leitor.novas(ultima) == QStringList{QStringLiteral("25/12|Natal")}; },
                                    60000))
        << leitor.novas(ultima).join(u' ').toStdString();

    // A refused day left pending, then "Sair": the window closes, the row keeps its stored value.
    ASSERT_TRUE(teclas({QStringLiteral("ctrl+Home")}));
    ASSERT_TRUE(clica(tela.celula[3][0]));
    ASSERT_TRUE(digita(QStringLiteral("00/00")));
    ASSERT_TRUE(ditas(3));
    ASSERT_TRUE(clica(tela.sair));
    EXPECT_TRUE(run.waitForEnd(60000)) << "Sair left the window open";
    EXPECT_TRUE(run.endedNormally());

    EXPECT_EQ(run.messages(), (QStringList{recusa, recusa, recusa}));
    EXPECT_EQ(leitor.linha(primeira), QStringLiteral("07/09|Confraternização Universal"));
    EXPECT_EQ(leitor.linha(primeira + 1), antes.value(1));
    EXPECT_EQ(leitor.linha(primeira + 2), antes.value(2));
    EXPECT_EQ(leitor.linha(primeira + 3), antes.value(3));
    EXPECT_EQ(leitor.novas(ultima), QStringList{QStringLiteral("25/12|Natal")});
}

// The demo's whole year of days: Ctrl+End goes to the real last row, which the grid had not
// read yet, and Down there starts a new day instead of editing one.
TEST(CalendarioDatasPrograma, CtrlEndThenDownOnTheWholeYearAppendsADay)
{
    const QString pasta = EstacaoDemoDeTeste(QStringLiteral("demo-datas-ano"));
    const QString base = pasta + QStringLiteral("/Corveldb.gdb");
    Leitor leitor(base);
    int ultima = 0, total = 0;
    {
        tavro::db::Database db(QStringLiteral("ano"));
        ASSERT_TRUE(db.open(base, tavro::db::Credentials{}));
        ultima = db.scalar(QStringLiteral("SELECT MAX(DAT_CODIGO) FROM TB_DATAS")).toInt();
        total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_DATAS")).toInt();
    }
    ASSERT_GE(total, 365);
    const QString ultimaAntes = leitor.linha(ultima);
    const Tela tela = mede(base);
    ASSERT_FALSE(tela.sair.isNull());

    Programa programa(pasta);
    ASSERT_TRUE(programa.inicia()) << programa.run.output().toStdString();
    ProgramRun& run = programa.run;
    ASSERT_TRUE(programa.clica(tela.celula[0][0]));
    ASSERT_TRUE(programa.teclas({QStringLiteral("ctrl+End"), QStringLiteral("Down"), QStringLiteral("Home")}));
    ASSERT_TRUE(programa.digita(QStringLiteral("05/10")));
    ASSERT_TRUE(programa.teclas({QStringLiteral("Right")}));
    ASSERT_TRUE(programa.digita(QStringLiteral("Festa da Radio")));
    EXPECT_TRUE(ProgramRun::waitFor([&] { return leitor.novas(ultima) == QStringList{QStringLiteral("05/10|Festa da Radio")}; },
                                    60000))
        << leitor.novas(ultima).join(u' ').toStdString();
    run.terminate();
    EXPECT_TRUE(run.waitForEnd(60000));
    EXPECT_EQ(leitor.linha(ultima), ultimaAntes);
    const QStringList todas = leitor.novas(0);
    EXPECT_EQ(todas.size(), total + 1);
    EXPECT_EQ(todas.count(QStringLiteral("05/10|Festa da Radio")), 1) << "a day was changed instead";
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
}
