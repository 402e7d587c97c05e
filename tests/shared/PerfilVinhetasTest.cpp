// Jingle profiles: the 66-character line both ways, the first empty line ending a file, and
// the profile table replaced only by a file that could be read, over a real database.
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"
#include "shared/PerfilVinhetas.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tavro::shared;

namespace {

const VinhetaPerfil kAbertura{QStringLiteral("6001"), QStringLiteral("ABERTURA"), QStringLiteral("00:05"),
                              QStringLiteral("mp3"), QStringLiteral("V")};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PerfilVinhetasLinha, SixtySixCharactersAndBack)
{
    const QString linha = linhaVin(kAbertura);
    EXPECT_EQ(linha.size(), kLarguraLinhaVin);
    EXPECT_EQ(linha, QStringLiteral("6001    ") + QStringLiteral(" ") + QStringLiteral("ABERTURA").leftJustified(45)
                         + QStringLiteral(" 00:05 mp3 V"));
    EXPECT_EQ(leLinhaVin(linha), kAbertura);

    // Longer values are cut to their widths, trailing blanks never count, accents survive.
    const VinhetaPerfil longa{QStringLiteral("123456789"), QStringLiteral("Canção ").repeated(10),
                              QStringLiteral("100:00"), QStringLiteral("wave"), QStringLiteral("VX")};
    const QString cortada = linhaVin(longa);
    EXPECT_EQ(cortada.size(), kLarguraLinhaVin);
    const VinhetaPerfil lida = leLinhaVin(cortada);
    EXPECT_EQ(lida.dispositivo, QStringLiteral("12345678"));
    EXPECT_EQ(lida.nome, QStringLiteral("Canção ").repeated(10).left(45).trimmed());
    EXPECT_EQ(lida.tempo, QStringLiteral("100:0"));
    EXPECT_EQ(lida.extensao, QStringLiteral("wav"));
    EXPECT_EQ(lida.tipo, QStringLiteral("V"));
}

TEST(PerfilVinhetasLinha, AnEmptyLineEndsTheFile)
{
    const QString texto = linhaVin(kAbertura) + QStringLiteral("\r\n") + linhaVin(kAbertura) + QStringLiteral("\r\n\r\n")
                        + linhaVin(kAbertura) + QStringLiteral("\r\n");
    EXPECT_EQ(leTextoVin(texto).size(), 2);
    EXPECT_TRUE(leTextoVin(QString()).isEmpty());
    // A short line still gives its pieces (missing ones empty).
    const auto curta = leTextoVin(QStringLiteral("7001     VINHETA CURTA"));
    ASSERT_EQ(curta.size(), 1);
    EXPECT_EQ(curta[0].nome, QStringLiteral("VINHETA CURTA"));
    EXPECT_EQ(curta[0].tempo, QString());
}

class PerfilVinhetasBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavro::test::openFreshDatabase(db);
        pasta = QDir(tavro::test::scratchDir()).filePath(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(pasta);
    }
    tavro::db::Database db{QStringLiteral("perfil")};
    QString pasta;
};

TEST_F(PerfilVinhetasBase, SaveAndLoadThroughTheFileKeepRowsAndOrder)
{
    const VinhetaPerfil segunda{QStringLiteral("6002"), QStringLiteral("PASSAGEM Ção"), QStringLiteral("00:12"),
                                QStringLiteral("wav"), QStringLiteral("V")};
    substituiPerfil(db, {kAbertura, segunda});
    const QString arquivo = pasta + QStringLiteral("/Manha.vin");
    ASSERT_TRUE(salvaPerfil(db, arquivo));
    const QByteArray bytes = bytesOf(arquivo);
    EXPECT_EQ(bytes.size(), 2 * (kLarguraLinhaVin + 2));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_TRUE(bytes.contains("PASSAGEM \xC7\xE3o")); // code page 1252

    substituiPerfil(db, {});
    ASSERT_TRUE(carregaPerfil(db, arquivo));
    EXPECT_EQ(lePerfil(db), (QList<VinhetaPerfil>{kAbertura, segunda}));
    // The keys are the database's, so one row can be deleted by its own.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT VIN_CODIGO) FROM TB_PERFILVINHETAS")).toInt(), 2);
}

TEST_F(PerfilVinhetasBase, AFileThatCannotBeReadLeavesTheProfile)
{
    substituiPerfil(db, {kAbertura});
    QString erro;
    EXPECT_FALSE(carregaPerfil(db, pasta + QStringLiteral("/naoexiste.vin"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(carregaPerfil(db, pasta, &erro)); // a folder is no file
    EXPECT_EQ(lePerfil(db), QList<VinhetaPerfil>{kAbertura});

    // A file whose first line is empty is read: it empties the profile, as it says.
    const QString vazio = pasta + QStringLiteral("/vazio.vin");
    ASSERT_TRUE(tavro::text::writeCp1252File(vazio, QStringLiteral("\r\n") + linhaVin(kAbertura)));
    ASSERT_TRUE(carregaPerfil(db, vazio));
    EXPECT_TRUE(lePerfil(db).isEmpty());

    // A save that cannot be written reports it and leaves no file.
    EXPECT_FALSE(salvaPerfil(db, pasta + QStringLiteral("/semPasta/x.vin"), &erro));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/semPasta/x.vin")));
}
