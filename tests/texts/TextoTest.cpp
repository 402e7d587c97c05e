// The live-text editor in both builds: saving locally with the on-air copy ("98"), on the share
// ("XP", Texto), overwriting, deleting, the copy to the announcers' computer; and the programs.
#include "EstacaoTextos.h"
#include "ProgramRun.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "shared/BotaoCor.h"
#include "texts/Texto/U_XTEXTOS.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using textos::Estacao;

namespace {

const QByteArray kGolden = QByteArray::fromHex("426F6D206469610D0A50726F6D6FE7E36F2096206C69677565206AE10D0A");

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* p : {"/Textos", "/Textos Avulsos"})
            QDir().mkpath(e.rede() + QString::fromLatin1(p));
    }
    void abre(const VarianteEditor& v = VarianteEditor::Classico(), const QStringList& args = {})
    {
        form.reset();
        dm = std::make_unique<TDM>(e.db);
        dm->DB_CorvelAfterConnect();
        form = std::make_unique<TF_TextoVivo>(v, *dm, tavro::fs::PathMap(e.pasta()), args);
        form->show();
    }
    void escolheItem(const QString& nome)
    {
        const auto itens = form->ListaTexto->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << nome.toStdString();
        form->ListaTexto->setCurrentItem(itens.first());
    }

    Estacao e{QStringLiteral("editor")};
    tavro::app::RecordedMessages msgs;
    tavro::app::ScopedMessages escopo{msgs};
    tavro::app::RecordedFileDialogs dialogos;
    tavro::app::ScopedFileDialogs escopoDialogos{dialogos};
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TF_TextoVivo> form;
};

} // namespace

// "98": a new loose text saved under a name typed without extension is written locally and
// copied byte for byte to the on-air computer's share; the dialogs start in the local folder.
TEST_F(EditorTest, Save98WritesLocalAndShareCopy)
{
    abre();
    form->RBAvulso->setChecked(true);
    form->RE_Textos->setPlainText(QString::fromUtf16(u"Bom dia\nPromoção – ligue já"));
    dialogos.answers = {e.avulsos() + QStringLiteral("/aviso")};
    form->SBSalvarTexto->click();
    ASSERT_EQ(dialogos.asked.size(), 1);
    EXPECT_EQ(dialogos.asked[0].caption, QStringLiteral("Salvar Texto ao Vivo do Sistema Corvel"));
    EXPECT_EQ(QDir(dialogos.asked[0].folder).canonicalPath(), QDir(e.avulsos()).canonicalPath());
    EXPECT_EQ(Estacao::le(e.avulsos() + QStringLiteral("/aviso.cvl")), kGolden);
    EXPECT_EQ(Estacao::le(e.rede() + QStringLiteral("/Textos Avulsos/aviso.cvl")), kGolden);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvel Nestra - Editor de Textos ao Vivo - aviso.cvl"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(u'\n').toStdString();

    // Saving over it: "Não" keeps both copies as they were, "Sim" writes both; the name proposed
    // is the caption's.
    form->RE_Textos->setPlainText(QStringLiteral("Outro texto"));
    msgs.answers = {false, true};
    dialogos.answers = {e.avulsos() + QStringLiteral("/aviso.cvl"), e.avulsos() + QStringLiteral("/aviso.cvl")};
    form->SBSalvarTexto->click();
    EXPECT_EQ(dialogos.asked[1].fileName, QStringLiteral("aviso.cvl"));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Este arquivo já existe, deseja substituir?")});
    EXPECT_EQ(Estacao::le(e.avulsos() + QStringLiteral("/aviso.cvl")), kGolden);
    EXPECT_EQ(Estacao::le(e.rede() + QStringLiteral("/Textos Avulsos/aviso.cvl")), kGolden);
    form->SBSalvarTexto->click();
    EXPECT_EQ(Estacao::le(e.avulsos() + QStringLiteral("/aviso.cvl")), QByteArray("Outro texto\r\n"));
    EXPECT_EQ(Estacao::le(e.rede() + QStringLiteral("/Textos Avulsos/aviso.cvl")), QByteArray("Outro texto\r\n"));
}

