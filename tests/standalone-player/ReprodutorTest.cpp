// The player window as a user drives it, on the manual clock with the offline output.
#include "DiscoCheio.h"
#include "Rig.h"

#include "standalone-player/Medidores.h"

#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::avulso;

TEST(Reprodutor, PlaysTheListInTurnAndStopsRewound)
{
    // A .m3u argument: a then b, then stopped on the first entry. Three dropped files: in order.
    Rig r;
    const QString a = avulso_fixtures::mp3(r.p("a.mp3"), 1.0);
    const QString b = avulso_fixtures::mp3(r.p("b.mp3"), 1.0);
    const QString c = avulso_fixtures::mp3(r.p("c.mp3"), 1.0);
    ASSERT_FALSE(c.isEmpty());
    fixtures::writeFile(r.p("lista.m3u"), (a + "\r\n" + b + "\r\n").toUtf8());
    auto& w = r.abre(r.p("lista.m3u"));
    EXPECT_TRUE(w.tocando());
    EXPECT_EQ(w.NomeListaPlayer, r.p("lista.m3u"));
    ASSERT_TRUE(r.ateOFim());
    EXPECT_EQ(r.tocadas, (QStringList{"1:A.MP3", "2:B.MP3", ""}));
    EXPECT_FALSE(w.saidaAberta());
    EXPECT_EQ(w.FaixaAtual, 0);
    EXPECT_EQ(w.lblArquivo->text(), QStringLiteral("1:A.MP3"));
    EXPECT_TRUE(r.msgs.shown.isEmpty());

    r.tocadas.clear();
    w.ArquivosSoltos({c, a, b});
    ASSERT_TRUE(r.ateOFim());
    EXPECT_EQ(r.tocadas, (QStringList{"1:C.MP3", "2:A.MP3", "3:B.MP3", ""}));
    EXPECT_EQ(w.ListaPlayer, (QStringList{c, a, b}));
    EXPECT_EQ(w.NomeListaPlayer, r.p("lista.m3u")); // a drop keeps the list's name

    // A vanished entry is passed by, not a halt of the list.
    r.tocadas.clear();
    w.ArquivosSoltos({a, b});
    QFile::remove(b);
    w.ListaPlayer << c;
    ASSERT_TRUE(r.ateOFim());
    EXPECT_EQ(r.tocadas, (QStringList{"1:A.MP3", "3:C.MP3", ""}));

    // An argument that is not audio and gives no list.
    fixtures::writeFile(r.p("nada.txt"), "nada\r\n");
    r.w.reset();
    r.abre(r.p("nada.txt"));
    EXPECT_EQ(r.msgs.texts(), QStringList{r.p("nada.txt") + " não é um arquivo de áudio válido"});
}

TEST(Reprodutor, SkipsSeeksAndTheCounter)
{
    Rig r;
    const QString longo = avulso_fixtures::wav(r.p("longo.wav"), 75, 22050, 1);
    const QString curto = avulso_fixtures::wav(r.p("curto.wav"), 8, 22050, 1);
    const QString depois = avulso_fixtures::wav(r.p("depois.wav"), 2, 22050, 1);
    auto& w = r.abre();
    auto inicia = [&](const QStringList& l) {
        r.tocadas.clear();
        w.ArquivosSoltos(l);
        EXPECT_TRUE(w.tocando());
    };
    auto tempo = [&] { return w.lblMinutos->text() + ":" + w.lblSegundos->text(); };

    // "01:05" after 65 s of playing, and after a skip back to that point.
    inicia({longo});
    r.clock.advance(65100);
    EXPECT_EQ(tempo(), QStringLiteral("01:05"));
    r.clock.advance(5000);
    w.btnSkipLClick();
    EXPECT_NEAR(w.deck().currentPosition(), 65.1, 0.05);
    r.clock.advance(150);
    EXPECT_EQ(tempo(), QStringLiteral("01:05"));
    EXPECT_NEAR(double(w.TempoDecorrido), 65250, 160);
    EXPECT_NEAR(w.Gauge->progresso(), 87, 1);

    // A skip back within the first 5 s goes to the start, never before it.
    inicia({longo});
    r.clock.advance(2000);
    w.btnSkipLClick();
    EXPECT_EQ(w.deck().positionFrames(), 0);
    r.clock.advance(300);
    EXPECT_EQ(tempo(), QStringLiteral("00:00"));
    EXPECT_TRUE(w.tocando());

    // "Avançar" with 3 s left stops the file; the list goes on with the next one.
    inicia({curto, depois});
    r.clock.advance(5000);
    w.btnSkipRClick();
    EXPECT_EQ(r.tocadas, (QStringList{"1:CURTO.WAV", "2:DEPOIS.WAV"}));
    EXPECT_TRUE(w.tocando());
    // With more left it moves 5 s on.
    inicia({longo});
    r.clock.advance(1000);
    w.btnSkipRClick();
    EXPECT_NEAR(w.deck().currentPosition(), 6.0, 0.05);

    // A click on the bar: half way seeks there; past the end stops (and the list goes on).
    inicia({curto, depois});
    const int largura = w.Gauge->width() - 2 * TBarraPosicao::kBorda - 1;
    w.GaugeMouseDown(TBarraPosicao::kBorda + largura / 2);
    EXPECT_NEAR(w.deck().currentPosition(), 4.0, 0.05);
    EXPECT_EQ(w.TempoDecorrido, w.deck().positionFrames() * 1000 / 48000);
    w.GaugeMouseDown(w.Gauge->width());
    EXPECT_EQ(r.tocadas.last(), QStringLiteral("2:DEPOIS.WAV"));
    EXPECT_EQ(w.FaixaAtual, 1);

    // The meters move while a tone plays, and fall to nothing when stopped.
    inicia({longo});
    r.clock.advance(600);
    EXPECT_GT(w.MMLevel1->nivel(), 0.7f);
    w.btnStopClick();
    EXPECT_EQ(w.MMLevel1->nivel(), 0.0f);
    EXPECT_FALSE(w.saidaAberta());
}

