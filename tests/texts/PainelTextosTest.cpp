// PainelTextos: the panel on a real database and a station folder whose "\\host\C" share is mapped
// by drives.ini, driven as the announcer drives it (space bar, clicks, the announcer's name), and
// the program started as the announcer starts it.
#include "EstacaoTextos.h"
#include "ProgramRun.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "shared/BotaoCor.h"
#include "shared/DBGridCorvel.h"
#include "shared/U_Data.h"
#include "texts/PainelTextos/U_DialogSenhaLocutor.h"
#include "texts/PainelTextos/U_TEXTOSLOCUTOR.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using textos::Estacao;
using textos::item;

namespace {

// Sunday 15 March 2026 (weekday "1").
const QDate kDomingo(2026, 3, 15);

// Types the announcer's name into each confirmation dialog: first the wrong tries given, then
// the name the panel shows. Counts the dialogs.
class Senhas : public QObject {
public:
    Senhas(TF_TextoVivo& f, QStringList erradas = {}) : form_(f), erradas_(std::move(erradas))
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<TDlgSenhaLocutor*>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (!d->property("contado").toBool()) {
                d->setProperty("contado", true);
                ++dialogos_;
            }
            d->EditSenha->setText(erradas_.isEmpty() ? form_.DBEditLocutor->text() : erradas_.takeFirst());
            QTest::keyClick(d->EditSenha, Qt::Key_Return);
            if (d->isVisible())
                ++recusadas;
        });
        timer_.start();
    }
    int dialogos() const { return dialogos_; }
    int recusadas = 0;

private:
    TF_TextoVivo& form_;
    QStringList erradas_;
    QTimer timer_;
    int dialogos_ = 0;
};

class PainelTest : public ::testing::Test {
protected:
    void abre(const QDateTime& quando = QDateTime(kDomingo, QTime(9, 0)))
    {
        relogio = std::make_unique<tavro::clock::ManualClock>(quando);
        form.reset();
        dm = std::make_unique<TDM1>(e.db);
        dm->DB_CorvelAfterConnect();
        form = std::make_unique<TF_TextoVivo>(*dm, *relogio, tavro::fs::PathMap(e.pasta()));
        form->show();
    }
    void espaco(QWidget* w = nullptr) { QTest::keyClick(w ? w : form->DBGridComercial, Qt::Key_Space); }
    QStringList grade()
    {
        QStringList out;
        auto* m = form->DBGridComercial->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }

    Estacao e{QStringLiteral("painel")};
    tavro::app::RecordedMessages msgs;
    tavro::app::ScopedMessages escopo{msgs};
    std::unique_ptr<tavro::clock::ManualClock> relogio;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TF_TextoVivo> form;
};

} // namespace

