// The on-air window driving the player's engines on a manual clock, with audio rendered
// offline and a real station database: a block chosen in the block list is imported and
// shown, plays to its end from the play button and is logged; the close question while a
// block deck plays; the block keys (space bar, Enter, Ctrl+F2, F2, F3).
#include "JanelaDeTeste.h"
#include "platform/text/Cp1252.h"
#include "shared/DBGridCorvel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using janela::linhaRoteiro;

namespace {

const QDate kHoje(2026, 12, 14); // a Monday: weekday 2 for the announcer

class PrincipalBlocos : public janela::JanelaDeTeste {
protected:
    PrincipalBlocos() : JanelaDeTeste(QStringLiteral("janela"), QDateTime(kHoje, QTime(9, 50, 0))) {}

    void bloco(const char* nome, const char* duracao, const QStringList& spots)
    {
        sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, :T)"),
            {{"B", QLatin1String(nome)}, {"D", QDateTime(kHoje, QTime(0, 0))}, {"T", QLatin1String(duracao)}});
        if (spots.isEmpty())
            return;
        QStringList linhas;
        int ordem = 1;
        for (const QString& s : spots) {
            linhas << linhaRoteiro(QLatin1String(nome), s, ordem++);
            spot(s);
        }
        ASSERT_TRUE(tavro::text::writeCp1252Lines(roteiro(nome), linhas));
    }
    QStringList grade() const
    {
        QStringList l;
        const QAbstractItemModel* m = frm->DBGridComercial->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 2).data().toString() + u'|' + m->index(r, 3).data().toString();
        return l;
    }
    QString blocoNaLista() const { return frm->LBBreak->currentIndex().data().toString(); }
    QStringList irradiados()
    {
        QStringList l;
        QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_BREAK, IRR_DISPOSITIVO, IRR_HORA FROM TB_IRRADIACAO ORDER BY IRR_CODIGO"));
        while (q.next())
            l << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
        return l;
    }
    QString duracao(const char* nome)
    {
        return db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B"), {{"B", QLatin1String(nome)}})
            .toString();
    }
    bool avancaAte(const std::function<bool()>& p, qint64 maxMs) { return clock->advanceUntil(p, maxMs, 10); }
    void tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(frm.get(), static_cast<Qt::Key>(tecla), mod);
        clock->advance(10);
    }
};

const QString kFimDoBloco = QString(14, u' ') + QStringLiteral("\"Fim do Bloco\"") + QString(14, u' ');

} // namespace