TEST(Reprodutor, DisplayShowsTheFileKind)
{
    Rig r;
    struct Caso {
        const char* nome;
        QString arquivo;
        QString rotulo, taxa, modo, bits, unidade, camada; // camada "" = hidden
    } casos[] = {
        {"WAVE 44.1 kHz 16-bit stereo", avulso_fixtures::wav(r.p("w.wav"), 0.3), "1:W.WAV", "44", "STEREO", "16", "Bit", ""},
        {"MPEG 1 layer III joint stereo 128", avulso_fixtures::mp3(r.p("m.mp3"), 0.5), "1:M.MP3", "44", "STEREO", "128",
         "KBit/s", "III"},
        {"MPEG 2 layer II mono", avulso_fixtures::mpeg(r.p("m2.mp2"), 0.5, {"-c:a", "mp2", "-ar", "22050", "-ac", "1", "-b:a", "64k"}),
         "1:M2.MP2", "22", "MONO", "64", "KBit/s", "II"},
    };
    auto& w = r.abre();
    EXPECT_EQ(w.lblArquivo->text(), QStringLiteral("SEM ARQUIVO"));
    EXPECT_FALSE(w.lblMinutos->isVisible());
    EXPECT_FALSE(w.lblTaxa->isVisible());
    EXPECT_FALSE(w.lblCamada->isVisible());
    EXPECT_FALSE(w.lblPontos->isVisible()) << "no stray colon without the digits";
    EXPECT_FALSE(w.lblKhz->isVisible()) << "no unit without the rate";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.arquivo.isEmpty());
        ASSERT_TRUE(w.AbreArquivoPlayer(c.arquivo));
        EXPECT_EQ(w.lblArquivo->text(), c.rotulo);
        EXPECT_EQ(w.lblTaxa->text(), c.taxa);
        EXPECT_EQ(w.lblModo->text(), c.modo);
        EXPECT_EQ(w.lblBits->text(), c.bits);
        EXPECT_EQ(w.lblUnidadeBits->text(), c.unidade);
        EXPECT_EQ(w.lblCamada->isVisible(), !c.camada.isEmpty());
        if (!c.camada.isEmpty()) {
            EXPECT_EQ(w.lblCamada->text(), c.camada);
        }
        EXPECT_TRUE(w.lblMinutos->isVisible());
        EXPECT_TRUE(w.lblPontos->isVisible());
        EXPECT_TRUE(w.lblKhz->isVisible());
    }
    // A list entry that has gone shows no file.
    w.ListaPlayer = {r.p("sumiu.mp3")};
    w.SelecionaFaixaPlayer(0);
    EXPECT_EQ(w.lblArquivo->text(), QStringLiteral("SEM ARQUIVO"));
}

TEST(Reprodutor, MenuFollowsThePlayerState)
{
    Rig r;
    const QString a = avulso_fixtures::wav(r.p("a.wav"), 5);
    auto& w = r.abre();
    struct Linha {
        const char* estado;
        std::function<void()> prepara;
        bool anteriorProxima, preferencias;
        const char* play;
        bool pauseStop;
        const char* pause;
    } linhas[] = {
        {"empty", [] {}, false, true, "&Play", false, "&Pause"},
        {"one entry, stopped", [&] { w.AbreArquivoPlayer(a); }, false, true, "&Play", false, "&Pause"},
        {"two entries, playing", [&] { w.ArquivosSoltos({a, a}); }, true, false, "&Restart", true, "&Pause"},
        {"paused", [&] { w.btnPauseClick(); }, true, false, "&Restart", true, "&UnPause"},
        {"resumed", [&] { w.btnPauseClick(); }, true, false, "&Restart", true, "&Pause"},
        {"stopped", [&] { w.btnStopClick(); }, true, true, "&Play", false, "&Pause"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.estado);
        l.prepara();
        w.AtualizaMenu();
        EXPECT_EQ(w.Anterior1->isEnabled(), l.anteriorProxima);
        EXPECT_EQ(w.Proxima1->isEnabled(), l.anteriorProxima);
        EXPECT_EQ(w.Preferences1->isEnabled(), l.preferencias);
        EXPECT_EQ(w.Play1->text(), QString::fromUtf8(l.play));
        EXPECT_EQ(w.Pause1->isEnabled(), l.pauseStop);
        EXPECT_EQ(w.Stop1->isEnabled(), l.pauseStop);
        EXPECT_EQ(w.Pause1->text(), QString::fromUtf8(l.pause));
    }
}