// A block without texts: its rundown file, waiting on the on-air computer's share, is imported
// (every kind), deleted, and the block's texts listed by order with the first one shown. A block
// that has rows gets its spots and texts replaced; songs and jingles stay.
TEST_F(PainelTest, ImportsTheWaitingRundownThroughTheShare)
{
    struct Caso {
        const char* nome;
        bool comLinhas;
        QStringList esperado;
        QString host;
    };
    for (const Caso& c : {Caso{"vazio", false, {"SPOT1 C 10", "TXT2 T 20", "RAB1 R 30", "TXT1 T 40"}, "LOCALHOST"},
                          Caso{"substitui", true, {"VIN1 V 5", "SPOT1 C 10", "TXT2 T 20", "MUS1 M 25", "RAB1 R 30",
                                                   "TXT1 T 40"}, "LOCALHOST"},
                          Caso{"outro computador", false, {"SPOT1 C 10", "TXT2 T 20", "RAB1 R 30", "TXT1 T 40"},
                               "NOAR1"}}) {
        SCOPED_TRACE(c.nome);
        Estacao est{QStringLiteral("importa"), c.host};
        est.bloco(kDomingo, QStringLiteral("10:00"));
        if (c.comLinhas) {
            est.linha(kDomingo, QStringLiteral("10:00"), QStringLiteral("VIN1"), QStringLiteral("V"), 5);
            est.linha(kDomingo, QStringLiteral("10:00"), QStringLiteral("MUS1"), QStringLiteral("M"), 25);
            est.linha(kDomingo, QStringLiteral("10:00"), QStringLiteral("VELHO"), QStringLiteral("T"), 1);
            est.linha(kDomingo, QStringLiteral("10:00"), QStringLiteral("SPOTX"), QStringLiteral("C"), 2);
        }
        est.roteiro(QStringLiteral("15031000.txt"),
                    {item("10:00", "SPOT1", "Padaria", "C", 1), item("10:00", "TXT2", "Aviso dois", "T", 2),
                     item("10:00", "RAB1", "Loja", "R", 3), item("10:00", "TXT1", "Aviso um", "T", 4)});
        est.texto(QStringLiteral("TXT2"), QStringLiteral("Segundo aviso"));
        est.texto(QStringLiteral("TXT1"), QStringLiteral("Primeiro aviso"));
        est.locutor(QStringLiteral("10:00"), QStringLiteral("1"), QStringLiteral("Manhã de Domingo"), QStringLiteral("Ana"));
        est.locutor(QStringLiteral("10:00"), QStringLiteral("2"), QStringLiteral("Segunda"), QStringLiteral("Bia"));
        tavro::clock::ManualClock rel(QDateTime(kDomingo, QTime(9, 0)));
        TDM1 d(est.db);
        d.DB_CorvelAfterConnect();
        TF_TextoVivo f(d, rel, tavro::fs::PathMap(est.pasta()));
        f.show();
        EXPECT_EQ(est.linhas(kDomingo, QStringLiteral("10:00")), c.esperado);
        EXPECT_FALSE(QFile::exists(est.txt() + QStringLiteral("/15031000.txt")));
        EXPECT_EQ(f.Textos->toPlainText(), QStringLiteral("Segundo aviso"));
        EXPECT_EQ(f.DBEditPrograma->text(), QStringLiteral("Manhã de Domingo"));
        EXPECT_EQ(f.DBEditLocutor->text(), QStringLiteral("Ana"));
        EXPECT_EQ(f.LocutorConfirmado, QStringLiteral("Ana"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tavro Play - Rádio Teste - FM 99,9"));
        EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(u'\n').toStdString();
    }
}

// A block chosen by hand: its texts, and the confirmation when its announcer is another.
TEST_F(PainelTest, ABlockChosenByHand)
{
    e.bloco(kDomingo, QStringLiteral("08:00"));
    e.bloco(kDomingo, QStringLiteral("09:00"));
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("T1"), QStringLiteral("T"), 1);
    e.linha(kDomingo, QStringLiteral("09:00"), QStringLiteral("T2"), QStringLiteral("T"), 1);
    e.texto(QStringLiteral("T1"), QStringLiteral("Um"));
    e.texto(QStringLiteral("T2"), QStringLiteral("Dois"));
    e.locutor(QStringLiteral("09:00"), QStringLiteral("1"), QStringLiteral("Nove"), QStringLiteral("Beto"));
    abre();
    Senhas senhas(*form);
    QTest::mouseClick(form->LBBreak->viewport(), Qt::LeftButton, {},
                      form->LBBreak->visualItemRect(form->LBBreak->item(1)).center());
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Dois"));
    EXPECT_EQ(form->DBEditLocutor->text(), QStringLiteral("Beto"));
    EXPECT_EQ(senhas.dialogos(), 1);
    EXPECT_EQ(form->LocutorConfirmado, QStringLiteral("Beto"));
    QTest::mouseClick(form->LBBreak->viewport(), Qt::LeftButton, {},
                      form->LBBreak->visualItemRect(form->LBBreak->item(0)).center());
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Um"));
    EXPECT_EQ(senhas.dialogos(), 2);
    EXPECT_EQ(form->LocutorConfirmado, QStringLiteral("TODOS"));
    EXPECT_TRUE(e.log().isEmpty());
}

// A rundown file that cannot be read leaves the block as it was, keeps the file and says so.
TEST_F(PainelTest, ABadRundownFileChangesNothing)
{
    e.bloco(kDomingo, QStringLiteral("10:00"));
    e.linha(kDomingo, QStringLiteral("10:00"), QStringLiteral("TXT1"), QStringLiteral("T"), 1);
    e.texto(QStringLiteral("TXT1"), QStringLiteral("Aviso"));
    QString ruim = item("10:00", "SPOT1", "Padaria", "C", 1);
    ruim.replace(135, 8, QStringLiteral("x9,z    "));
    e.roteiro(QStringLiteral("15031000.txt"), {item("10:00", "SPOT2", "Loja", "C", 1), ruim});
    const QByteArray antes = Estacao::le(e.txt() + QStringLiteral("/15031000.txt"));
    abre();
    EXPECT_EQ(e.linhas(kDomingo, QStringLiteral("10:00")), QStringList{QStringLiteral("TXT1 T 1")});
    EXPECT_EQ(Estacao::le(e.txt() + QStringLiteral("/15031000.txt")), antes);
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("O bloco não foi alterado"))) << msgs.shown[0].text.toStdString();
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Aviso"));
}

