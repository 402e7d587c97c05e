// The readers of the files the suite exchanges (play list, block song list, jingle profile),
// side by side: the same text saved by a UTF-8 editor reads the same; a binary file under a
// profile's name is refused with a reason.
#include "TestDatabase.h"
#include "platform/text/Cp1252.h"
#include "shared/ListaPla.h"
#include "shared/ListaPms.h"
#include "shared/PerfilVinhetas.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tavro::shared;

namespace {

const QString kCodigo = QStringLiteral("00001");
const QString kNome = QStringLiteral("CANÇÃO DA MANHÃ");

// The code and the name of the first row read; the reason when the file was refused.
struct Lido {
    QString codigo, nome, erro;
};

struct Leitor {
    const char* extensao;
    QByteArray linha; // one row with kCodigo and kNome, in code page 1252, with its CR LF
    std::function<Lido(const QString&)> le;
};

QList<Leitor> leitores()
{
    ItemPla pla;
    pla.dispositivo = kCodigo;
    pla.nome = kNome;
    pla.ordem = QStringLiteral("1");
    pla.tipo = QStringLiteral("M");
    ItemPms pms;
    pms.dispositivo = kCodigo;
    pms.titulo = kNome;
    pms.tipo = QStringLiteral("M");
    const VinhetaPerfil vin{kCodigo, kNome, QStringLiteral("00:05"), QStringLiteral("mp3"), QStringLiteral("V")};
    return {
        {"pla", GravaPla({pla}),
         [](const QString& f) {
             const LeituraPla r = LeArquivoPla(f);
             return r.ok() && !r.itens.isEmpty() ? Lido{r.itens[0].dispositivo, r.itens[0].nome, {}} : Lido{{}, {}, r.erro};
         }},
        {"pms", GravaPms({pms}),
         [](const QString& f) {
             const LeituraPms r = LeArquivoPms(f);
             return r.ok() && !r.itens.isEmpty() ? Lido{r.itens[0].dispositivo, r.itens[0].titulo, {}} : Lido{{}, {}, r.erro};
         }},
        {"vin", tavro::text::toCp1252(linhaVin(vin) + QStringLiteral("\r\n")),
         [](const QString& f) {
             QString erro;
             const auto r = leArquivoVin(f, &erro);
             return r && !r->isEmpty() ? Lido{r->first().dispositivo, r->first().nome, {}} : Lido{{}, {}, erro};
         }},
    };
}

QString grava(const QString& nome, const QByteArray& bytes)
{
    const QString pasta = QDir(tavro::test::scratchDir()).filePath(QStringLiteral("arquivos-troca"));
    QDir().mkpath(pasta);
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return caminho;
}

} // namespace

TEST(ArquivosTroca, ByteOrderMarkIsNoPartOfTheFirstCode)
{
    for (const Leitor& l : leitores()) {
        const QByteArray utf8 = "\xEF\xBB\xBF" + tavro::text::fromCp1252(l.linha).toUtf8();
        for (const QByteArray& bytes : {l.linha, utf8}) {
            const Lido r = l.le(grava(QStringLiteral("lista.") + QLatin1String(l.extensao), bytes));
            EXPECT_EQ(r.codigo, kCodigo) << l.extensao << " " << r.erro.toStdString();
            EXPECT_EQ(r.nome, kNome) << l.extensao;
        }
    }
}

TEST(ArquivosTroca, ABinaryJingleProfileIsRefusedWithAReason)
{
    const Leitor vin = leitores().last();
    const QByteArray mp3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + QByteArray(10, '\0')
                         + QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(400, '\x55');
    const QByteArray png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
    const QByteArray zeros(4096, '\0');
    for (const QByteArray& bytes : {mp3, png, zeros, vin.linha + mp3}) {
        const Lido r = vin.le(grava(QStringLiteral("binario.vin"), bytes));
        EXPECT_TRUE(r.codigo.isEmpty()) << "read " << r.codigo.toStdString();
        EXPECT_TRUE(r.erro.contains(QStringLiteral("não é um perfil de vinhetas"))) << r.erro.toStdString();
    }
}
