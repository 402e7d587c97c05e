// The live-text editor, the whole program on the demo station under a virtual X display, saved
// with the mouse and the keyboard through the real save dialog: over an existing file the
// question asked is the editor's own, once, and the file then holds the new text.
#include "ProgramRun.h"
#include "SondaTela.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "tests/player/EstacaoDemo.h"
#include "shared/MediaPaths.h"
#include "shared/TextoVivo.h"

#include <QDir>
#include <gtest/gtest.h>

using tavro::test::ProgramRun;
using tavro::test::SondaTela;

namespace {

TEST(TextoPrograma, SavingOverAFileAsksTheEditorsQuestionOnce)
{
    const QString estacao = EstacaoDemoDeTeste(QStringLiteral("demo-texto-salva"));
    ASSERT_FALSE(HasFailure());
    // Texto works on the on-air computer's share of scheduled texts.
    const auto pasta = MediaPaths::remote(tavro::fs::PathMap(estacao), QStringLiteral("LOCALHOST")).textsFolder();
    ASSERT_TRUE(pasta);
    const QString aviso = QDir(pasta->path).filePath(QStringLiteral("aviso.cvl"));
    ASSERT_TRUE(GravaTextoVivo(aviso, QStringLiteral("Texto antigo")));

    const tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    ProgramRun run(QStringLiteral("texts/Texto/Texto"), estacao, {}, QStringLiteral("yes"));
    SondaTela s(run, display);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.widget(QStringLiteral("RE_Textos")).has_value() || !run.running(); }, 90000));
    ASSERT_TRUE(run.running()) << run.output().toStdString();

    ASSERT_TRUE(s.clicaWidget(QStringLiteral("RE_Textos")));
    s.digita(QStringLiteral("Aviso novo"));
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.texto(QStringLiteral("RE_Textos")) == QStringLiteral("Aviso novo"); }, 60000));
    ASSERT_TRUE(s.clicaWidget(QStringLiteral("SBSalvarTexto")));
    // The save dialog, its name box with the focus: the name typed, Enter.
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.janelas().contains(QStringLiteral("Salvar Texto ao Vivo do sistema Tavro Play")); },
                                    60000))
        << s.janelas().join(u',').toStdString();
    ASSERT_TRUE(ProgramRun::waitFor([&] { return s.foco() == QStringLiteral("fileNameEdit"); }, 60000));
    s.digita(QStringLiteral("aviso"));
    s.tecla(QStringLiteral("Return"));

    // Saved (the editor's question answered yes), or a box of the dialog's own stands in the way.
    bool caixaDoDialogo = false;
    ProgramRun::waitFor([&] {
        for (const QStringList& j : s.linhas(QStringLiteral("J")))
            caixaDoDialogo = caixaDoDialogo || j.value(6) == QStringLiteral("QMessageBox");
        return caixaDoDialogo || LeTextoVivo(aviso).value_or(QString()) == QStringLiteral("Aviso novo");
    }, 60000);
    EXPECT_FALSE(caixaDoDialogo) << "the dialog asked first";
    EXPECT_EQ(LeTextoVivo(aviso).value_or(QString()), QStringLiteral("Aviso novo"));
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("confirm: Este arquivo já existe, deseja substituir?")});
    EXPECT_TRUE(run.running());
    run.stop();
}

} // namespace