// The share is down: the local save stands and the failed copy is reported.
TEST_F(EditorTest, AFailedShareCopyIsReported)
{
    QDir(e.rede()).removeRecursively();
    abre();
    form->RE_Textos->setPlainText(QStringLiteral("Texto"));
    dialogos.answers = {e.textos() + QStringLiteral("/T1.cvl")};
    form->SBSalvarTexto->click();
    EXPECT_EQ(Estacao::le(e.textos() + QStringLiteral("/T1.cvl")), QByteArray("Texto\r\n"));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("não foi copiado para o computador do ar")));
}

// The golden file opened from the list loads and saves back unchanged; "XP" and Texto work on
// the share only.
TEST_F(EditorTest, OpenFromTheShareAndTextoWritesOnlyTheShare)
{
    for (const VarianteEditor* v : {&VarianteEditor::Classico(), &VarianteEditor::Texto()}) {
        SCOPED_TRACE(v->programa.toStdString());
        Estacao::escreve(e.rede() + QStringLiteral("/Textos/GOLD.CVL"), kGolden);
        QFile::remove(e.textos() + QStringLiteral("/GOLD.CVL"));
        abre(*v);
        if (form->RBXP)
            form->RBXP->setChecked(true);
        dialogos.answers = {e.rede() + QStringLiteral("/Textos/GOLD.CVL"), e.rede() + QStringLiteral("/Textos/GOLD.CVL")};
        form->SBAbrirTexto->click();
        EXPECT_EQ(dialogos.asked.last().caption, v->tituloAbrir);
        EXPECT_EQ(QDir(dialogos.asked.last().folder).canonicalPath(), QDir(e.rede() + QStringLiteral("/Textos")).canonicalPath());
        EXPECT_EQ(form->RE_Textos->toPlainText(), QString::fromUtf16(u"Bom dia\nPromoção – ligue já"));
        EXPECT_EQ(form->windowTitle(), v->prefixo + QStringLiteral(" - GOLD.CVL"));
        EXPECT_EQ(form->ListaTexto->count(), 1);
        form->SBSalvarTexto->click();
        EXPECT_EQ(Estacao::le(e.rede() + QStringLiteral("/Textos/GOLD.CVL")), kGolden);
        EXPECT_FALSE(QFile::exists(e.textos() + QStringLiteral("/GOLD.CVL")));
    }
}

// Del: "98" removes the listed file and its share copy; before any "Abrir" the list shows the
// working folder, which is no text folder: nothing goes, a decoy at the share's root least of all.
TEST_F(EditorTest, DeleteStaysInsideTheTextFolders)
{
    const QString trabalho = e.pasta() + QStringLiteral("/trabalho");
    Estacao::escreve(trabalho + QStringLiteral("/isca.cvl"), "local");
    Estacao::escreve(e.rede() + QStringLiteral("/isca.cvl"), "raiz do compartilhamento");
    const QString antes = QDir::currentPath();
    QDir::setCurrent(trabalho);
    abre();
    QDir::setCurrent(antes);
    escolheItem(QStringLiteral("isca.cvl"));
    msgs.answers = {true};
    QTest::keyClick(form->ListaTexto, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(e.rede() + QStringLiteral("/isca.cvl")));
    EXPECT_TRUE(QFile::exists(trabalho + QStringLiteral("/isca.cvl")));
    EXPECT_EQ(msgs.texts().first(), QStringLiteral("Deseja excluir o Arquivo?"));
    EXPECT_TRUE(msgs.texts().last().contains(QStringLiteral("nada foi excluído")));

    e.texto(QStringLiteral("T9"), QStringLiteral("nove"));
    Estacao::escreve(e.rede() + QStringLiteral("/Textos/T9.CVL"), "nove\r\n");
    e.texto(QStringLiteral("T8"), QStringLiteral("oito"));
    dialogos.answers = {QString()}; // "Abrir" cancelled: the list still moves to the kind's folder
    form->SBAbrirTexto->click();
    EXPECT_EQ(form->PastaTexto, QStringLiteral("Textos"));
    escolheItem(QStringLiteral("T9.CVL"));
    msgs.answers = {false, true};
    QTest::keyClick(form->ListaTexto, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(e.textos() + QStringLiteral("/T9.CVL")));
    QTest::keyClick(form->ListaTexto, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(e.textos() + QStringLiteral("/T9.CVL")));
    EXPECT_FALSE(QFile::exists(e.rede() + QStringLiteral("/Textos/T9.CVL")));
    EXPECT_TRUE(QFile::exists(e.textos() + QStringLiteral("/T8.CVL")));
    EXPECT_EQ(form->ListaTexto->count(), 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvel Nestra - Editor de Textos ao Vivo"));
}

// The copy to the announcers' computer: every scheduled text, a question per existing file;
// without the computer's name in Tavro.ini, a clear message and nothing copied.
TEST_F(EditorTest, CopyToTheAnnouncersComputer)
{
    abre();
    form->SBCopiaTexto->click();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("ComputadorLocutores")));

    Estacao::escreve(e.pasta() + QStringLiteral("/Tavro.ini"), "[TextosAoVivo]\r\nComputadorLocutores=ESTUDIO2\r\n");
    const QString estudio = e.pasta() + QStringLiteral("/rede/ESTUDIO2/C/Textos");
    Estacao::escreve(estudio + QStringLiteral("/A.CVL"), "antigo");
    Estacao::escreve(estudio + QStringLiteral("/B.CVL"), "antigo");
    for (const char* n : {"A.CVL", "B.CVL", "C.CVL"})
        Estacao::escreve(e.rede() + QStringLiteral("/Textos/") + QString::fromLatin1(n), "novo");
    Estacao::escreve(e.rede() + QStringLiteral("/Textos Avulsos/solto.cvl"), "avulso");
    msgs.shown.clear();
    msgs.choices = {tavro::app::Answer::No, tavro::app::Answer::Yes};
    form->SBCopiaTexto->click();
    EXPECT_EQ(msgs.texts(), (QStringList{
                                QStringLiteral("O arquivo \"A.CVL\" já existe no computador dos locutores. Deseja substituí-lo?"),
                                QStringLiteral("O arquivo \"B.CVL\" já existe no computador dos locutores. Deseja substituí-lo?")}));
    EXPECT_EQ(Estacao::le(estudio + QStringLiteral("/A.CVL")), QByteArray("antigo"));
    EXPECT_EQ(Estacao::le(estudio + QStringLiteral("/B.CVL")), QByteArray("novo"));
    EXPECT_EQ(Estacao::le(estudio + QStringLiteral("/C.CVL")), QByteArray("novo"));
    EXPECT_FALSE(QFile::exists(e.pasta() + QStringLiteral("/rede/ESTUDIO2/C/Textos Avulsos")));
}

