// The live-text and loose-texts tabs of the on-air window, on a manual clock with audio
// rendered offline and a real station database: a block without live texts imports its
// rundown file from the tab (songs and jingles kept), one with texts never does, the block on
// air keeps its rows while its new file waits; the chosen text stays on the tab until the
// block brings up the next; a new loose text makes its tab blink from the next minute until it
// is shown; the delete asks, deletes only the listed file and never blinks; the colour buttons.
#include "JanelaDeTeste.h"
#include "platform/text/Cp1252.h"
#include "player/ui/TavroPlayControles.h"
#include "shared/BotaoCor.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

using janela::linhaRoteiro;

namespace {

const QDate kHoje(2026, 12, 14);

class PrincipalTextos : public janela::JanelaDeTeste {
protected:
    PrincipalTextos() : JanelaDeTeste(QStringLiteral("textos"), QDateTime(kHoje, QTime(9, 50, 0))) {}

    void bloco(const char* nome)
    {
        sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, '00:00:09')"),
            {{"B", QLatin1String(nome)}, {"D", QDateTime(kHoje, QTime(0, 0))}});
    }
    // A row of the block in the database, as an earlier import or the block editor left it.
    void linha(const char* nome, const char* codigo, const char* tipo, double ordem)
    {
        sql(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_BREAK, COM_DATA, COM_DISPOSITIVO, COM_CLIENTE, COM_TIPO, COM_ORDEM, "
                           "COM_EXTENSAO, COM_TEMPO) VALUES (:B, :D, :C, :N, :T, :O, 'wav', '00:03')"),
            {{"B", QLatin1String(nome)}, {"D", QDateTime(kHoje, QTime(0, 0))}, {"C", QLatin1String(codigo)},
             {"N", QStringLiteral("Anúncio ") + QLatin1String(codigo)}, {"T", QLatin1String(tipo)}, {"O", ordem}});
    }
    // The rundown file the traffic system leaves for a block: (code, kind) in their order.
    void arquivoRoteiro(const char* nome, const QList<std::pair<const char*, const char*>>& itens)
    {
        QStringList linhas;
        int ordem = 1;
        for (const auto& [codigo, tipo] : itens)
            linhas << linhaRoteiro(QLatin1String(nome), QLatin1String(codigo), ordem++, QLatin1String(tipo));
        ASSERT_TRUE(tavro::text::writeCp1252Lines(roteiro(nome), linhas));
    }
    void textoVivo(const char* codigo, const QStringList& linhas)
    {
        ASSERT_TRUE(tavro::text::writeCp1252Lines(
            station.folder + QStringLiteral("/drives/c/Textos/") + QLatin1String(codigo) + QStringLiteral(".CVL"), linhas));
    }
    QString avulso(const QString& nome) const { return station.folder + QStringLiteral("/drives/c/Textos Avulsos/") + nome; }
    void grava(const QString& caminho, const QByteArray& bytes)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A click on the texts tab's block `nome`.
    void clicaBlocoTexto(const QString& nome)
    {
        frm->PageControl1->setCurrentWidget(frm->TabTexto);
        const QAbstractItemModel* m = frm->LBBreakTexto->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, 0);
            if (i.data().toString() == nome) {
                QTest::mouseClick(frm->LBBreakTexto->viewport(), Qt::LeftButton, {}, frm->LBBreakTexto->visualRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "no block " << nome.toStdString() << " on the texts tab";
    }
    void clicaTexto(int linha)
    {
        const QModelIndex i = frm->DBGridTextos->model()->index(linha, 0);
        QTest::mouseClick(frm->DBGridTextos->viewport(), Qt::LeftButton, {}, frm->DBGridTextos->visualRect(i).center());
    }
    QStringList textosNaGrade() const
    {
        QStringList l;
        const QAbstractItemModel* m = frm->DBGridTextos->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toString();
        return l;
    }
    // The block's rows in the database as "kind code", in their order.
    QStringList linhasDoBloco(const char* nome)
    {
        QStringList l;
        QSqlQuery q = db.exec(QStringLiteral("SELECT COM_TIPO, COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_BREAK = :B "
                                             "ORDER BY COM_ORDEM, COM_CODIGO DESC"),
                              {{"B", QLatin1String(nome)}});
        while (q.next())
            l << q.value(0).toString() + u' ' + q.value(1).toString();
        return l;
    }
    QStringList avulsosNaLista() const
    {
        QStringList l;
        for (int i = 0; i < frm->ListTextoAvulso->count(); ++i)
            l << frm->ListTextoAvulso->item(i)->text();
        return l;
    }
    QColor corDaAba() const
    {
        return frm->PageControl1->tabBar()->tabTextColor(frm->PageControl1->indexOf(frm->TabTextosAvulsos));
    }
    void apagaAvulso(const QString& nome)
    {
        const QList<QListWidgetItem*> itens = frm->ListTextoAvulso->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << nome.toStdString();
        frm->ListTextoAvulso->setCurrentItem(itens.first());
        frm->ListTextoAvulso->setFocus();
        QTest::keyClick(frm->ListTextoAvulso, Qt::Key_Delete);
    }
};

} // namespace