TEST(Reprodutor, VolumeStepsAreClampedAndOnlyWhileOpen)
{
    Rig r;
    const QString a = avulso_fixtures::wav(r.p("a.wav"), 5);
    auto& w = r.abre();
    w.btnDecVolumeClick(); // not open: nothing
    EXPECT_EQ(w.volumeEsquerdo(), 65535);
    w.ArquivosSoltos({a});
    struct Caso {
        quint16 l, r;
        int passo;
        quint16 l2, r2;
    } casos[] = {{65535, 65535, +1, 65535, 65535}, {65535, 65535, -1, 60535, 60535}, {3000, 64000, -1, 0, 59000},
                 {62000, 100, +1, 65535, 5100},    {0, 0, -1, 0, 0}};
    for (const Caso& c : casos) {
        w.setVolumeDispositivo(c.l, c.r);
        c.passo > 0 ? w.btnIncVolumeClick() : w.btnDecVolumeClick();
        EXPECT_EQ(w.volumeEsquerdo(), c.l2);
        EXPECT_EQ(w.volumeDireito(), c.r2);
    }
    // The gain reaches what is played: silence at 0.
    r.clock.advance(300);
    EXPECT_EQ(w.analisador().peak(0), 0.0f);
}

// Closed on a full disk: the settings file is read back as it was and the player says why
// (before, an empty file took its place and nothing was said).
TEST(Reprodutor, SettingsOnAFullDiskKeepTheOldOnes)
{
    tavro::test::DiscoCheio disco(256);
    if (!disco.ok())
        GTEST_SKIP() << disco.porque().toStdString();
    Rig r;
    QDir().mkpath(r.p("config"));
    ASSERT_TRUE(QFile::link(disco.pasta(), r.p("config/SwiftSoft")));
    const QByteArray antigo("[General]\nLeft=10\nTop=20\nBuffers=100\n");
    QFile f(r.ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(antigo) == antigo.size());
    f.close();
    auto& w = r.abre();
    EXPECT_EQ(w.Preferencias.buffers, 100);
    ASSERT_TRUE(disco.enche());
    w.Preferencias.buffers = 50;
    w.close();
    EXPECT_EQ(r.msgs.texts(), QStringList{QStringLiteral("Não foi possível gravar as preferências do player em %1: não há "
                                                         "espaço livre no disco.")
                                              .arg(r.ini())});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antigo);
}

TEST(Reprodutor, SettingsDefaultCentredAndWrittenOnClose)
{
    Rig r;
    auto& w = r.abre();
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.Left, (tela.width() - 225) / 2);
    EXPECT_EQ(w.Top, (tela.height() - 166) / 2);
    EXPECT_EQ(w.Preferencias.buffers, 64);
    EXPECT_EQ(w.Preferencias.deviceId, -1);
    EXPECT_EQ(w.Preferencias.cbMode, 2);
    EXPECT_EQ(w.width(), 225);
    EXPECT_EQ(w.height(), 166);
    EXPECT_FALSE(QFile::exists(r.ini()));
    w.Preferencias.buffers = 100;
    w.close();
    QSettings s(r.ini(), QSettings::IniFormat);
    EXPECT_EQ(s.allKeys().size(), 6);
    for (const char* k : {"Left", "Top", "Buffers", "BufferSize", "DeviceID", "CBMode"})
        EXPECT_TRUE(s.contains(QLatin1String(k))) << k;
    EXPECT_EQ(s.value("Buffers").toInt(), 100);
    EXPECT_EQ(s.value("DeviceID").toInt(), -1);

    // Read back by the next start; an unreadable value keeps its default.
    s.setValue("CBMode", "x");
    s.sync();
    Rig r2;
    QDir().mkpath(QFileInfo(r2.ini()).path());
    QFile::copy(r.ini(), r2.ini());
    auto& w2 = r2.abre();
    EXPECT_EQ(w2.Preferencias.buffers, 100);
    EXPECT_EQ(w2.Preferencias.cbMode, 2);
}
