// The live-text editor, the whole program on the demo station under a virtual X display, saved
// with the mouse and the keyboard through the real save dialog: over an existing file the
// question asked is the editor's own, once, and the file then holds the new text. Saved on a
// full disk, under a 255-byte name; started with a file it cannot open.
#include "DiscoCheio.h"
#include "ProgramRun.h"
#include "SondaTela.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "tests/player/EstacaoDemo.h"
#include "shared/MediaPaths.h"
#include "shared/TextoVivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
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

namespace {

// The editor on the demo station with `args`, up under a virtual display with its memo shown.
struct EditorNaTela {
    tavro::test::VirtualDisplay display;
    ProgramRun run;
    SondaTela s;
    EditorNaTela(const QString& estacao, const QStringList& args, const QString& salvarComo)
        : run(QStringLiteral("texts/Texto/Texto"), estacao, args, QStringLiteral("yes")), s(run, display)
    {
        run.setEnv(QStringLiteral("TAVRO_SAVE_AS"), salvarComo);
    }
    bool sobe()
    {
        return display.ok() && run.start()
               && ProgramRun::waitFor([&] { return s.widget(QStringLiteral("RE_Textos")).has_value() || !run.running(); }, 90000)
               && run.running();
    }
    // "Gravar" clicked; true once the program has shown `n` messages in all.
    bool grava(qsizetype n)
    {
        return s.clicaWidget(QStringLiteral("SBSalvarTexto"))
               && ProgramRun::waitFor([&] { return run.messages().size() >= n; }, 60000);
    }
};

QByteArray bytesDe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

QString pastaTextos(const QString& estacao)
{
    const auto pasta = MediaPaths::remote(tavro::fs::PathMap(estacao), QStringLiteral("LOCALHOST")).textsFolder();
    return pasta ? pasta->path : QString();
}

} // namespace

// "Gravar" over a text on a full disk: the old text is read back whole and the program says why
// (before, a text of a few kilobytes left an empty file and no word); with room again the same
// "Gravar" writes the new text.
TEST(TextoPrograma, ASaveOnAFullDiskKeepsTheOldTextAndSaysSo)
{
    const QString estacao = EstacaoDemoDeTeste(QStringLiteral("demo-texto-disco"));
    ASSERT_FALSE(HasFailure());
    tavro::test::DiscoCheio disco(1024);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    const QString velho = disco.arquivo(QStringLiteral("old.cvl"));
    const QByteArray antigo("Texto antigo\r\ncom duas linhas\r\n");
    QFile f(velho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(antigo) == antigo.size());
    f.close();
    // About 4 KB of text, in lines.
    QByteArray novo;
    for (int i = 0; novo.size() < 4000; ++i)
        novo += "Linha " + QByteArray::number(i) + " do texto novo, lido ao vivo pelo locutor.\r\n";
    const QString arquivoNovo = QDir(pastaTextos(estacao)).filePath(QStringLiteral("novo.cvl"));
    QFile n(arquivoNovo);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly) && n.write(novo) == novo.size());
    n.close();
    ASSERT_TRUE(disco.enche());

    EditorNaTela e(estacao, {arquivoNovo}, velho);
    ASSERT_TRUE(e.sobe()) << e.run.output().toStdString();
    ASSERT_TRUE(e.grava(2)) << e.run.messages().join(u'\n').toStdString();
    EXPECT_EQ(e.run.messages(),
              (QStringList{QStringLiteral("confirm: Este arquivo já existe, deseja substituir?"),
                           QStringLiteral("error: Não foi possível gravar o texto %1: não há espaço livre no disco").arg(velho)}));
    EXPECT_EQ(bytesDe(velho), antigo);
    EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("old.cvl")});

    disco.esvazia();
    ASSERT_TRUE(e.grava(3));
    ProgramRun::waitFor([&] { return bytesDe(velho) == novo; }, 10000);
    EXPECT_EQ(bytesDe(velho), novo);
    EXPECT_EQ(e.run.messages().size(), 3) << e.run.messages().join(u'\n').toStdString();
    EXPECT_TRUE(e.run.running());
}