TEST_F(PrincipalTextos, ABlockImportsItsRundownFromTheTabOnlyWhenItHasNoLiveText)
{
    // 10:00 (chosen by the start-up) stays empty; each other block a case.
    for (const char* b : {"10:00", "11:00", "12:00", "13:00"})
        bloco(b);
    // 11:00 has a live text already: its new file waits.
    linha("11:00", "S1", "C", 1);
    linha("11:00", "TX1", "T", 2);
    arquivoRoteiro("11:00", {{"S9", "C"}, {"TX9", "T"}});
    // 12:00 has a song, a jingle and an old spot, no live text: the file replaces the spot.
    linha("12:00", "M01", "M", 1);
    linha("12:00", "VELHO", "C", 2);
    linha("12:00", "V01", "V", 3);
    arquivoRoteiro("12:00", {{"S5", "C"}, {"TX2", "T"}, {"TX3", "T"}});
    // 13:00 has neither rows nor file.
    mostra();
    ASSERT_TRUE(mensagens.shown.isEmpty()) << mensagens.texts().join(u'\n').toStdString();
    ASSERT_EQ(frm->LBBreakTexto->model()->rowCount(), 4);

    struct Caso {
        const char* bloco;
        QStringList grade;       // the tab's live texts after the click
        bool arquivoFica;        // the rundown file is still there
        QStringList linhas;      // the block's rows afterwards
    };
    const Caso casos[] = {
        {"11:00", {"TX1"}, true, {"C S1", "T TX1"}},
        {"12:00", {"TX2", "TX3"}, false, {"C S5", "M M01", "T TX2", "T TX3", "V V01"}},
        {"13:00", {}, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bloco);
        clicaBlocoTexto(QLatin1String(c.bloco));
        EXPECT_EQ(dm->Q_BreakTexto.asString(QStringLiteral("BREAK_BREAK")), QLatin1String(c.bloco));
        EXPECT_EQ(textosNaGrade(), c.grade);
        EXPECT_EQ(QFile::exists(roteiro(c.bloco)), c.arquivoFica);
        QStringList linhas = linhasDoBloco(c.bloco);
        linhas.sort();
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_FALSE(frm->AnimaTexto->isVisibleTo(frm.get()));
    }
    EXPECT_TRUE(mensagens.shown.isEmpty());
}