// The space bar logs the text shown (nine values, also with the player's log setting off),
// removes its row and shows the next; the last text hands over to the next block, whose new
// announcer must type the name shown (a wrong name keeps the dialog); "TODOS" when the block has
// no announcer row.
TEST_F(PainelTest, ReadingWalksTheTextsAndTheBlocks)
{
    e.db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_GRAVARIRRADIACAO = 'N'"));
    for (const char* b : {"08:00", "09:00", "10:00", "11:00"})
        e.bloco(kDomingo, QString::fromLatin1(b));
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("T1"), QStringLiteral("T"), 2, QStringLiteral("Campanha"),
            QStringLiteral("Prefeitura"));
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("T0"), QStringLiteral("T"), 1,
            QString(100, QLatin1Char('x')), QStringLiteral("Câmara"));
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("S1"), QStringLiteral("C"), 3);
    e.linha(kDomingo, QStringLiteral("10:00"), QStringLiteral("T2"), QStringLiteral("T"), 1);
    e.linha(kDomingo, QStringLiteral("11:00"), QStringLiteral("T3"), QStringLiteral("T"), 1);
    for (const char* t : {"T0", "T1", "T2", "T3"})
        e.texto(QString::fromLatin1(t), QStringLiteral("Texto ") + QString::fromLatin1(t));
    e.locutor(QStringLiteral("08:00"), QStringLiteral("1"), QStringLiteral("Manhã"), QStringLiteral("Ana"));
    e.locutor(QStringLiteral("10:00"), QStringLiteral("1"), QStringLiteral("Meio"), QStringLiteral("Carlos"));
    abre();
    Senhas senhas(*form, {QStringLiteral("carlos"), QStringLiteral("Ana")});
    EXPECT_EQ(grade(), (QStringList{QStringLiteral("T0"), QStringLiteral("T1")}));
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Texto T0"));

    relogio->advance(65 * 1000);
    espaco();
    EXPECT_EQ(e.log(), QStringList{QStringLiteral("CT1|08:00|T0|") + QString(100, QLatin1Char('x'))
                                   + QStringLiteral("|Câmara|00:30|T|15/03/2026 00:00|09:01:05")});
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Texto T1"));
    EXPECT_EQ(senhas.dialogos(), 0);

    // The last text of 08:00: 09:00 has none, 10:00 is next, and Carlos must confirm himself.
    espaco();
    EXPECT_EQ(e.log().size(), 2);
    EXPECT_EQ(form->EditBreak->text(), QStringLiteral("10:00"));
    EXPECT_EQ(form->LBBreak->currentItem()->text(), QStringLiteral("10:00"));
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Texto T2"));
    EXPECT_EQ(senhas.dialogos(), 1);
    EXPECT_EQ(senhas.recusadas, 2);
    EXPECT_EQ(form->LocutorConfirmado, QStringLiteral("Carlos"));
    EXPECT_EQ(e.linhas(kDomingo, QStringLiteral("08:00")), QStringList{QStringLiteral("S1 C 3")});

    // 11:00 has no announcer: "TODOS", to be typed as such.
    espaco();
    EXPECT_EQ(form->DBEditLocutor->text(), QStringLiteral("TODOS"));
    EXPECT_EQ(form->DBEditPrograma->text(), QStringLiteral("TODOS"));
    EXPECT_EQ(form->LocutorConfirmado, QStringLiteral("TODOS"));
    EXPECT_EQ(senhas.dialogos(), 2);
    // The last text of the last block: the panel stays there with nothing to read.
    espaco();
    EXPECT_EQ(form->EditBreak->text(), QStringLiteral("11:00"));
    EXPECT_TRUE(form->Textos->toPlainText().isEmpty());
    EXPECT_EQ(form->TextoMostrado(), -1);
    espaco();
    EXPECT_EQ(e.log().size(), 4);
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(u'\n').toStdString();
}