TEST_F(PrincipalBlocos, ABlockChosenInTheListIsImportedPlaysToItsEndAndIsLogged)
{
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'N', CFG_GRAVARIRRADIACAO = 'S', CFG_BLOQUEIOMANUAL = 'N'"));
    sql(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIRETORIO, LOC_BREAK, LOC_DIASEMANA) "
                       "VALUES ('Manhã Viva', 'Ana', 'ANA', '11:00', '2')"));
    bloco("10:00", "00:00:03", {"S1"});
    bloco("11:00", "00:00:06", {"S2", "S3"});
    mostra();
    EXPECT_TRUE(mensagens.shown.isEmpty()) << mensagens.texts().join(u'\n').toStdString();

    // At 09:50 the start-up selected and imported 10:00.
    EXPECT_EQ(blocoNaLista(), "10:00");
    EXPECT_EQ(frm->LBBreak->model()->rowCount(), 2);
    EXPECT_EQ(frm->MensagemStatus, "Bloco \"10:00\" Pronto para execução");
    EXPECT_EQ(grade(), QStringList{"Anúncio S1|00:03"});
    EXPECT_EQ(frm->DBEditLocutor->text(), "TODOS");
    EXPECT_FALSE(frm->DBEditLocutor->isEnabled());
    EXPECT_TRUE(nucleo->NoAr.BlocoOcioso);

    // A click on 11:00: its rundown file is imported into the grid.
    ASSERT_TRUE(QFile::exists(roteiro("11:00")));
    const QModelIndex onze = frm->LBBreak->model()->index(1, 0);
    QTest::mouseClick(frm->LBBreak->viewport(), Qt::LeftButton, {}, frm->LBBreak->visualRect(onze).center());
    EXPECT_EQ(dm->Q_Break2.asString("BREAK_BREAK"), "11:00");
    EXPECT_EQ(blocoNaLista(), "11:00");
    EXPECT_FALSE(QFile::exists(roteiro("11:00")));
    EXPECT_EQ(grade(), (QStringList{"Anúncio S2|00:03", "Anúncio S3|00:03"}));
    EXPECT_EQ(frm->MensagemStatus, "Bloco \"11:00\" Pronto para execução");
    EXPECT_EQ(frm->EdTempoTotal->text(), "00:00:06");
    EXPECT_EQ(frm->EditBreak->text(), "11:00");
    EXPECT_EQ(frm->EdPriorBreak->text(), "11:00");
    EXPECT_EQ(frm->DBEditPrograma->text(), "Manhã Viva");
    EXPECT_EQ(frm->DBEditLocutor->text(), "Ana");
    EXPECT_EQ(frm->DBEditDiretorio->text(), "ANA");
    EXPECT_TRUE(frm->DBEditLocutor->isEnabled());

    // Play: the block goes on air on the first block deck.
    QTest::mouseClick(frm->SBPlayComercial, Qt::LeftButton);
    clock->advance(10);
    EXPECT_FALSE(frm->SBPlayComercial->isEnabled());
    EXPECT_TRUE(frm->SBPlayComercial->FocoPontilhado());
    EXPECT_FALSE(nucleo->NoAr.BlocoOcioso);
    EXPECT_FALSE(frm->LBBreak->isEnabled());
    EXPECT_TRUE(frm->AM_Comercial1->Tocando());
    EXPECT_EQ(frm->MensagemStatus, "\"Executando Anúncio S2\"");
    EXPECT_EQ(irradiados(), QStringList{"11:00 S2 09:50:00"});

    // The counter, the gauge and the on-air animation follow the deck.
    clock->advance(1200);
    EXPECT_EQ(frm->MEComercial->text(), "00:02");
    EXPECT_GT(frm->ProgressComercial->value(), 0);
    EXPECT_GT(frm->AnimaSpeaker1->StartFrame() + frm->Animate9->StartFrame(), 2);

    // Closing while a block deck plays asks first; "Não" keeps the player.
    mensagens.answers = {false};
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(mensagens.texts(), QStringList{"Deseja realmente sair do sistema Tavro Play (Locução)?"});

    // The block plays to its end: each spot logged as it aired, the block marked played.
    ASSERT_TRUE(avancaAte([&] { return frm->MensagemStatus == kFimDoBloco; }, 10000));
    EXPECT_EQ(irradiados(), (QStringList{"11:00 S2 09:50:00", "11:00 S3 09:50:02"}));
    EXPECT_EQ(duracao("11:00"), "00:00:00");
    EXPECT_EQ(duracao("10:00"), "00:00:03");
    EXPECT_EQ(frm->EdTempoTotal->text(), "00:00:00");
    EXPECT_TRUE(grade().isEmpty());
    EXPECT_TRUE(frm->SBPlayComercial->isEnabled());
    EXPECT_FALSE(frm->SBPlayComercial->FocoPontilhado());
    EXPECT_TRUE(frm->LBBreak->isEnabled());
    EXPECT_EQ(frm->MEComercial->text(), "00:00");
    EXPECT_EQ(frm->ProgressComercial->value(), 0);

    // Once the last spot's tail has sounded nothing plays: the player closes without a question.
    clock->advance(2000);
    EXPECT_FALSE(frm->AM_Comercial1->Tocando());
    EXPECT_FALSE(frm->AM_Comercial2->Tocando());
    EXPECT_TRUE(frm->close());
    EXPECT_EQ(mensagens.shown.size(), 1);
}

TEST_F(PrincipalBlocos, BlockKeysPauseContinueCrossStopAndChooseTheBlock)
{
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'N', CFG_GRAVARIRRADIACAO = 'S', "
                       "CFG_BLOQUEIOMANUAL = 'N', CFG_PERMISSAOMIXACOMERCIAL = 'S'"));
    bloco("10:00", "00:00:09", {"S1", "S2", "S3"});
    bloco("11:00", "00:00:00", {});
    mostra();
    ASSERT_EQ(blocoNaLista(), "10:00");
    ASSERT_EQ(grade().size(), 3);

    // No block on air: the space bar starts it.
    tecla(Qt::Key_Space);
    EXPECT_TRUE(frm->SBPlayComercial->FocoPontilhado());
    EXPECT_EQ(frm->PMensagem2->text(), "\"Play\"");
    EXPECT_EQ(irradiados(), QStringList{"10:00 S1 09:50:00"});

    // Again: a pause is requested; the block stops after the spot on air.
    tecla(Qt::Key_Space);
    EXPECT_EQ(frm->PMensagem2->text(), "\"Pausa\"");
    EXPECT_EQ(nucleo->NoAr.EstadoBloco, ModoBloco::Pausa);
    ASSERT_TRUE(avancaAte([&] { return frm->SBPausaComercial->FocoPontilhado(); }, 5000));
    EXPECT_EQ(grade().size(), 2);
    EXPECT_EQ(irradiados().size(), 1);
    EXPECT_EQ(frm->MEComercial->text(), "00:00");

    // Again: the block goes on with the next spot.
    tecla(Qt::Key_Space);
    EXPECT_FALSE(frm->SBPausaComercial->FocoPontilhado());
    EXPECT_EQ(frm->PMensagem2->text(), "\"Play\"");
    EXPECT_EQ(irradiados().size(), 2);

    // Enter crosses to the next spot at once.
    clock->advance(500);
    tecla(Qt::Key_Return);
    EXPECT_EQ(grade(), QStringList{"Anúncio S3|00:03"});
    EXPECT_EQ(irradiados().size(), 3);

    // F2 does nothing while the block is on air; Ctrl+F2 stops it.
    tecla(Qt::Key_F2);
    EXPECT_EQ(blocoNaLista(), "10:00");
    tecla(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(frm->SBPlayComercial->isEnabled());
    EXPECT_EQ(frm->PMensagem2->text(), "\"Stop\"");
    EXPECT_EQ(frm->MensagemStatus.trimmed(), "Esperando Comando...");
    EXPECT_EQ(grade(), QStringList{"Anúncio S3|00:03"}) << "the stopped spot stays in the block";

    // F2 and F3 choose the next and the previous block.
    tecla(Qt::Key_F2);
    EXPECT_EQ(blocoNaLista(), "11:00");
    EXPECT_EQ(frm->MensagemStatus, "Bloco \"11:00\" inexistente...");
    EXPECT_TRUE(grade().isEmpty());
    tecla(Qt::Key_F3);
    EXPECT_EQ(blocoNaLista(), "10:00");
    EXPECT_EQ(frm->MensagemStatus, "Bloco \"10:00\" Pronto para execução");
    EXPECT_EQ(grade().size(), 1);

    // During a scheduled pause (tabs disabled) a key asks first and does nothing.
    frm->PageControl1->setEnabled(false);
    mensagens.answers = {false};
    tecla(Qt::Key_Space);
    EXPECT_FALSE(frm->SBPlayComercial->FocoPontilhado()) << "nothing started";
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown[0].text, "O Sistema está em modo \"PAUSA\"\nDeseja ativar os controles?");
    EXPECT_FALSE(frm->PageControl1->isEnabled());
}