// Started with a file: its text and its name in the caption; the colour buttons.
TEST_F(EditorTest, StartsWithAFileAndColoursTheMemo)
{
    e.texto(QStringLiteral("ARG"), QStringLiteral("Do argumento"));
    abre(VarianteEditor::Texto(), {QStringLiteral("C:\\Textos\\ARG.CVL")});
    EXPECT_EQ(form->RE_Textos->toPlainText(), QStringLiteral("Do argumento"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tavro Play - Editor de Textos - ARG.CVL"));
    EXPECT_EQ(form->SBSalvarTexto->text(), QStringLiteral("Gravar"));
    EXPECT_FALSE(form->RGWindows);
    dialogos.colorAnswers = {QColor(Qt::yellow)};
    form->dxfCorFrente->click();
    form->dxfCorFundo->click();
    EXPECT_EQ(form->RE_Textos->palette().color(QPalette::Text), QColor(Qt::yellow));
    EXPECT_EQ(form->RE_Textos->palette().color(QPalette::Base), QColor(Qt::black));
}

// Each build's connection: TextoClassico reads c:\Corvel\Base.ini, Texto the one beside it; a
// failure gives each build's own message and the editor stays open.
TEST(EditorPrograma, EachBuildConnectsItsOwnWay)
{
    struct Caso {
        const char* programa;
        QString mensagem;
    };
    for (const Caso& c : {Caso{"texts/Texto/TextoClassico", QStringLiteral("error: Não foi possível Conectar com a Base de Dados")},
                          Caso{"texts/Texto/Texto", QString()}}) {
        SCOPED_TRACE(c.programa);
        const tavro::test::Station st = tavro::test::makeStation(QStringLiteral("editorprog"));
        tavro::test::ProgramRun run(QString::fromLatin1(c.programa), st.folder);
        ASSERT_TRUE(run.start());
        // The message comes when the connection fails, however long that takes; where none is
        // due, a few seconds of running show none came.
        tavro::test::ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); },
                                         c.mensagem.isEmpty() ? 4000 : 60000);
        EXPECT_TRUE(run.running()) << run.output().toStdString();
        run.stop();
        EXPECT_EQ(run.messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
}