// A block picked on the rundown tab imports its file under that tab's busy animation, one picked
// on the texts tab under its own; none is left shown.
TEST_F(PrincipalTextos, EachTabsImportShowsItsOwnBusyAnimation)
{
    // 11:00, the next block, is the on-air list's; the other two are picked on the tabs.
    for (const char* b : {"11:00", "12:00", "13:00"})
        bloco(b);
    arquivoRoteiro("12:00", {{"S1", "C"}});
    arquivoRoteiro("13:00", {{"S2", "C"}, {"TX2", "T"}});
    mostra();
    ASSERT_TRUE(QFile::exists(roteiro("12:00")) && QFile::exists(roteiro("13:00")));
    const QList<TAnimate*> animacoes{frm->AnimaComercial, frm->AnimaComercialRoteiro, frm->AnimaTexto};
    QList<QStringList> vistas;
    QObject::connect(&nucleo->Blocos, &TBlocos::Animacao, frm.get(), [&](bool ligada, const tavro::db::Dataset*) {
        if (!ligada)
            return;
        QStringList v;
        for (TAnimate* a : animacoes)
            if (a->isVisibleTo(frm.get()))
                v << a->objectName();
        vistas << v;
    });
    frm->PageControl1->setCurrentWidget(frm->TabRoteiro);
    const QModelIndex i = frm->LBBreakRoteiro->model()->index(1, 0);
    ASSERT_EQ(i.data().toString(), "12:00");
    QTest::mouseClick(frm->LBBreakRoteiro->viewport(), Qt::LeftButton, {}, frm->LBBreakRoteiro->visualRect(i).center());
    clicaBlocoTexto(QStringLiteral("13:00"));
    EXPECT_EQ(vistas, (QList<QStringList>{{"AnimaComercialRoteiro"}, {"AnimaTexto"}}));
    EXPECT_FALSE(QFile::exists(roteiro("12:00")));
    EXPECT_FALSE(QFile::exists(roteiro("13:00")));
    for (TAnimate* a : animacoes)
        EXPECT_FALSE(a->isVisibleTo(frm.get())) << a->objectName().toStdString();
}

TEST_F(PrincipalTextos, TheBlockOnAirKeepsItsRowsItsNewFileWaits)
{
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'N', CFG_BLOQUEIOMANUAL = 'N'"));
    bloco("10:00");
    spot("S1");
    arquivoRoteiro("10:00", {{"S1", "C"}});
    mostra();
    ASSERT_EQ(linhasDoBloco("10:00"), QStringList{"C S1"}) << "imported by the start-up's choice";
    QTest::mouseClick(frm->SBPlayComercial, Qt::LeftButton);
    clock->advance(10);
    ASSERT_FALSE(nucleo->NoAr.BlocoOcioso);

    // The traffic system sends the block again, now with a live text, while it plays.
    arquivoRoteiro("10:00", {{"S2", "C"}, {"TX9", "T"}});
    clicaBlocoTexto(QStringLiteral("10:00"));
    EXPECT_TRUE(textosNaGrade().isEmpty());
    EXPECT_TRUE(QFile::exists(roteiro("10:00")));
    EXPECT_EQ(linhasDoBloco("10:00"), QStringList{"C S1"});
    // The block airs its own row to its end.
    ASSERT_TRUE(clock->advanceUntil([&] { return nucleo->NoAr.BlocoOcioso; }, 10000, 10));
    EXPECT_TRUE(linhasDoBloco("10:00").isEmpty());
}

TEST_F(PrincipalTextos, TheOnAirListShowsTheRowsTheTabImportedForItsIdleBlock)
{
    // Texts hidden from the block: choosing the block on the on-air tab leaves its file waiting.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_OCULTATEXTO = 'S'"));
    bloco("10:00");
    linha("10:00", "S1", "C", 1);
    arquivoRoteiro("10:00", {{"S2", "C"}, {"TX9", "T"}});
    mostra();
    ASSERT_EQ(nucleo->NoAr.BlocoCarregado, "10:00");
    ASSERT_TRUE(QFile::exists(roteiro("10:00")));
    ASSERT_EQ(frm->DBGridComercial->model()->rowCount(), 1);

    clicaBlocoTexto(QStringLiteral("10:00"));
    EXPECT_EQ(textosNaGrade(), QStringList{"TX9"});
    EXPECT_FALSE(QFile::exists(roteiro("10:00")));
    EXPECT_EQ(linhasDoBloco("10:00"), (QStringList{"C S2", "T TX9"}));
    // The on-air list shows the new spot, its live text still hidden.
    const QAbstractItemModel* noAr = frm->DBGridComercial->model();
    ASSERT_EQ(noAr->rowCount(), 1);
    EXPECT_EQ(noAr->index(0, 1).data().toString(), "S2");
}