// A row whose text file is missing (or whose code is no plain name) is passed and the next
// row's text shown; only texts shown are ever logged. Clicking a row shows its text.
TEST_F(PainelTest, MissingTextFilesArePassedAndNeverLogged)
{
    e.bloco(kDomingo, QStringLiteral("08:00"));
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("SEMARQ"), QStringLiteral("T"), 1);
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("..\\..\\x"), QStringLiteral("T"), 2);
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("COMARQ"), QStringLiteral("T"), 3);
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("ULTIMO"), QStringLiteral("T"), 4);
    e.texto(QStringLiteral("COMARQ"), QStringLiteral("Com arquivo"));
    e.texto(QStringLiteral("ULTIMO"), QStringLiteral("Último"));
    e.bloco(kDomingo, QStringLiteral("09:00"));
    e.linha(kDomingo, QStringLiteral("09:00"), QStringLiteral("NOVE"), QStringLiteral("T"), 1);
    e.texto(QStringLiteral("NOVE"), QStringLiteral("Nove"));
    abre();
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Com arquivo"));
    // The grid's last row read while others remain: the block keeps the panel.
    QTest::mouseClick(form->DBGridComercial->viewport(), Qt::LeftButton, {},
                      form->DBGridComercial->visualRect(form->DBGridComercial->model()->index(3, 0)).center());
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Último"));
    espaco();
    EXPECT_EQ(form->EditBreak->text(), QStringLiteral("08:00"));
    QTest::mouseClick(form->DBGridComercial->viewport(), Qt::LeftButton, {},
                      form->DBGridComercial->visualRect(form->DBGridComercial->model()->index(0, 0)).center());
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Com arquivo"));
    espaco();
    // Only the rows without a file are left; none is shown, so the space bar logs nothing.
    EXPECT_TRUE(form->Textos->toPlainText().isEmpty());
    espaco();
    QStringList logados;
    for (const QString& l : e.log())
        logados << l.section(u'|', 2, 2);
    EXPECT_EQ(logados, (QStringList{QStringLiteral("ULTIMO"), QStringLiteral("COMARQ")}));
    EXPECT_EQ(grade(), (QStringList{QStringLiteral("SEMARQ"), QStringLiteral("..\\..\\x")}));
}

// The space bar counts only on the texts tab, outside editable text, with a text shown; a text
// the player removed first is not logged again.
TEST_F(PainelTest, TheSpaceBarCountsOnlyWhereItShould)
{
    e.bloco(kDomingo, QStringLiteral("08:00"));
    const int t1 = e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("T1"), QStringLiteral("T"), 1);
    e.linha(kDomingo, QStringLiteral("08:00"), QStringLiteral("T2"), QStringLiteral("T"), 2);
    e.texto(QStringLiteral("T1"), QStringLiteral("Um"));
    e.texto(QStringLiteral("T2"), QStringLiteral("Dois"));
    e.escreve(e.avulsos() + QStringLiteral("/recado.cvl"), "Recado\r\n");
    abre();
    form->PageControl->setCurrentWidget(form->TabTextoAvulso);
    form->RE_Textos->setFocus();
    espaco(form->RE_Textos);
    espaco(form->ListTextoAvulso);
    EXPECT_EQ(form->RE_Textos->toPlainText(), QStringLiteral(" "));
    form->PageControl->setCurrentWidget(form->TabTextoVivo);
    EXPECT_TRUE(e.log().isEmpty());
    EXPECT_EQ(grade().size(), 2);

    // The player aired and removed T1 meanwhile: no second log row, the panel moves on.
    e.db.exec(QStringLiteral("DELETE FROM TB_COMERCIAL WHERE COM_CODIGO = :K"), {{"K", t1}});
    espaco(form->Textos);
    EXPECT_TRUE(e.log().isEmpty());
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("Dois"));
    espaco(form->LBBreak);
    EXPECT_EQ(e.log().size(), 1);
}

