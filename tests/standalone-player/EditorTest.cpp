// The play-list editor and the preferences, opened from the player and on their own.
#include "Rig.h"

#include "standalone-player/UPlaylistEditor.h"
#include "standalone-player/UPreferences.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::avulso;

namespace {
// Five paths under /m that no test creates, so they stand for entries the editor cannot read;
// several tests reset ListaEditor to this list to start from a known order.
QStringList cinco() { return {"/m/0.mp3", "/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3"}; }
} // namespace

TEST(Editor, MovesShufflesRemovesAndDragsBetweenTheLists)
{
    Rig r;
    QDir().mkpath(r.p("drives/d/Musicas"));
    fs::PathMap mapa(r.dir.path());
    // The last argument answers each draw over n places; returning n - 1 makes every draw pick the
    // last place, so the shuffle below comes out the same each run.
    TPlaylistEditor e(cinco(), QStringLiteral("/m/lista.m3u"), mapa, r.clock, [](int n) { return n - 1; });
    e.show();
    EXPECT_FALSE(e.ListaAlterada);
    // The title carries only the list file's name, not its folder.
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Editor de Lista - lista.m3u"));
    EXPECT_EQ(e.PlayListBox->count(), 5);
    EXPECT_EQ(e.PlayListBox->item(0)->text(), QStringLiteral("0.mp3"));

    // Rows 0 and 2 moved to 4.
    e.PlayListBox->item(0)->setSelected(true);
    e.PlayListBox->item(2)->setSelected(true);
    // The selected entries are taken out and put back, in their order, before the entry that was
    // on row 4: removing 0 and 2 from 0..4 leaves 1,3,4, and inserting before 4 gives 1,3,0,2,4;
    // then the selection is cleared and the list marked changed.
    e.MoveSelecionados(4);
    EXPECT_EQ(e.ListaEditor, (QStringList{"/m/1.mp3", "/m/3.mp3", "/m/0.mp3", "/m/2.mp3", "/m/4.mp3"}));
    EXPECT_TRUE(e.ListaAlterada);
    EXPECT_TRUE(e.PlayListBox->selectedItems().isEmpty());
    // And a later row moved up.
    e.PlayListBox->item(4)->setSelected(true);
    e.MoveSelecionados(0);
    EXPECT_EQ(e.ListaEditor.first(), QStringLiteral("/m/4.mp3"));

    // The shuffle moves each entry i in turn to the drawn place (here always the last).
    e.ListaEditor = cinco();
    // With every draw at the last place, from 0,1,2,3,4: i=0 moves 0 giving 1,2,3,4,0; i=1 moves 2
    // giving 1,3,4,0,2; i=2 moves 4 giving 1,3,0,2,4; i=3 moves 2 giving 1,3,0,4,2; i=4 moves the
    // last entry onto itself.
    e.RandomizeButtonClick();
    EXPECT_EQ(e.ListaEditor, (QStringList{"/m/1.mp3", "/m/3.mp3", "/m/0.mp3", "/m/4.mp3", "/m/2.mp3"}));

    // The folder browser: drive D: of the drive map, the mask with case ignored.
    avulso_fixtures::wav(r.p("drives/d/Musicas/B.WAV"), 0.1);
    avulso_fixtures::wav(r.p("drives/d/Musicas/a.wav"), 0.1);
    fixtures::writeFile(r.p("drives/d/Musicas/leia.txt"), "x");
    // The drive letter picks the drive folder under the map's root, here drives/d.
    e.MudaDrive(QLatin1Char('d'));
    e.MudaPasta(r.p("drives/d/Musicas"));
    // Only the two .wav files match the mask; leia.txt is left out.
    ASSERT_EQ(e.FileListBox->count(), 2);
    // a.wav comes before B.WAV, so the sort ignores case too.
    EXPECT_EQ(e.FileListBox->item(0)->text(), QStringLiteral("a.wav"));
    // Add stays disabled until some file is selected.
    EXPECT_FALSE(e.AddButton->isEnabled());
    e.FileListBox->item(0)->setSelected(true);
    e.FileListBox->item(1)->setSelected(true);
    EXPECT_TRUE(e.AddButton->isEnabled());

    // Dragging files onto row 1 inserts them there; the cursor says "add".
    const QPoint linha1 = e.PlayListBox->visualItemRect(e.PlayListBox->item(1)).center();
    EXPECT_TRUE(e.ListDragOver(e.PlayListBox, e.FileListBox, linha1));
    EXPECT_EQ(e.cursorArraste(), 2);
    EXPECT_TRUE(e.Marcador->isVisible());
    // Leaving the list during a drag starts the auto-scroll; the next drag-over inside it stops
    // the scroll.
    e.ListDragLeave();
    EXPECT_TRUE(e.rolagemAtiva());
    EXPECT_TRUE(e.ListDragOver(e.PlayListBox, e.FileListBox, linha1));
    EXPECT_FALSE(e.rolagemAtiva());
    EXPECT_FALSE(e.ListDragOver(e.PlayListBox, e.FileListBox, QPoint(5, 2000))); // no row there
    e.ListDragDrop(e.PlayListBox, e.FileListBox, linha1);
    e.ListEndDrag();
    EXPECT_FALSE(e.Marcador->isVisible());
    // The list was 1,3,0,4,2 after the shuffle; the two files go in at row 1, in folder-list
    // order, written as drive-letter paths with backslashes, giving seven entries.
    EXPECT_EQ(e.ListaEditor.mid(0, 4),
              (QStringList{"/m/1.mp3", "D:\\Musicas\\a.wav", "D:\\Musicas\\B.WAV", "/m/3.mp3"}));
    e.PlayListBox->setCurrentRow(1);
    // The drive path is found through the map, so the file's header can be read; row 0 names no
    // file on disk.
    EXPECT_EQ(e.InfoLabel->text(), QStringLiteral("WAVE - PCM 44100 Hz; 16 Bit; Stereo"));
    e.PlayListBox->setCurrentRow(0);
    EXPECT_EQ(e.InfoLabel->text(), QStringLiteral("Unknown File"));

    // Dragging play-list rows onto the folder list removes them ("delete" cursor).
    e.PlayListBox->clearSelection();
    e.PlayListBox->item(1)->setSelected(true);
    e.PlayListBox->item(2)->setSelected(true);
    const QPoint arquivo0 = e.FileListBox->visualItemRect(e.FileListBox->item(0)).center();
    EXPECT_TRUE(e.ListDragOver(e.FileListBox, e.PlayListBox, arquivo0));
    // From the play list onto the folder list the cursor is 3, against 2 when adding.
    EXPECT_EQ(e.cursorArraste(), 3);
    e.ListDragDrop(e.FileListBox, e.PlayListBox, arquivo0);
    e.ListEndDrag();
    // Seven entries less the two selected ones.
    EXPECT_EQ(e.ListaEditor.size(), 5);
    EXPECT_FALSE(e.ListaEditor.contains(QStringLiteral("D:\\Musicas\\a.wav")));

    // Clearing empties the list, so the label reads "Empty" and Clear is disabled.
    e.ClearButtonClick();
    EXPECT_EQ(e.InfoLabel->text(), QStringLiteral("Empty"));
    EXPECT_FALSE(e.ClearButton->isEnabled());
    e.reject();
}

