// Skin.ini and the skin files: names read and written, files found without regard to case,
// names that are not plain refused, a style sheet applied and removed.
#include "platform/skin/SkinData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include "DiscoCheio.h"
#include <gtest/gtest.h>

using namespace tavro::skin;

namespace {

void grava(const QString& caminho, const QByteArray& bytes)
{
    // Creates the parent folders first, so a path such as skins/AZUL.SKN can be written into a
    // fresh temp dir.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // Truncate makes a rewrite replace the old content, which the later Skin.ini rewrites need.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(SkinIni, NameReadWrittenAndMissingMeansNenhum)
{
    QTemporaryDir dir;
    // With no Skin.ini at all, the name is "Nenhum".
    EXPECT_EQ(readSkinName(dir.path()), QStringLiteral("Nenhum"));
    grava(dir.filePath(QStringLiteral("Skin.ini")), "[Skin]\r\n");
    EXPECT_EQ(readSkinName(dir.path()), QStringLiteral("Nenhum")) << "a file without the key";
    ASSERT_TRUE(writeSkinName(dir.path(), QStringLiteral("Azul Noturno")));
    QFile f(dir.filePath(QStringLiteral("Skin.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact bytes written: the section, the key and CRLF line ends.
    EXPECT_EQ(f.readAll(), QByteArray("[Skin]\r\nSkin=Azul Noturno\r\n"));
    EXPECT_EQ(readSkinName(dir.path()), QStringLiteral("Azul Noturno"));
    // Written by hand on the station, in code page 1252 and any case.
    grava(dir.filePath(QStringLiteral("Skin.ini")), "[SKIN]\r\nskin=Cora\xe7\xe3o\r\n");
    EXPECT_EQ(readSkinName(dir.path()), QStringLiteral("Coração"));
}

// The skin chosen on a full disk: not written, the reason given, Skin.ini read back whole.
TEST(SkinIni, AFullDiskKeepsTheOldFile)
{
    tavro::test::DiscoCheio disco(256);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    grava(disco.arquivo(QStringLiteral("Skin.ini")), "[Skin]\r\nSkin=Cora\xe7\xe3o\r\n");
    ASSERT_TRUE(disco.enche());
    QString erro;
    // The refused write returns false and puts the reason in erro.
    EXPECT_FALSE(writeSkinName(disco.pasta(), QStringLiteral("Azul Noturno"), &erro));
    EXPECT_EQ(erro, QStringLiteral("não há espaço livre no disco"));
    // The old name still reads back, so the file was not truncated.
    EXPECT_EQ(readSkinName(disco.pasta()), QStringLiteral("Coração"));
    // No temporary or partial file is left beside Skin.ini.
    EXPECT_EQ(disco.nomes(), QStringList{QStringLiteral("Skin.ini")});
}

TEST(SkinFile, FoundWithoutRegardToCaseAndOnlyForPlainNames)
{
    QTemporaryDir dir;
    // No skins folder yet, so the result is empty.
    EXPECT_FALSE(skinsFolder(dir.path()));
    grava(dir.filePath(QStringLiteral("skins/AZUL.SKN")), "QWidget { color: blue; }");
    // A file outside the skins folder, targeted by the "../segredo" case below.
    grava(dir.filePath(QStringLiteral("segredo.skn")), "x");
    ASSERT_TRUE(skinsFolder(dir.path()));
    // "Azul" finds AZUL.SKN: the case of both the name and the extension is ignored.
    const auto f = skinFile(dir.path(), QStringLiteral("Azul"));
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, dir.filePath(QStringLiteral("skins/AZUL.SKN")));
    // A missing skin is not found. Names with a path separator, a parent reference, or that are
    // empty are refused.
    for (const char* nome : {"Verde", "../segredo", "a/b", "", ".."})
        EXPECT_FALSE(skinFile(dir.path(), QString::fromUtf8(nome))) << nome;
}

TEST(SkinData, StyleSheetAppliedWhileActiveAndKeptOnAFailedLoad)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Verde.skn"));
    grava(arquivo, "QLabel { color: rgb(0, 128, 0); }");
    QWidget janela;
    // With a widget given, the sheet goes on that widget; without one, as below, it goes on the
    // application.
    SkinData sd(&janela);
    ASSERT_TRUE(sd.LoadFromFile(arquivo));
    // Loading alone applies nothing.
    EXPECT_TRUE(janela.styleSheet().isEmpty()) << "not active yet";
    sd.SetActive(true);
    EXPECT_EQ(janela.styleSheet(), QStringLiteral("QLabel { color: rgb(0, 128, 0); }"));
    // A failed load keeps the previous file name and the sheet already applied.
    EXPECT_FALSE(sd.LoadFromFile(dir.filePath(QStringLiteral("falta.skn"))));
    EXPECT_EQ(sd.FileName(), arquivo);
    EXPECT_EQ(janela.styleSheet(), QStringLiteral("QLabel { color: rgb(0, 128, 0); }"));
    sd.SetActive(false);
    // Deactivating clears the sheet again.
    EXPECT_TRUE(janela.styleSheet().isEmpty());

    SkinData daAplicacao;
    ASSERT_TRUE(daAplicacao.LoadFromFile(arquivo));
    daAplicacao.SetActive(true);
    // No widget was given, so the application's sheet is set.
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLabel { color: rgb(0, 128, 0); }"));
    daAplicacao.SetActive(false);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

} // namespace