TEST_F(PrincipalTextos, AChosenTextStaysOnTheTabUntilTheBlockBringsUpTheNext)
{
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'N', CFG_BLOQUEIOMANUAL = 'N'"));
    bloco("10:00");
    arquivoRoteiro("10:00", {{"TX1", "T"}, {"TX2", "T"}, {"SEMARQ", "T"}});
    textoVivo("TX1", {"Primeiro texto"});
    textoVivo("TX2", {"Promoção de verão:", "ligue já!"});
    mostra();
    clicaBlocoTexto(QStringLiteral("10:00"));
    ASSERT_EQ(textosNaGrade(), (QStringList{"TX1", "TX2", "SEMARQ"}));
    EXPECT_EQ(frm->DBGridTextos->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter));

    // A row with its file: its title (in capitals) and its lines, which the window's refresh
    // leaves alone.
    clicaTexto(1);
    EXPECT_EQ(frm->ME_TituloTexto->font().capitalization(), QFont::AllUppercase);
    EXPECT_EQ(frm->ME_TituloTexto->text(), "Anúncio TX2");
    EXPECT_EQ(frm->Textos->toPlainText(), "Promoção de verão:\nligue já!");
    frm->AtualizaTela();
    EXPECT_EQ(frm->ME_TituloTexto->text(), "Anúncio TX2");
    // A row without its file changes nothing.
    clicaTexto(2);
    EXPECT_EQ(frm->ME_TituloTexto->text(), "Anúncio TX2");
    EXPECT_EQ(frm->Textos->toPlainText(), "Promoção de verão:\nligue já!");

    // "Visualizar Texto" on the on-air block's row: the tab comes to the front with it; on a
    // row without its file nothing happens.
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    dm->Q_Comercial.moveTo(2);
    ASSERT_EQ(dm->Q_Comercial.asString(QStringLiteral("COM_DISPOSITIVO")), "SEMARQ");
    frm->VisualizarTexto1Click();
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabExecucao);
    dm->Q_Comercial.first();
    frm->VisualizarTexto1Click();
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabTexto);
    EXPECT_EQ(frm->ME_TituloTexto->text(), "Anúncio TX1");
    EXPECT_EQ(frm->Textos->toPlainText(), "Primeiro texto");

    // The block brings up its first live text: it replaces the one chosen.
    clicaTexto(1);
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    QTest::mouseClick(frm->SBPlayComercial, Qt::LeftButton);
    clock->advance(10);
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabTexto);
    EXPECT_EQ(frm->ME_TituloTexto->text(), "Anúncio TX1");
    EXPECT_EQ(frm->Textos->toPlainText(), "Primeiro texto");
}

// The block list's menu offers "Visualizar Texto" on a live-text row only.
TEST_F(PrincipalTextos, ViewTextIsOfferedOnLiveTextRowsOnly)
{
    bloco("10:00");
    arquivoRoteiro("10:00", {{"S1", "C"}, {"TX1", "T"}, {"V1", "V"}, {"R1", "R"}, {"TX2", "T"}});
    mostra();
    tavro::db::Dataset& q = dm->Q_Comercial;
    ASSERT_EQ(q.recordCount(), 5);
    QAction* visualizar = frm->PMComercial->findChild<QAction*>(QStringLiteral("VisualizarTexto1"));
    ASSERT_TRUE(visualizar);
    for (int r = 0; r < 5; ++r) {
        q.moveTo(r);
        const QString tipo = q.asString(QStringLiteral("COM_TIPO"));
        frm->PMComercial->popup(frm->DBGridComercial->mapToGlobal(QPoint(10, 10)));
        EXPECT_EQ(visualizar->isEnabled(), tipo == u"T") << tipo.toStdString();
        frm->PMComercial->hide();
    }
}