TEST(Editor, MenuKeepsTheListOnAFailedOpenAndAsksOnOk)
{
    Rig r;
    fs::PathMap mapa(r.dir.path());
    const QString a = avulso_fixtures::mp3(r.p("a.mp3"), 0.5);
    ASSERT_FALSE(a.isEmpty());
    // ruim.m3u names only a file that does not exist, so it keeps no entry; boa.m3u names the MP3
    // made above.
    fixtures::writeFile(r.p("ruim.m3u"), (r.p("sumiu.mp3") + "\r\n").toUtf8());
    fixtures::writeFile(r.p("boa.m3u"), (a + "\r\n").toUtf8());
    TPlaylistEditor e(cinco(), r.p("velha.m3u"), mapa, r.clock, [](int) { return 0; });

    // A list that does not load leaves the list and its name as they were.
    r.dialogs.answers = {r.p("ruim.m3u")};
    e.OpenPlaylist1Click();
    EXPECT_EQ(r.msgs.texts(), QStringList{"Unable to load Playlist!"});
    EXPECT_EQ(e.ListaEditor, cinco());
    EXPECT_EQ(e.NomeLista, r.p("velha.m3u"));

    r.dialogs.answers = {r.p("boa.m3u")};
    e.AppendPlaylist1Click();
    EXPECT_EQ(e.ListaEditor.last(), a);
    EXPECT_TRUE(e.ListaAlterada);
    // Row 5 is the appended entry, after the five from cinco().
    e.PlayListBox->setCurrentRow(5);
    EXPECT_EQ(e.InfoLabel->text(), QStringLiteral("ISO MPEG 1 - Layer III; 44,100 kHz; 128 KBit/s; Joint Stereo;"));

    // A save that cannot be written keeps the flag and says so.
    QDir().mkpath(r.p("velha.m3u/ocupada"));
    r.msgs.shown.clear();
    // Save writes to NomeLista without asking for a name, so it meets that folder.
    e.SavePlaylist1Click();
    EXPECT_EQ(r.msgs.texts(), QStringList{"Unable to save Playlist!"});
    EXPECT_TRUE(e.ListaAlterada);

    r.dialogs.answers = {r.p("boa.m3u")};
    // A successful open replaces the list, clears the changed flag and renames the window.
    e.OpenPlaylist1Click();
    EXPECT_EQ(e.ListaEditor, QStringList{a});
    EXPECT_FALSE(e.ListaAlterada);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Editor de Lista - boa.m3u"));
}

