// The .m3u play lists: what is taken, what is passed, code page 1252, whole writes.
#include "DiscoCheio.h"
#include "Fixtures.h"

#include "platform/app/Messages.h"
#include "platform/text/Cp1252.h"
#include "standalone-player/ListaM3u.h"

#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::avulso;

namespace {
// Members are built in declaration order, so dir exists before mapa takes its path as the root.
struct Pasta {
    QTemporaryDir dir;
    fs::PathMap mapa{dir.path()};
    QString p(const QString& n) const { return dir.filePath(n); }
    void grava(const QString& nome, const QByteArray& bytes) const { fixtures::writeFile(p(nome), bytes); }
};
} // namespace

TEST(ListaM3u, ReadsAudioLinesPassesMissingAndEmptyOnesAndNamesOtherFiles)
{
    Pasta t;
    const QString a = avulso_fixtures::wav(t.p("a.wav"), 0.2);
    const QString b = avulso_fixtures::mp3(t.p("b.mp3"), 0.5);
    ASSERT_FALSE(b.isEmpty());
    // A .mp3 name over plain text, so the check must go by content, not by the extension.
    t.grava("texto.mp3", "isto não é áudio, só texto\r\n");
    app::RecordedMessages msgs;
    // Messages go to msgs while sm is in scope.
    app::ScopedMessages sm(msgs);

    // Each case writes l.m3u afresh, loads it and checks the entries kept, the messages and the
    // result: missing files and empty lines are passed silently, a file that is not audio is
    // named, a trailing blank stays part of the name so that file is not found, and the load is
    // true only when some entry is kept.
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QStringList esperada;
        QStringList mensagens;
        bool resultado;
    } casos[] = {
        {"missing and empty lines", (a + "\r\n" + t.p("sumiu.wav") + "\r\n\r\n" + b + "\r\n").toUtf8(), {a, b}, {}, true},
        {"a text file's line", (t.p("texto.mp3") + "\r\n" + a + "\r\n").toUtf8(), {a},
         {t.p("texto.mp3") + " is not a valid Audiofile"}, true},
        {"lines are whole (a blank after the name)", (a + " \r\n").toUtf8(), {}, {}, false},
        {"nothing usable", "\r\n\r\n", {}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clearing per case keeps one case's messages out of the next.
        msgs.shown.clear();
        t.grava("l.m3u", c.conteudo);
        QStringList lista;
        EXPECT_EQ(CarregarListaM3u(t.p("l.m3u"), lista, t.mapa), c.resultado);
        EXPECT_EQ(lista, c.esperada);
        EXPECT_EQ(msgs.texts(), c.mensagens);
    }
    QStringList lista{QStringLiteral("já estava")};
    // A list file that does not exist fails and leaves the caller's list as it was, not emptied.
    EXPECT_FALSE(CarregarListaM3u(t.p("nao-existe.m3u"), lista, t.mapa));
    EXPECT_EQ(lista, QStringList{QStringLiteral("já estava")});
}

TEST(ListaM3u, CodePage1252WindowsPathsAndAWriteReadBack)
{
    Pasta t;
    QDir().mkpath(t.p("drives/d/Musicas"));
    const fs::PathMap mapa(t.dir.path()); // drive roots are found when the map is made
    const QString cancao = avulso_fixtures::wav(t.p("Canção.wav"), 0.2);
    avulso_fixtures::wav(t.p("drives/d/Musicas/00001.wav"), 0.2);
    // "Canção" in the Windows code page: ç = E7, ã = E3.
    QByteArray bytes = QFile::encodeName(t.dir.path()) + "/Can\xe7\xe3o.wav\r\nD:\\MUSICAS\\00001.WAV\r\n";
    t.grava("l.m3u", bytes);
    QStringList lista;
    ASSERT_TRUE(CarregarListaM3u(t.p("l.m3u"), lista, mapa));
    // The 1252 bytes come back as "Canção", the name the file was made with.
    ASSERT_EQ(lista, (QStringList{cancao, QStringLiteral("D:\\MUSICAS\\00001.WAV")}));
    // The Windows path is kept as written and found through the drive map, case ignored.
    EXPECT_EQ(CaminhoLocal(lista[1], mapa), t.p("drives/d/Musicas/00001.wav"));
    // The name after the last backslash, in the case written.
    EXPECT_EQ(NomeSemPasta(lista[1]), QStringLiteral("00001.WAV"));

    ASSERT_TRUE(GravarListaM3u(t.p("copia.m3u"), lista));
    QFile f(t.p("copia.m3u"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes); // code page 1252, CR LF after every line
    QStringList relida;
    ASSERT_TRUE(CarregarListaM3u(t.p("copia.m3u"), relida, mapa));
    EXPECT_EQ(relida, lista);

    // A write that cannot be made leaves what was there.
    QDir().mkpath(t.p("ocupado.m3u/dentro"));
    EXPECT_FALSE(GravarListaM3u(t.p("ocupado.m3u"), lista));
    // The folder and what is inside it are still there.
    EXPECT_TRUE(QFileInfo(t.p("ocupado.m3u/dentro")).isDir());
}

TEST(ListaM3u, AWriteOnAFullDiskLeavesWhatWasThere)
{
    // Before, the list was replaced by an empty file.
    tavro::test::DiscoCheio disco(256);
    // Without a full-disk area to work in, the test is skipped with the reason.
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    const QString cheio = disco.arquivo(QStringLiteral("l.m3u"));
    const QStringList lista = {QStringLiteral("D:\\MUSICAS\\00001.WAV"), QStringLiteral("D:\\MUSICAS\\00002.WAV")};
    // A first write on free space gives the bytes to compare against.
    ASSERT_TRUE(GravarListaM3u(cheio, lista));
    QFile antes(cheio);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray bytes = antes.readAll();
    ASSERT_TRUE(disco.enche());
    // Twice the entries need more room than is left once the disk is filled.
    EXPECT_FALSE(GravarListaM3u(cheio, lista + lista));
    QFile l(cheio);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), bytes);
}

TEST(ListaM3u, AudioIsAWaveHeaderOrAConfirmedMpegFramePair)
{
    Pasta t;
    const QString mp3 = avulso_fixtures::mp3(t.p("x.mp3"), 0.5);
    ASSERT_FALSE(mp3.isEmpty());
    QFile in(mp3);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray all = in.readAll();
    // 100 zero bytes, then the four bytes at the first sync word of the real MP3, then 600 filler
    // bytes: one header with no second frame after it.
    t.grava("um-quadro.mp3", QByteArray(100, '\0') + all.mid(all.indexOf("\xff\xfb"), 4) + QByteArray(600, 'x'));
    t.grava("vazio.wav", QByteArray());
    EXPECT_EQ(LeInfoAudio(mp3).tipo, TipoAudio::Mpeg);
    EXPECT_EQ(LeInfoAudio(avulso_fixtures::wav(t.p("w.wav"), 0.1)).tipo, TipoAudio::Wave);
    EXPECT_EQ(LeInfoAudio(t.p("um-quadro.mp3")).tipo, TipoAudio::Nenhum); // a lone sync word is no frame pair
    // An empty file has no header to read.
    EXPECT_EQ(LeInfoAudio(t.p("vazio.wav")).tipo, TipoAudio::Nenhum);
    // A file that was never created.
    EXPECT_EQ(LeInfoAudio(t.p("nada.wav")).tipo, TipoAudio::Nenhum);
}