// At 00:00:00 only the list is renewed; the next hand-over goes to the new day's first block and
// logs the reading day. A tick that comes late still sees the new day.
TEST_F(PainelTest, MidnightRenewsTheListOnly)
{
    const QDate segunda = kDomingo.addDays(1);
    e.bloco(kDomingo, QStringLiteral("23:00"));
    e.bloco(kDomingo, QStringLiteral("23:30"));
    e.linha(kDomingo, QStringLiteral("23:30"), QStringLiteral("NOITE"), QStringLiteral("T"), 1);
    e.bloco(segunda, QStringLiteral("06:00"));
    e.bloco(segunda, QStringLiteral("07:00"));
    e.linha(segunda, QStringLiteral("06:00"), QStringLiteral("MANHA"), QStringLiteral("T"), 1);
    e.linha(segunda, QStringLiteral("07:00"), QStringLiteral("DEPOIS"), QStringLiteral("T"), 1);
    for (const char* t : {"NOITE", "MANHA", "DEPOIS"})
        e.texto(QString::fromLatin1(t), QString::fromLatin1(t));
    abre(QDateTime(kDomingo, QTime(23, 59, 58)));
    Senhas senhas(*form);
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("NOITE"));
    relogio->advance(2400); // the tick falls at 00:00:00.4
    EXPECT_EQ(form->DiaDaLista(), segunda);
    QStringList lista;
    for (int i = 0; i < form->LBBreak->count(); ++i)
        lista << form->LBBreak->item(i)->text();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("06:00"), QStringLiteral("07:00")}));
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("NOITE"));
    EXPECT_EQ(form->EditBreak->text(), QStringLiteral("23:30"));
    espaco();
    EXPECT_EQ(form->EditBreak->text(), QStringLiteral("06:00"));
    EXPECT_EQ(form->Textos->toPlainText(), QStringLiteral("MANHA"));
    ASSERT_EQ(e.log().size(), 1);
    EXPECT_EQ(e.log()[0].section(u'|', 7, 8), QStringLiteral("16/03/2026 00:00|00:00:00"));
}

// The loose texts: the list of "*.cvl" (any case); Del asks, "Não" keeps the file, "Sim" removes
// it; a missing folder says so.
TEST_F(PainelTest, LooseTextsListShowAndDelete)
{
    e.escreve(e.avulsos() + QStringLiteral("/Aviso.CVL"), "Aviso avulso\r\nlinha 2\r\n");
    e.escreve(e.avulsos() + QStringLiteral("/outro.cvl"), "Outro\r\n");
    e.escreve(e.avulsos() + QStringLiteral("/nota.txt"), "fora");
    abre();
    form->PageControl->setCurrentWidget(form->TabTextoAvulso);
    ASSERT_EQ(form->ListTextoAvulso->count(), 2);
    form->ListTextoAvulso->setCurrentRow(0);
    QTest::mouseClick(form->ListTextoAvulso->viewport(), Qt::LeftButton, {},
                      form->ListTextoAvulso->visualItemRect(form->ListTextoAvulso->item(0)).center());
    EXPECT_EQ(form->RE_Textos->toPlainText(), QStringLiteral("Aviso avulso\nlinha 2"));
    msgs.answers = {false, true};
    QTest::keyClick(form->ListTextoAvulso, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(e.avulsos() + QStringLiteral("/Aviso.CVL")));
    QTest::keyClick(form->ListTextoAvulso, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(e.avulsos() + QStringLiteral("/Aviso.CVL")));
    EXPECT_TRUE(QFile::exists(e.avulsos() + QStringLiteral("/outro.cvl")));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Confirma a exclusão?")}));
    EXPECT_EQ(form->ListTextoAvulso->count(), 1);
    EXPECT_TRUE(form->RE_Textos->toPlainText().isEmpty());

    QDir(e.avulsos()).removeRecursively();
    form->PageControl->setCurrentWidget(form->TabTextoVivo);
    form->PageControl->setCurrentWidget(form->TabTextoAvulso);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Caminho não encontrado..."));
}