TEST_F(PrincipalTextos, ANewLooseTextBlinksFromTheNextMinuteUntilItsTabIsShown)
{
    grava(avulso(QStringLiteral("Recado.cvl")), "Um abra\xe7o\r\n");
    mostra();
    ASSERT_EQ(frm->QtdeTextosAvulsos, 1);
    ASSERT_EQ(frm->PageControl1->currentWidget(), frm->TabExecucao);

    // Dropped in at 09:50:10: nothing until the minute turns.
    clock->advance(10000);
    grava(avulso(QStringLiteral("Urgente.CVL")), "Chamar o diretor\r\n");
    clock->advance(49000);
    EXPECT_FALSE(frm->TimerTextosAvulsos->isActive());
    EXPECT_FALSE(corDaAba().isValid());
    clock->advance(1000);
    EXPECT_TRUE(frm->TimerTextosAvulsos->isActive());
    EXPECT_EQ(frm->QtdeTextosAvulsos, 2);

    // It blinks every 500 ms, on and off.
    clock->advance(500);
    const QColor aceso = corDaAba();
    EXPECT_TRUE(aceso.isValid());
    clock->advance(500);
    EXPECT_FALSE(corDaAba().isValid());
    clock->advance(500);
    EXPECT_EQ(corDaAba(), aceso);

    // The tab shown: the blink stops, the list shows both texts, a click shows one.
    frm->PageControl1->setCurrentWidget(frm->TabTextosAvulsos);
    EXPECT_FALSE(frm->TimerTextosAvulsos->isActive());
    EXPECT_FALSE(corDaAba().isValid());
    EXPECT_EQ(avulsosNaLista(), (QStringList{"Recado.cvl", "Urgente.CVL"}));
    const QListWidgetItem* recado = frm->ListTextoAvulso->item(0);
    QTest::mouseClick(frm->ListTextoAvulso->viewport(), Qt::LeftButton, {},
                      frm->ListTextoAvulso->visualItemRect(recado).center());
    EXPECT_EQ(frm->RE_Textos->toPlainText(), "Um abraço");
    // The memo takes the announcer's notes; nothing writes them back.
    EXPECT_FALSE(frm->RE_Textos->isReadOnly());

    // While the tab shows, a new file does not blink; after the tab is left, nor does the
    // count the tab's listing already saw.
    grava(avulso(QStringLiteral("Terceiro.cvl")), "3\r\n");
    clock->advance(60000);
    EXPECT_FALSE(frm->TimerTextosAvulsos->isActive());
    frm->PageControl1->setCurrentWidget(frm->TabTexto);
    frm->PageControl1->setCurrentWidget(frm->TabTextosAvulsos);
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    clock->advance(60000);
    EXPECT_FALSE(frm->TimerTextosAvulsos->isActive());
    EXPECT_TRUE(mensagens.shown.isEmpty()) << mensagens.texts().join(u'\n').toStdString();
}