TEST(Editor, FromThePlayerCancelKeepsItsListAndOkSavesAnUnnamedList)
{
    Rig r;
    const QString a = avulso_fixtures::wav(r.p("a.wav"), 3);
    const QString b = avulso_fixtures::wav(r.p("b.wav"), 3);
    auto& w = r.abre();
    w.ArquivosSoltos({a, b});
    ASSERT_TRUE(w.tocando());

    // Cancel after changes: the player's list untouched, no question.
    r.responde = [](QDialog& d) {
        auto& e = dynamic_cast<TPlaylistEditor&>(d);
        e.ClearButtonClick();
        e.reject();
        return int(d.result());
    };
    w.btnPlayListClick();
    EXPECT_EQ(w.ListaPlayer, (QStringList{a, b}));
    EXPECT_TRUE(r.msgs.shown.isEmpty());
    EXPECT_TRUE(w.tocando());

    // OK on the changed unnamed list: the question, then "Salvar Lista Como...".
    r.responde = [&](QDialog& d) {
        auto& e = dynamic_cast<TPlaylistEditor&>(d);
        e.PlayListBox->item(0)->setSelected(true);
        e.RemoveButtonClick();
        e.accept();
        return int(d.result());
    };
    r.dialogs.answers = {r.p("nova.m3u")};
    w.btnPlayListClick();
    // Accepting a changed list first asks to confirm; since the player's list has no name, it then
    // asks for one, proposing "noname.m3u".
    ASSERT_EQ(r.msgs.shown.size(), 1);
    EXPECT_EQ(r.msgs.shown[0].kind, app::MessageKind::Confirm);
    EXPECT_EQ(r.msgs.shown[0].text, QStringLiteral("Save Changes to the PlayList ?"));
    ASSERT_EQ(r.dialogs.asked.size(), 1);
    EXPECT_EQ(r.dialogs.asked[0].caption, QStringLiteral("Salvar Lista Como..."));
    EXPECT_EQ(r.dialogs.asked[0].fileName, QStringLiteral("noname.m3u"));
    EXPECT_EQ(w.ListaPlayer, QStringList{b});
    EXPECT_EQ(w.NomeListaPlayer, r.p("nova.m3u"));
    // The label shows the 1-based position and the file name in capitals.
    EXPECT_EQ(w.lblArquivo->text(), QStringLiteral("1:B.WAV"));
    EXPECT_TRUE(w.tocando()); // it was playing: it plays the new list's first entry
    QStringList lida;
    fs::PathMap mapa(r.dir.path());
    ASSERT_TRUE(CarregarListaM3u(r.p("nova.m3u"), lida, mapa));
    EXPECT_EQ(lida, QStringList{b});
}

TEST(Preferences, TotalSizeDeviceAndCallbackMode)
{
    PreferenciasSaida p;
    p.buffers = 100;
    p.bufferSize = 2048;
    p.deviceId = 1;
    // The last argument is the loaded format's bytes per second: 44100 frames of 4 bytes, 176400.
    TPreferencesForm f(p, {QStringLiteral("Placa 1"), QStringLiteral("Placa 2")}, 44100 * 4);
    // 100 buffers of 2048 bytes are 204800 bytes, 200 Kb at 1024 bytes each; 204800 / 176400 is
    // 1.161 s, shown with two decimals and a comma.
    EXPECT_EQ(f.lblTamanho->text(), QStringLiteral("200 Kb - 1,16 seconds"));
    EXPECT_EQ(f.cbDispositivo->count(), 3);
    EXPECT_EQ(f.cbDispositivo->itemText(0), NomeDispositivoPadrao());
    // The default device takes index 0, so device id 1 sits at index 2.
    EXPECT_EQ(f.cbDispositivo->currentIndex(), 2);
    EXPECT_TRUE(f.rbThread->isChecked());
    EXPECT_FALSE(f.rbInterrupt->isEnabled());
    f.tbBuffers->setValue(10);
    // The slider and the spin box follow each other both ways.
    EXPECT_EQ(f.seBuffers->value(), 10);
    // 10 x 2048 = 20480 bytes = 20 Kb; 20480 / 176400 = 0.116, shown as 0,12.
    EXPECT_EQ(f.lblTamanho->text(), QStringLiteral("20 Kb - 0,12 seconds"));
    f.seBuffers->setValue(200);
    EXPECT_EQ(f.tbBuffers->value(), 200);
    f.cbDispositivo->setCurrentIndex(0);
    f.rbWindow->setChecked(true);
    f.btnOkClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Index 0 gives device -1; the 200 comes from the spin box.
    EXPECT_EQ(f.resultado(), (PreferenciasSaida{200, 2048, -1, 0}));

    // No format loaded: the size alone; no device: the setting stays.
    TPreferencesForm g(p, {}, 0);
    EXPECT_EQ(g.lblTamanho->text(), QStringLiteral("200 Kb"));
    g.btnOkClick();
    // With no device names the combo has nothing to choose, so the id passed in comes back.
    EXPECT_EQ(g.resultado().deviceId, 1);
}