// A text saved over a file whose name is as long as the disk allows (255 bytes): the text read
// back under it (before, the save failed with "Erro desconhecido", the temporary name made from
// the file's own being longer than that).
TEST(TextoPrograma, ATextIsSavedUnderANameOf255Bytes)
{
    const QString estacao = EstacaoDemoDeTeste(QStringLiteral("demo-texto-nome-longo"));
    ASSERT_FALSE(HasFailure());
    const QString pasta = pastaTextos(estacao);
    const QString origem = QDir(pasta).filePath(QStringLiteral("origem.cvl"));
    const QString longo = QDir(pasta).filePath(QString(125, u'ç') + QStringLiteral("x.cvl"));
    ASSERT_EQ(QFile::encodeName(QFileInfo(longo).fileName()).size(), 255);
    const QByteArray texto("Aviso de nome comprido\r\n");
    for (const auto& [caminho, bytes] : {std::pair{origem, texto}, std::pair{longo, QByteArray("Texto antigo\r\n")}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }

    EditorNaTela e(estacao, {origem}, longo);
    ASSERT_TRUE(e.sobe()) << e.run.output().toStdString();
    ASSERT_TRUE(ProgramRun::waitFor([&] { return e.s.texto(QStringLiteral("RE_Textos")) == QStringLiteral("Aviso de nome comprido"); }, 60000));
    ASSERT_TRUE(e.s.clicaWidget(QStringLiteral("SBSalvarTexto")));
    ProgramRun::waitFor([&] { return bytesDe(longo) == texto || e.run.messages().size() > 1; }, 60000);
    EXPECT_EQ(bytesDe(longo), texto);
    EXPECT_EQ(e.run.messages(), QStringList{QStringLiteral("confirm: Este arquivo já existe, deseja substituir?")});
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral(".tavro-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// Started with a file it cannot open, the editor says why and stays open, the memo empty: a
// file that is not there, and one whose name has bytes that are not UTF-8 (as a share mounted
// without that character set gives them; before, an empty editor and no word).
TEST(TextoPrograma, AFileThatCannotBeOpenedIsSaidSo)
{
    const QString estacao = EstacaoDemoDeTeste(QStringLiteral("demo-texto-nomes"));
    ASSERT_FALSE(HasFailure());
    const QByteArray pasta = QFile::encodeName(pastaTextos(estacao));
    const QByteArray cancao = pasta + "/Can\xe7\xe3o.cvl";
    std::FILE* arquivo = std::fopen(cancao.constData(), "wb");
    ASSERT_TRUE(arquivo);
    std::fputs("Texto da canção\r\n", arquivo);
    std::fclose(arquivo);
    struct Caso {
        QByteArray argumento;
        QString mensagem;
    };
    const Caso casos[] = {
        {pasta + "/nao-existe.cvl",
         QStringLiteral("error: Não foi possível abrir o texto %1/nao-existe.cvl: não foi possível abrir o arquivo (o arquivo ou a "
                        "pasta não existe)")
             .arg(QFile::decodeName(pasta))},
        {cancao, QStringLiteral("error: Não foi possível abrir o texto %1: não foi possível abrir o arquivo (o nome do arquivo tem "
                                "caracteres que não estão em UTF-8 (como num compartilhamento montado sem esse conjunto de "
                                "caracteres) e não pode ser usado; renomeie o arquivo)")
                     .arg(QFile::decodeName(cancao))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumento.toStdString());
        ProgramRun run(QStringLiteral("texts/Texto/Texto"), estacao);
        run.setArgumentBytes({c.argumento});
        ASSERT_TRUE(run.start());
        ProgramRun::waitFor([&] { return !run.messages().isEmpty() || !run.running(); }, 60000);
        EXPECT_EQ(run.messages(), QStringList{c.mensagem});
        EXPECT_TRUE(run.running()) << run.output().toStdString();
        run.stop();
    }
}