TEST_F(PrincipalBlocos, ALiveTextAndAReadOutComplementAreShownAndTheSpaceBarGoesOn)
{
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_BLOCOAUTOFIM = 'N', CFG_GRAVARIRRADIACAO = 'S', "
                       "CFG_BLOQUEIOMANUAL = 'N', CFG_OCULTATEXTO = 'N'"));
    sql(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES ('10:00', :D, '00:00:03')"),
        {{"D", QDateTime(kHoje, QTime(0, 0))}});
    const QString textos = station.folder + QStringLiteral("/drives/c/Textos/");
    ASSERT_TRUE(tavro::text::writeCp1252Lines(textos + "AV1.CVL", {"Campanha do agasalho", "até sexta-feira"}));
    ASSERT_TRUE(tavro::text::writeCp1252Lines(textos + "RB1.CVL", {"Ligue já: 555-0101"}));
    spot(QStringLiteral("S1"));
    ASSERT_TRUE(tavro::text::writeCp1252Lines(
        roteiro("10:00"), {linhaRoteiro("10:00", "AV1", 1, "T"), linhaRoteiro("10:00", "S1", 2, "R", "RB1")}));
    mostra();
    ASSERT_EQ(grade().size(), 2);

    // The live text comes to the front; nothing plays until the announcer has read it.
    QTest::mouseClick(frm->SBPlayComercial, Qt::LeftButton);
    clock->advance(10);
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabTexto);
    EXPECT_EQ(frm->ME_TituloTexto->text(), "Anúncio AV1");
    EXPECT_EQ(frm->Textos->toPlainText(), "Campanha do agasalho\naté sexta-feira");
    EXPECT_EQ(nucleo->NoAr.EstadoBloco, ModoBloco::Texto);
    EXPECT_FALSE(frm->AM_Comercial1->Tocando());
    // The announcer may look elsewhere meanwhile: the page is not forced back.
    frm->PageControl1->setCurrentWidget(frm->TabRoteiro);
    clock->advance(500);
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabRoteiro);

    // Read: the space bar logs it and the spot with its complement starts; the panel opens.
    tecla(Qt::Key_Space);
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabExecucao);
    EXPECT_EQ(irradiados(), (QStringList{"10:00 AV1 09:50:00", "10:00 S1 09:50:00"}));
    EXPECT_TRUE(frm->AM_Comercial1->Tocando());
    EXPECT_EQ(frm->MensagemStatus, "\"Pausa! Ler Complemento de Texto...\"");
    EXPECT_EQ(frm->TextoRabicho->toPlainText(), "Ligue já: 555-0101");
    clock->advance(300);
    EXPECT_TRUE(frm->PanelRabicho->isVisible());
    EXPECT_GT(frm->PanelRabicho->height(), 100);

    // Read while the spot plays: the panel closes and the block ends with the spot.
    tecla(Qt::Key_Space);
    EXPECT_EQ(frm->PMensagem2->text(), "\"Play\"");
    ASSERT_TRUE(avancaAte([&] { return !frm->PanelRabicho->isVisible(); }, 2000));
    EXPECT_EQ(frm->PanelRabicho->height(), 0);
    ASSERT_TRUE(avancaAte([&] { return frm->MensagemStatus == kFimDoBloco; }, 5000));
    EXPECT_EQ(irradiados().size(), 2);
}