TEST_F(PrincipalTextos, DeleteAsksAndRemovesOnlyTheListedFileWithoutABlink)
{
    grava(avulso(QStringLiteral("Recado.cvl")), "Um abra\xe7o\r\n");
    grava(avulso(QStringLiteral("Aviso.cvl")), "Aviso\r\n");
    grava(station.folder + QStringLiteral("/drives/c/Textos/Fora.cvl"), "Fora da pasta\r\n");
    mostra();
    frm->PageControl1->setCurrentWidget(frm->TabTextosAvulsos);
    ASSERT_EQ(avulsosNaLista(), (QStringList{"Aviso.cvl", "Recado.cvl"}));

    // "Não": the file stays.
    mensagens.answers = {false};
    apagaAvulso(QStringLiteral("Recado.cvl"));
    EXPECT_EQ(mensagens.texts(), QStringList{"Confirma a exclusão?"});
    EXPECT_TRUE(QFile::exists(avulso(QStringLiteral("Recado.cvl"))));
    EXPECT_EQ(avulsosNaLista(), (QStringList{"Aviso.cvl", "Recado.cvl"}));

    // "Sim": it goes, the memo is cleared, the list and the count follow.
    QTest::mouseClick(frm->ListTextoAvulso->viewport(), Qt::LeftButton, {},
                      frm->ListTextoAvulso->visualItemRect(frm->ListTextoAvulso->item(1)).center());
    ASSERT_EQ(frm->RE_Textos->toPlainText(), "Um abraço");
    mensagens.answers = {true};
    apagaAvulso(QStringLiteral("Recado.cvl"));
    EXPECT_FALSE(QFile::exists(avulso(QStringLiteral("Recado.cvl"))));
    EXPECT_TRUE(frm->RE_Textos->toPlainText().isEmpty());
    EXPECT_EQ(avulsosNaLista(), QStringList{"Aviso.cvl"});
    EXPECT_EQ(frm->QtdeTextosAvulsos, 1);
    EXPECT_EQ(QApplication::focusWidget(), frm->ListTextoAvulso);

    // A listed name that leads out of the folder deletes nothing.
    frm->ListTextoAvulso->addItem(QStringLiteral("../Textos/Fora.cvl"));
    mensagens.answers = {true};
    apagaAvulso(QStringLiteral("../Textos/Fora.cvl"));
    EXPECT_TRUE(QFile::exists(station.folder + QStringLiteral("/drives/c/Textos/Fora.cvl")));
    EXPECT_TRUE(QFile::exists(avulso(QStringLiteral("Aviso.cvl"))));

    // The delete counted: the minutes after it, on another tab, do not blink.
    frm->PageControl1->setCurrentWidget(frm->TabExecucao);
    clock->advance(120000);
    EXPECT_FALSE(frm->TimerTextosAvulsos->isActive());
    EXPECT_FALSE(corDaAba().isValid());
}

TEST_F(PrincipalTextos, ColourButtonsPaintTheirTargetsACancelRepeatsTheLastColour)
{
    mostra();
    frm->PageControl1->setCurrentWidget(frm->TabTextosAvulsos);
    struct Caso {
        BotaoCor* botao;
        QList<std::pair<QWidget*, QPalette::ColorRole>> alvos;
    };
    const Caso casos[] = {
        {frm->dxfCorFundo, {{frm->ListTextoAvulso, QPalette::Base}, {frm->Panel40, QPalette::Window}}},
        {frm->dxfCorFonte, {{frm->ListTextoAvulso, QPalette::Text}}},
        {frm->dxfCorFundoTexto, {{frm->RE_Textos, QPalette::Base}, {frm->Panel41, QPalette::Window}}},
        {frm->dxfCorFonteTexto, {{frm->RE_Textos, QPalette::Text}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao->objectName().toStdString());
        // Cancelled on its first use: black, the dialog's first colour.
        dialogos.colorAnswers = {QColor()};
        QTest::mouseClick(c.botao, Qt::LeftButton);
        for (const auto& [w, papel] : c.alvos)
            EXPECT_EQ(w->palette().color(papel), QColor(Qt::black));
        dialogos.colorAnswers = {QColor(Qt::yellow), QColor()};
        QTest::mouseClick(c.botao, Qt::LeftButton);
        QTest::mouseClick(c.botao, Qt::LeftButton);
        for (const auto& [w, papel] : c.alvos)
            EXPECT_EQ(w->palette().color(papel), QColor(Qt::yellow));
        EXPECT_EQ(c.botao->Cor(), QColor(Qt::yellow));
    }
}