// The colour buttons: the colour chosen goes to the target; a cancelled question gives the last
// colour (black at first).
TEST_F(PainelTest, ColourButtonsKeepTheLastColour)
{
    abre();
    tavro::app::RecordedFileDialogs dialogos;
    tavro::app::ScopedFileDialogs escopo(dialogos);
    dialogos.colorAnswers = {QColor(Qt::red), QColor()};
    form->dxfColorButton2->click();
    EXPECT_EQ(form->Textos->palette().color(QPalette::Text), QColor(Qt::red));
    form->dxfColorButton1->click();
    EXPECT_EQ(form->Textos->palette().color(QPalette::Base), QColor(Qt::black));
    form->dxfColorButton2->click();
    EXPECT_EQ(form->Textos->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(dialogos.colorsAsked, (QList<QColor>{QColor(Qt::black), QColor(Qt::black), QColor(Qt::red)}));
}

// The date in words and the clock follow the clock; a click on the date opens the pop-up of
// today's commemorative date, sized for the panel.
TEST_F(PainelTest, ClockDateAndCommemorativeDate)
{
    e.db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('15/03', 'Dia do Consumidor')"));
    abre(QDateTime(kDomingo, QTime(9, 30, 5)));
    EXPECT_EQ(form->dxfClock4->text(), QStringLiteral("09:30:05"));
    EXPECT_EQ(form->MEDataExtenso->text(), QStringLiteral("Domingo, 15 de Março de 2026"));
    QTest::mouseClick(form->MEDataExtenso, Qt::LeftButton);
    ASSERT_TRUE(form->F_Data);
    EXPECT_EQ(form->F_Data->size(), QSize(651, 67));
    EXPECT_EQ(form->F_Data->PData->text(), QStringLiteral("Dia do Consumidor"));
}

// No database: one message, an empty panel that still runs (checked as a program below).
TEST(PainelPrograma, RunAsTheAnnouncerRunsIt)
{
    Estacao e{QStringLiteral("programa")};
    e.bloco(kDomingo, QStringLiteral("10:00"));
    e.roteiro(QStringLiteral("15031000.txt"), {item("10:00", "SPOT1", "Padaria", "C", 1), item("10:00", "TXT1", "Aviso", "T", 2)});
    e.texto(QStringLiteral("TXT1"), QStringLiteral("Aviso"));
    e.db.close();
    tavro::test::ProgramRun run(QStringLiteral("texts/PainelTextos/PainelTextos"), e.pasta());
    ASSERT_TRUE(run.setClock(QDateTime(kDomingo, QTime(9, 0))));
    ASSERT_TRUE(run.start());
    const bool importou = tavro::test::ProgramRun::waitFor(
        [&] { return !QFile::exists(e.txt() + QStringLiteral("/15031000.txt")) || !run.running(); }, 60000);
    const bool rodando = run.running();
    run.stop();
    EXPECT_TRUE(importou) << run.output().toStdString();
    EXPECT_TRUE(rodando) << "the panel ended by itself: " << run.output().toStdString();
    EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
    tavro::db::Database db(QStringLiteral("programa-leitura"));
    ASSERT_TRUE(db.open(e.pasta() + QStringLiteral("/Corveldb.gdb"), tavro::db::Credentials{}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_BREAK = '10:00' AND COM_DATA = :D"),
                        {{"D", QDateTime(kDomingo, QTime(0, 0))}}).toInt(), 2);
}

TEST(PainelPrograma, WithoutTheDatabaseShowsOneMessageAndGoesOn)
{
    const tavro::test::Station st = tavro::test::makeStation(QStringLiteral("sembanco"));
    QFile::remove(st.database);
    tavro::test::ProgramRun run(tavro::test::programPath(QStringLiteral("texts/PainelTextos/PainelTextos")), st.folder);
    ASSERT_TRUE(run.start());
    tavro::test::ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); }, 60000);
    tavro::test::ProgramRun::waitFor([] { return false; }, 500);
    EXPECT_TRUE(run.running());
    run.stop();
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("error: Não foi possível Conectar com a Base de Dados")});
}
