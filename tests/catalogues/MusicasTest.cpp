// The music catalogue in process: the batch import table, the tag editor's merge rules, the
// tools and the printed lists.
#include "Catalogo.h"
#include "MessageBoxReader.h"
#include "PdfText.h"
#include "catalogues/Musicas/Cadastro.h"
#include "catalogues/Musicas/Cadastro2.h"
#include "catalogues/Musicas/U_Ferramentas.h"
#include "catalogues/Musicas/U_FrmAutoCadMusica.h"
#include "catalogues/Musicas/U_InfAudio.h"
#include "platform/media/Id3v1.h"
#include "platform/media/Probe.h"
#include "platform/media/WaveInfo.h"
#include "platform/report/Report.h"
#include "shared/ID3v2.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using catalogo_test::Estacao;

namespace {

// Adds to the station a TDM data module on its database and folder, and a tag editor window that
// the import uses.
struct Catalogo : Estacao {
    explicit Catalogo(const QString& nome) : Estacao(nome), dm(db, station.folder)
    {
        // The data module's data is opened once here, before any test touches `dm`.
        dm.AbreDados();
    }
    void musica(const QString& disp, const QString& nome, const QString& interp, const QString& drive = QStringLiteral("C:"),
                const QString& ext = QStringLiteral("MP3"))
    {
        // A song inserted directly, with MUS_NOMECOMPLETO built as "name - interpreter". Drive C:
        // and extension MP3 are the defaults.
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_NOMECOMPLETO, MUS_DRIVE, "
                               "MUS_EXTENSAO, MUS_TIPO, MUS_CATEGORIA) VALUES (:D, :N, :I, :NC, :DR, :E, 'M', 'TODAS')"),
                {{QStringLiteral("D"), disp}, {QStringLiteral("N"), nome}, {QStringLiteral("I"), interp},
                 {QStringLiteral("NC"), nome + QStringLiteral(" - ") + interp}, {QStringLiteral("DR"), drive},
                 {QStringLiteral("E"), ext}});
    }
    QString alvo(const QString& codigo, const QString& ext = QStringLiteral("MP3"))
    {
        // Where an imported song is expected: the drive's Musicas folder, file named by code and
        // extension, e.g. ".../drives/C/Musicas/00001.MP3".
        return drive(QLatin1Char('C')) + QStringLiteral("/Musicas/") + codigo + QLatin1Char('.') + ext;
    }
    // "code|name|interpreter|composer" of every song in code order.
    QStringList linhas()
    {
        // COALESCE turns null columns into empty fields, so a song without composer reads
        // "00001|ABC|XYZ|".
        return coluna(QStringLiteral("SELECT MUS_DISPOSITIVO || '|' || COALESCE(MUS_NOME, '') || '|' || COALESCE(MUS_INTERPRETE, '') "
                                     "|| '|' || COALESCE(MUS_COMPOSITOR, '') FROM TB_MUSICAS ORDER BY MUS_CODIGO"));
    }
    // Declared after the base class, so the database it is built on is already open.
    TDM dm;
    TFrmInfAudio tag;
};

} // namespace

TEST(MusicasImportacao, FileNamePatternsAndPartRules)
{
    struct Caso { const char* arquivo; int seq; const char* nome; const char* interp; const char* comp; };
    // `seq` picks the order of the dash-separated parts. Seq 1 reads "ABC - XYZ" as name then
    // interpreter, and seq 0 the other way round. With no dash under seq 0 the whole base name
    // becomes the interpreter and the name stays empty. Seqs 6 and 7 take the fixed interpreter
    // "FIX". Seq 8 keeps the whole file name, extension included, as the song name. "BOX" fills
    // the composer whenever the name gives none.
    const Caso casos[] = {
        {"ABC - XYZ.MP3", 1, "ABC", "XYZ", "BOX"},
        {"ABC - XYZ.MP3", 0, "XYZ", "ABC", "BOX"},
        {"SEMTRACO.MP3", 0, "", "SEMTRACO", "BOX"},
        {"I - C - M.mp3", 2, "M", "I", "C"},
        {"C - I - M.mp3", 3, "M", "I", "C"},
        {"M - I - C.mp3", 4, "M", "I", "C"},
        {"M - C - I.mp3", 5, "M", "I", "C"},
        {"C - M.mp3", 6, "M", "FIX", "C"},
        {"M - C.mp3", 7, "M", "FIX", "C"},
        {"Tudo.mp3", 8, "Tudo.mp3", "FIX", "BOX"},
    };
    for (const Caso& c : casos) {
        const PartesMusica p = PartesDoNome(QString::fromUtf8(c.arquivo), c.seq, QStringLiteral("FIX"), QStringLiteral("BOX"));
        EXPECT_EQ(p.nome, QString::fromUtf8(c.nome)) << c.arquivo << " " << c.seq;
        EXPECT_EQ(p.interprete, QString::fromUtf8(c.interp)) << c.arquivo << " " << c.seq;
        EXPECT_EQ(p.compositor, QString::fromUtf8(c.comp)) << c.arquivo << " " << c.seq;
    }
}

TEST(MusicasImportacao, CodesDuplicatesTagsCopiesAndMoves)
{
    Catalogo e(QStringLiteral("mus-import"));
    OpcoesImportacao op;
    op.sequencia = 1;
    op.compositor = QStringLiteral("COMPOSITOR");
    op.generoNome = QStringLiteral("<TODOS>");

    // Empty catalogue: 00001; the copy carries the tag and the same audio; the source keeps its audio.
    const QString a = e.mp3(e.emOrigem(QStringLiteral("ABC - XYZ.MP3")));
    const QByteArray audio = Estacao::bytes(a);
    ResultadoImportacao r = ImportaMusicas(e.dm, &e.tag, {a}, op);
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(e.linhas(), QStringList{QStringLiteral("00001|ABC|XYZ|COMPOSITOR")});
    const QByteArray copia = Estacao::bytes(e.alvo(QStringLiteral("00001")));
    // The copy starts with an ID3 header and ends with the source's exact bytes, so the tag is
    // placed in front of untouched audio.
    ASSERT_TRUE(copia.startsWith("ID3"));
    EXPECT_TRUE(copia.endsWith(audio)) << "the audio after the tag changed";
    TID3v2 t;
    ASSERT_TRUE(t.LeTag(e.alvo(QStringLiteral("00001"))));
    EXPECT_EQ(t.Title(), QStringLiteral("ABC"));
    EXPECT_EQ(t.Artist(), QStringLiteral("XYZ"));
    EXPECT_EQ(t.Composer(), QStringLiteral("COMPOSITOR"));

    // The same name and interpreter again: skipped, no code used. Next after 00041 is 00042.
    e.musica(QStringLiteral("00041"), QStringLiteral("X"), QStringLiteral("Y"));
    const QString dup = e.mp3(e.emOrigem(QStringLiteral("ABC - XYZ (2).MP3")));
    // The name is renamed to lower case. The next import still counts it as a duplicate of
    // ABC/XYZ, so the comparison ignores case.
    QFile::rename(dup, e.emOrigem(QStringLiteral("abc - xyz.mp3")));
    const QString wma = e.wma(e.emOrigem(QStringLiteral("WMA - ARQ.WMA")));
    // The WMA checks below need the encoded file to exist.
    ASSERT_FALSE(wma.isEmpty());
    const QByteArray audioWma = Estacao::bytes(wma);
    r = ImportaMusicas(e.dm, &e.tag, {e.emOrigem(QStringLiteral("abc - xyz.mp3")), wma}, op);
    EXPECT_EQ(r.duplicados, 1);
    EXPECT_EQ(r.importados, 1);
    // The WMA takes the code after 00041 and is copied unchanged, with no tag.
    EXPECT_EQ(Estacao::bytes(e.alvo(QStringLiteral("00042"), QStringLiteral("WMA"))), audioWma);
    EXPECT_EQ(Estacao::bytes(wma), audioWma) << "a WMA file is never tagged";

    // Move: three files, each imported, the sources gone.
    op.manter = false;
    op.sequencia = 0;
    QStringList tres;
    for (const char* n : {"A - UM.wav", "B - DOIS.wav", "C - TRES.wav"})
        tres << e.wav(e.emOrigem(QString::fromUtf8(n)));
    r = ImportaMusicas(e.dm, &e.tag, tres, op);
    EXPECT_EQ(r.importados, 3);
    for (const QString& f : tres)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    // The three WAVE files take 00043, 00044 and 00045, so the last one is 00045.
    const QString wavAlvo = e.alvo(QStringLiteral("00045"), QStringLiteral("WAV"));
    ASSERT_TRUE(QFile::exists(wavAlvo));
    // A tagged WAVE file still reads as audio.
    EXPECT_NEAR(tavro::media::exactDuration(wavAlvo), 0.3, 0.02);
    EXPECT_NEAR(tavro::media::readWave(wavAlvo).duration, 0.3, 0.02);
}

TEST(MusicasImportacao, CodesPastTheFifthDigitNeverReplaceAFile)
{
    Catalogo e(QStringLiteral("mus-cem-mil"));
    // With 99999 and 100000 taken, the next code is 100001. The file already named 100000.MP3 must
    // keep its bytes.
    e.musica(QStringLiteral("99999"), QStringLiteral("A"), QStringLiteral("B"));
    e.musica(QStringLiteral("100000"), QStringLiteral("C"), QStringLiteral("D"));
    QDir().mkpath(e.drive(QLatin1Char('C')) + QStringLiteral("/Musicas"));
    fixtures::writeFile(e.alvo(QStringLiteral("100000")), QByteArray("first song"));
    OpcoesImportacao op;
    const QString f = e.mp3(e.emOrigem(QStringLiteral("NOVO - NOME.mp3")));
    const ResultadoImportacao r = ImportaMusicas(e.dm, &e.tag, {f}, op);
    EXPECT_EQ(r.ultimoCodigo, QStringLiteral("100001"));
    EXPECT_EQ(Estacao::bytes(e.alvo(QStringLiteral("100000"))), QByteArray("first song"));
}

TEST(MusicasImportacao, AFailedCopyLeavesNoRowAndIsNamedOnce)
{
    Catalogo e(QStringLiteral("mus-falha"));
    // The drive's Musicas folder is a file: nothing can be copied there.
    QDir().mkpath(e.drive(QLatin1Char('D')));
    // A plain file named Musicas blocks the copy. The move option must then leave the source in
    // place and add no row.
    fixtures::writeFile(e.drive(QLatin1Char('D')) + QStringLiteral("/Musicas"), QByteArray("x"));
    OpcoesImportacao op;
    op.drive = QStringLiteral("D:");
    op.manter = false;
    const QString f = e.mp3(e.emOrigem(QStringLiteral("X - Y.mp3")));
    const ResultadoImportacao r = ImportaMusicas(e.dm, &e.tag, {f}, op);
    // Failures are listed by file name only, without the folder.
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("X - Y.mp3")});
    EXPECT_TRUE(e.linhas().isEmpty());
    EXPECT_TRUE(QFile::exists(f));
}

TEST(MusicasImportacao, FilesTheDecoderCannotPlayArePassedOverAndNamed)
{
    Catalogo e(QStringLiteral("mus-sem-audio"));
    OpcoesImportacao op;
    op.generoNome = QStringLiteral("<TODOS>");
    // Six files that no deck can play. Their bytes are kept to show later that none of them was
    // tagged.
    const QStringList ruins = e.semAudio();
    QList<QByteArray> antes;
    for (const QString& f : ruins)
        antes << Estacao::bytes(f);
    const QString boa = e.mp3(e.emOrigem(QStringLiteral("BANDA - CANCAO.mp3")));
    const ResultadoImportacao r = ImportaMusicas(e.dm, &e.tag, QStringList(ruins) << boa, op);
    EXPECT_EQ(r.importados, 1);
    // Failures are named in the order the files were given.
    EXPECT_EQ(r.falhas, (QStringList{QStringLiteral("VAZIO - ZERO.mp3"), QStringLiteral("CORTADO - MEIO.mp3"),
                                     QStringLiteral("TEXTO - LEIAME.mp3"), QStringLiteral("ENORME - WAVE.wav"),
                                     QStringLiteral("CURTO - CINCO MIL.mp3"), QStringLiteral("MENTIRA - QUATRO GIGAS.wav")}));
    // The good song takes the first code; nothing of the others reached the catalogue or the drive.
    EXPECT_EQ(e.linhas(), QStringList{QStringLiteral("00001|CANCAO|BANDA|")});
    EXPECT_EQ(QDir(e.drive(QLatin1Char('C')) + QStringLiteral("/Musicas")).entryList(QDir::Files), QStringList{QStringLiteral("00001.MP3")});
    for (qsizetype i = 0; i < ruins.size(); ++i)
        EXPECT_EQ(Estacao::bytes(ruins.at(i)), antes.at(i)) << "no tag written into " << ruins.at(i).toStdString();
}

TEST(MusicasImportacao, AFileWhoseNameTheDatabaseCannotHoldIsLeftOutAloneAndTheOthersGoOn)
{
    Catalogo e(QStringLiteral("mus-charset"));
    OpcoesImportacao op;
    op.generoNome = QStringLiteral("<TODOS>");
    // With `maiusculas` false the names keep their case, so "Canção" can be checked as written.
    op.maiusculas = false;
    const QString um = e.mp3(e.emOrigem(QStringLiteral("Cantor Um - Canção.mp3")));
    const QString emoji = e.mp3(e.emOrigem(QStringLiteral("Cantor - Musica 😀 Emoji.mp3")));
    const QString grego = e.mp3(e.emOrigem(QStringLiteral("Αλφα - Musica.mp3")));
    const QString dois = e.mp3(e.emOrigem(QStringLiteral("Cantor Dois - Música €.mp3")));
    const QByteArray antes = Estacao::bytes(emoji);
    const ResultadoImportacao r = ImportaMusicas(e.dm, &e.tag, {um, emoji, grego, dois}, op);
    EXPECT_EQ(r.importados, 2);
    // Names the database cannot hold go to `recusados`, not to `falhas`. They use no code, so
    // "Música €" takes 00002.
    EXPECT_EQ(r.recusados, (QStringList{QStringLiteral("Cantor - Musica 😀 Emoji.mp3"), QStringLiteral("Αλφα - Musica.mp3")}));
    EXPECT_EQ(r.falhas, QStringList{});
    EXPECT_EQ(e.linhas(), (QStringList{QStringLiteral("00001|Canção|Cantor Um|"), QStringLiteral("00002|Música €|Cantor Dois|")}));
    EXPECT_EQ(QDir(e.drive(QLatin1Char('C')) + QStringLiteral("/Musicas")).entryList(QDir::Files),
              (QStringList{QStringLiteral("00001.MP3"), QStringLiteral("00002.MP3")}));
    EXPECT_EQ(Estacao::bytes(emoji), antes) << "no tag written into the file left out";
}

TEST(MusicasTag, MergeRulesOfTheTagEditor)
{
    Catalogo e(QStringLiteral("mus-tag"));
    const QString f = e.mp3(e.emOrigem(QStringLiteral("v1.mp3")));
    tavro::media::Id3v1Tag v1;
    v1.title = QStringLiteral("T1");
    v1.artist = QStringLiteral("A1");
    v1.album = QStringLiteral("AL1");
    v1.year = QStringLiteral("1999");
    v1.comment = QStringLiteral("C1");
    v1.track = 3;
    v1.genre = 17;
    // Only an ID3v1 tag at first, so the editor shows values read from it.
    ASSERT_TRUE(tavro::media::id3v1::write(f, v1));

    e.tag.MostraInformacoes(f);
    EXPECT_EQ(e.tag.TitleEdit->text(), QStringLiteral("T1"));
    // With a track number set, the version reads "1.1".
    EXPECT_EQ(e.tag.LVersao->text(), QStringLiteral("1.1"));
    EXPECT_EQ(e.tag.LMpegValido->text(), QStringLiteral("Sim"));
    EXPECT_TRUE(e.tag.LDuracao->text().endsWith(QStringLiteral(" seg.")));
    // The duration uses a comma as decimal separator and ends in " seg.".
    EXPECT_TRUE(e.tag.LDuracao->text().contains(QLatin1Char(',')));
    e.tag.GenreEdit->setText(QStringLiteral("Outro"));
    e.tag.EstiloEdit->setText(QStringLiteral("ignorado"));
    // The arguments are the path, title, artist, composer and genre. Album, track and comment are
    // carried over from the ID3v1 tag.
    e.tag.GravaTagArquivo(f, QStringLiteral("T2"), QStringLiteral("A2"), QStringLiteral("COMP"), QStringLiteral("ROCK"));
    TID3v2 t;
    ASSERT_TRUE(t.LeTag(f));
    ASSERT_TRUE(t.Exists());
    EXPECT_EQ(t.Title(), QStringLiteral("T2"));
    EXPECT_EQ(t.Album(), QStringLiteral("AL1"));
    EXPECT_EQ(t.Track(), 3);
    EXPECT_EQ(t.Comment(), QStringLiteral("C1"));
    EXPECT_EQ(t.Genre(), QString()) << "the genre box was filled, so the given genre is not applied";
    EXPECT_EQ(t.Estilo(), QString());

    // Composer cleared keeps the tag's composer; a track "x" removes the track.
    e.tag.MostraInformacoes(f);
    e.tag.TrackEdit->setText(QStringLiteral("x"));
    e.tag.GravaTagArquivo(f, QStringLiteral("T3"), QStringLiteral("A3"), QString(), QStringLiteral("ROCK"));
    ASSERT_TRUE(t.LeTag(f));
    EXPECT_EQ(t.Composer(), QStringLiteral("COMP"));
    EXPECT_EQ(t.Track(), 0);

    // WAVE: not MPEG; a WMA is left untouched.
    const QString w = e.wav(e.emOrigem(QStringLiteral("w.wav")));
    e.tag.MostraInformacoes(w);
    EXPECT_EQ(e.tag.LMpegValido->text(), QStringLiteral("Não"));
    const QString wma = e.emOrigem(QStringLiteral("m.wma"));
    fixtures::writeFile(wma, QByteArray("wma bytes"));
    e.tag.MostraInformacoes(wma);
    // A WMA file keeps its bytes even when a tag is written to it.
    e.tag.GravaTagArquivo(wma, QStringLiteral("X"), QStringLiteral("Y"), QString(), QString());
    EXPECT_EQ(Estacao::bytes(wma), QByteArray("wma bytes"));

    // "&Remover" twice: the second finds no ID3v2 tag and says so.
    e.tag.CaminhoMusica = [f] { return f; };
    e.tag.Remover();
    EXPECT_TRUE(e.mensagens.texts().isEmpty());
    e.tag.Remover();
    EXPECT_EQ(e.mensagens.texts(), QStringList{QStringLiteral("Não foi possível remover o tag do arquivo: ") + f});
}

TEST(MusicasFerramentas, SongsWithoutAudioDeleteAndMove)
{
    Catalogo e(QStringLiteral("mus-semaudio"));
    QDir().mkpath(e.drive(QLatin1Char('C')) + QStringLiteral("/Musicas"));
    for (int i = 1; i <= 5; ++i)
        e.musica(QStringLiteral("0000%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("I"));
    fixtures::writeFile(e.alvo(QStringLiteral("00001")), QByteArray("a"));
    fixtures::writeFile(e.alvo(QStringLiteral("00002")), QByteArray("b"));

    TFrm_SemAudio janela(e.dm);
    // Before any search, these three clicks only show their messages: two asking for a search
    // first, and one saying nothing is selected.
    janela.ExcluirTudoClick();
    janela.ProcessarClick();
    janela.ExcluirSelecionadaClick();
    janela.BuscarClick();
    EXPECT_EQ(janela.resultado().size(), 3);
    // Processing changes only the drive recorded for the three songs found, here to E:.
    janela.CBDrive->setCurrentText(QStringLiteral("E:"));
    janela.ProcessarClick();
    EXPECT_EQ(e.coluna(QStringLiteral("SELECT MUS_DRIVE FROM TB_MUSICAS ORDER BY MUS_DISPOSITIVO")),
              (QStringList{QStringLiteral("C:"), QStringLiteral("C:"), QStringLiteral("E:"), QStringLiteral("E:"), QStringLiteral("E:")}));
    janela.ExcluirTudoClick();
    // Deleting all removes exactly the three songs found. The songs with files remain.
    EXPECT_EQ(e.coluna(QStringLiteral("SELECT MUS_DISPOSITIVO FROM TB_MUSICAS ORDER BY 1")),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
    // Every message of the sequence, in the order shown, including the questions and the counts.
    EXPECT_EQ(e.mensagens.texts(),
              (QStringList{QStringLiteral("É necessário buscar as músicas sem áudio primeiro para depois excluí-las."),
                           QStringLiteral("É necessário buscar as músicas sem áudio primeiro para depois alterar a unidade delas."),
                           QStringLiteral("Nenhuma música foi selecionada."),
                           QStringLiteral("3 músicas não possuem áudio!"),
                           QStringLiteral("Todas as músicas sem áudio serão alteradas para a pasta \"Musicas\" da unidade \"E:\"\r\r Deseja realmente alterar?"),
                           QStringLiteral("3 músicas foram alteradas com êxito!"),
                           QStringLiteral("Obs: Verifique se não foi movida a pasta das músicas, ou se não há problema com o reconhecimento dos discos antes de efetuar tal operação!\r\rDeseja realmente excluir todas as músicas que não possuem áudio?"),
                           QStringLiteral("3 músicas foram excluídas com êxito!")}));
}

TEST(MusicasFerramentas, SongsWithoutAudioShowInTheirColumnsAsTheyAreFound)
{
    Catalogo e(QStringLiteral("mus-semaudio-grade"));
    QDir().mkpath(e.drive(QLatin1Char('C')) + QStringLiteral("/Musicas"));
    for (int i = 1; i <= 5; ++i)
        e.musica(QStringLiteral("0000%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("I%1").arg(i),
                 i == 4 ? QStringLiteral("E:") : QStringLiteral("C:"));
    fixtures::writeFile(e.alvo(QStringLiteral("00001")), QByteArray("a"));
    fixtures::writeFile(e.alvo(QStringLiteral("00002")), QByteArray("b"));

    TFrm_SemAudio janela(e.dm);
    QStringList cabecalhos;
    for (int c = 0; c < janela.DBGrid2->columnCount(); ++c)
        cabecalhos << janela.DBGrid2->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("Dispositivo"), QStringLiteral("Música"), QStringLiteral("Intérprete"),
                                       QStringLiteral("Unidade")}));
    // Each row arrives while the search goes on: "rows shown @ songs looked at".
    QStringList chegadas;
    // Logs "rows in the grid @ progress" each time a row is added. The first row appears when the
    // third song is checked, since 00001 and 00002 have files.
    QObject::connect(janela.DBGrid2->model(), &QAbstractItemModel::rowsInserted, &janela, [&] {
        chegadas << QStringLiteral("%1@%2").arg(janela.DBGrid2->rowCount()).arg(janela.Progresso->value());
    });
    janela.BuscarClick();
    EXPECT_EQ(chegadas, (QStringList{QStringLiteral("1@3"), QStringLiteral("2@4"), QStringLiteral("3@5")}));
    QStringList linhas;
    for (int r = 0; r < janela.DBGrid2->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < 4; ++c)
            celulas << janela.DBGrid2->item(r, c)->text();
        linhas << celulas.join(QLatin1Char('|'));
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("00003|N3|I3|C:"), QStringLiteral("00004|N4|I4|E:"),
                                   QStringLiteral("00005|N5|I5|C:")}));
    // The grid's current row follows the last row added.
    EXPECT_EQ(janela.DBGrid2->currentRow(), 2);
    EXPECT_EQ(janela.LCont->text(), QStringLiteral("3"));

    // Cancelled at the first hit: that row stays, and no final message.
    e.mensagens.shown.clear();
    // The first handler stays connected too. This one clicks Cancelar as soon as the first row
    // arrives, while the button is enabled.
    QObject::connect(janela.DBGrid2->model(), &QAbstractItemModel::rowsInserted, &janela, [&] {
        if (janela.BCancelar->isEnabled())
            janela.BCancelar->click();
    });
    janela.BuscarClick();
    EXPECT_EQ(janela.DBGrid2->rowCount(), 1);
    EXPECT_EQ(janela.resultado().size(), 1);
    EXPECT_EQ(e.mensagens.texts(), QStringList{});
}

// While the search runs, the window's buttons that would start another search or change the
// catalogue do nothing when clicked; closing the window stops the search with no final message.
TEST(MusicasFerramentas, TheSearchCannotBeStartedAgainNorItsResultChangedWhileItRuns)
{
    Catalogo e(QStringLiteral("mus-semaudio-ocupada"));
    QDir().mkpath(e.drive(QLatin1Char('C')) + QStringLiteral("/Musicas"));
    for (int i = 1; i <= 4; ++i)
        e.musica(QStringLiteral("0000%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("I%1").arg(i));
    const QString drives = QStringLiteral("SELECT MUS_DISPOSITIVO || MUS_DRIVE FROM TB_MUSICAS ORDER BY 1");
    const QStringList antes = e.coluna(drives);
    using Botao = QPushButton* TFrm_SemAudio::*;
    const Botao botoes[] = {&TFrm_SemAudio::BBuscar, &TFrm_SemAudio::BExcluirTudo, &TFrm_SemAudio::BExcluirSelecionada,
                            &TFrm_SemAudio::BProcessar};
    for (const Botao botao : botoes) {
        e.mensagens.shown.clear();
        TFrm_SemAudio janela(e.dm);
        int cliques = 0;
        QObject::connect(janela.DBGrid2->model(), &QAbstractItemModel::rowsInserted, &janela, [&] {
            // The chosen button is clicked once, when the second row arrives. `cliques` keeps
            // later rows from clicking again.
            if (janela.DBGrid2->rowCount() == 2 && cliques++ == 0)
                (janela.*botao)->click();
        });
        janela.BuscarClick();
        // The click changed nothing: the search still finds all four songs, shows its single final
        // message, leaves the drives as they were, and the button works again afterwards.
        EXPECT_EQ(janela.resultado().size(), 4) << (janela.*botao)->text().toStdString();
        EXPECT_EQ(e.mensagens.texts(), QStringList{QStringLiteral("4 músicas não possuem áudio!")})
            << (janela.*botao)->text().toStdString();
        EXPECT_EQ(e.coluna(drives), antes) << (janela.*botao)->text().toStdString();
        EXPECT_TRUE((janela.*botao)->isEnabled()) << "usable again once the search ended";
    }
    e.mensagens.shown.clear();
    TFrm_SemAudio janela(e.dm);
    QObject::connect(janela.DBGrid2->model(), &QAbstractItemModel::rowsInserted, &janela, [&] {
        // Closing at the second row stops the search with two rows and no final message.
        if (janela.DBGrid2->rowCount() == 2)
            janela.BSair->click();
    });
    janela.BuscarClick();
    EXPECT_EQ(janela.resultado().size(), 2);
    EXPECT_EQ(e.mensagens.texts(), QStringList{});
}

TEST(MusicasFerramentas, ThreeThousandMissingAreDeletedInBatches)
{
    Catalogo e(QStringLiteral("mus-tresmil"));
    {
        // 3000 rows inserted in one transaction, none with a file, so every one of them lacks
        // audio.
        tavro::db::Transaction t(e.db);
        for (int i = 0; i < 3000; ++i)
            e.db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_DRIVE, MUS_EXTENSAO) VALUES (:D, 'C:', 'MP3')"),
                      {{QStringLiteral("D"), QString::number(i).rightJustified(5, QLatin1Char('0'))}});
        t.commit();
    }
    const QList<Musica> sem = e.dm.MusicasSemAudio();
    ASSERT_EQ(sem.size(), 3000);
    QList<int> codigos;
    for (const Musica& m : sem)
        codigos << m.codigo;
    // `ExcluiMusicas` returns the number of rows deleted: all 3000, leaving the table empty.
    EXPECT_EQ(e.dm.ExcluiMusicas(codigos), 3000);
    EXPECT_EQ(e.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MUSICAS")).toInt(), 0);
}

TEST(MusicasFerramentas, GenreRegister)
{
    Catalogo e(QStringLiteral("mus-genero"));
    // The name is stored in upper case: "rock" is found below as 'ROCK'. The same name in another
    // case counts as a duplicate.
    EXPECT_EQ(e.dm.GravaGenero(0, QStringLiteral("rock")), TDM::ResultadoGenero::Gravado);
    EXPECT_EQ(e.dm.GravaGenero(0, QStringLiteral("ROCK")), TDM::ResultadoGenero::Duplicado);
    const int rock = e.db.scalar(QStringLiteral("SELECT GEN_CODIGO FROM TB_GENERO WHERE GEN_NOME = 'ROCK'")).toInt();
    // Saving a genre under its own code and its unchanged name still reports a duplicate.
    EXPECT_EQ(e.dm.GravaGenero(rock, QStringLiteral("ROCK")), TDM::ResultadoGenero::Duplicado);
    EXPECT_EQ(e.dm.GravaGenero(e.dm.CodigoTodos(), QStringLiteral("OUTRO")), TDM::ResultadoGenero::Protegido);
    EXPECT_FALSE(e.dm.ExcluiGenero(e.dm.CodigoTodos()));
    e.musica(QStringLiteral("00001"), QStringLiteral("A"), QStringLiteral("B"));
    e.db.exec(QStringLiteral("UPDATE TB_MUSICAS SET GEN_CODIGO = :G"), {{QStringLiteral("G"), rock}});
    EXPECT_TRUE(e.dm.ExcluiGenero(rock));
    EXPECT_EQ(e.db.scalar(QStringLiteral("SELECT GEN_CODIGO FROM TB_MUSICAS")).toInt(), e.dm.CodigoTodos());
    EXPECT_EQ(e.mensagens.texts(), (QStringList{QStringLiteral("Este Gênero Musical já está cadastrado!"),
                                                QStringLiteral("Este Gênero Musical já está cadastrado!"),
                                                QStringLiteral("Este registro não pode ser alterado!")}));
}

// The register's window, clicked: "&Excluir" on the row standing for every genre is refused at
// once, before the question about moving its songs; another genre is asked about.
TEST(MusicasFerramentas, TheAllGenresRowIsRefusedBeforeTheQuestion)
{
    Catalogo e(QStringLiteral("mus-genero-todos"));
    ASSERT_EQ(e.dm.GravaGenero(0, QStringLiteral("ROCK")), TDM::ResultadoGenero::Gravado);
    TFrm_Genero janela(e.dm);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // Clicks the centre of the single row whose text matches exactly, then asserts it became
    // current. The ASSERTs only leave this lambda.
    auto clicaLinha = [&](const QString& nome) {
        const auto achados = janela.Grade->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << nome.toStdString();
        QTest::mouseClick(janela.Grade->viewport(), Qt::LeftButton, {},
                          janela.Grade->visualItemRect(achados.first()).center());
        ASSERT_EQ(janela.Grade->currentItem(), achados.first());
    };
    const QString genero = QStringLiteral("SELECT COUNT(*) FROM TB_GENERO");
    const int antes = e.db.scalar(genero).toInt();

    clicaLinha(QStringLiteral("<TODOS>"));
    // A "yes" answer is ready, yet only the warning appears. The refusal therefore comes before
    // any question.
    e.mensagens.answers = {true};
    QTest::mouseClick(janela.BExcluir, Qt::LeftButton);
    ASSERT_EQ(e.mensagens.shown.size(), 1);
    EXPECT_EQ(e.mensagens.shown[0].kind, tavro::app::MessageKind::Warning);
    EXPECT_EQ(e.mensagens.shown[0].text, QStringLiteral("Este registro não pode ser excluído!"));
    EXPECT_EQ(e.db.scalar(genero).toInt(), antes);

    e.mensagens.shown.clear();
    clicaLinha(QStringLiteral("ROCK"));
    // The question is answered "no", so the genre count stays the same.
    e.mensagens.answers = {false};
    QTest::mouseClick(janela.BExcluir, Qt::LeftButton);
    ASSERT_EQ(e.mensagens.shown.size(), 1);
    EXPECT_EQ(e.mensagens.shown[0].kind, tavro::app::MessageKind::Confirm);
    EXPECT_EQ(e.db.scalar(genero).toInt(), antes);
}

TEST(MusicasFerramentas, LyricsAddress)
{
    // Accents are removed and spaces become hyphens, e.g. "JOÃO E MARIA" gives "JOAO-E-MARIA".
    // Reserved characters are percent-encoded: "&" becomes %26 and "=" becomes %3D.
    EXPECT_EQ(EnderecoLetra(QStringLiteral("https://letras.exemplo"), QStringLiteral("JOÃO E MARIA"), QStringLiteral("CANÇÃO DO MAR")),
              QStringLiteral("https://letras.exemplo/letra.asp?interprete=JOAO-E-MARIA&musica=CANCAO-DO-MAR"));
    EXPECT_EQ(EnderecoLetra(QStringLiteral("https://letras.exemplo"), QStringLiteral("A&B"), QStringLiteral("X=Y")),
              QStringLiteral("https://letras.exemplo/letra.asp?interprete=A%26B&musica=X%3DY"));
}

TEST(MusicasFerramentas, SearchIsBoundAndPrintedListsReadBack)
{
    Catalogo e(QStringLiteral("mus-lista"));
    e.musica(QStringLiteral("00001"), QStringLiteral("D'ÁVILA"), QStringLiteral("ZECA"));
    e.musica(QStringLiteral("00002"), QStringLiteral("MAR"), QStringLiteral("ANA"));
    e.db.exec(QStringLiteral("UPDATE TB_MUSICAS SET GEN_CODIGO = (SELECT GEN_CODIGO FROM TB_GENERO WHERE GEN_NOME = '<TODOS>')"));
    BuscaMusicas b;
    // The apostrophe in the search text finds exactly one song, so the text is bound as a value,
    // not pasted into the SQL.
    b.texto = QStringLiteral("D'Á");
    e.dm.Busca(b);
    EXPECT_EQ(e.dm.DataSet_Musicas.recordCount(), 1);
    // One play for each song on 1 December, inside the 1–14 December range of every list.
    e.db.exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) SELECT :D, '10:00:00', MUS_CODIGO FROM TB_MUSICAS"),
              {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))}});
    const QDateTime agora(QDate(2026, 12, 14), QTime(9, 0));
    struct Caso { OpcoesImpressao::Tipo tipo; const char* titulo; };
    for (const Caso& c : {Caso{OpcoesImpressao::Geral, "RELATÓRIO DE MÚSICAS - GERAL"},
                          Caso{OpcoesImpressao::Classificado, "RELATÓRIO DE MÚSICAS - INTÉRPRETE"},
                          Caso{OpcoesImpressao::MaisTocadas, "RELATÓRIO DAS 5 MÚSICAS MAIS TOCADAS"}}) {
        OpcoesImpressao op;
        op.tipo = c.tipo;
        op.quantidade = 5;
        op.inicio = QDate(2026, 12, 1);
        op.fim = QDate(2026, 12, 14);
        const QString pdf = tavro::test::scratchDir() + QStringLiteral("/lista%1.pdf").arg(int(c.tipo));
        QString erro;
        // `erro` stays empty on success. Anything else stops the loop with its text.
        tavro::report::writePdf(RelatorioMusicas(e.dm, op, agora), pdf, &erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const QString texto = tavro::test::pdfText(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("D'ÁVILA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ZECA")));
    }
}

TEST(MusicasFerramentas, EachListsCsvCarriesWhatItsPdfPrintsAndGroupsAreCounted)
{
    Catalogo e(QStringLiteral("mus-csv"));
    e.musica(QStringLiteral("00001"), QStringLiteral("MAR"), QStringLiteral("ANA"));
    e.musica(QStringLiteral("00002"), QStringLiteral("SOL"), QStringLiteral("ANA"));
    e.musica(QStringLiteral("00003"), QStringLiteral("LUA"), QStringLiteral("ZECA"));
    e.db.exec(QStringLiteral("UPDATE TB_MUSICAS SET GEN_CODIGO = (SELECT GEN_CODIGO FROM TB_GENERO WHERE GEN_NOME = '<TODOS>')"));
    // MAR played three times, LUA once.
    for (const char* h : {"10:00:00", "11:00:00", "12:00:00"})
        e.db.exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) SELECT :D, :H, MUS_CODIGO FROM TB_MUSICAS "
                                 "WHERE MUS_NOME = 'MAR'"),
                  {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))}, {QStringLiteral("H"), QString::fromLatin1(h)}});
    // LUA's single play on 2 December. SOL is never played, so it is missing from the most-played
    // list.
    e.db.exec(QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) SELECT :D, '09:00:00', MUS_CODIGO FROM TB_MUSICAS "
                             "WHERE MUS_NOME = 'LUA'"),
              {{QStringLiteral("D"), QDateTime(QDate(2026, 12, 2), QTime(9, 0))}});
    const QDateTime agora(QDate(2026, 12, 14), QTime(9, 0));
    struct Caso {
        OpcoesImpressao::Tipo tipo;
        QStringList cabecalho;
        QStringList linhas;
        QStringList impressos;   // also in the PDF
    };
    // The most-played list counts plays per song, highest first: MAR 3, LUA 1. The list by
    // interpreter adds a Filtro column holding the interpreter, and its PDF prints a total per
    // group: ANA 2, ZECA 1.
    const Caso casos[] = {
        {OpcoesImpressao::MaisTocadas,
         {QStringLiteral("Faixa"), QStringLiteral("Música"), QStringLiteral("Intérprete"), QStringLiteral("Qtd.")},
         {QStringLiteral("00001;MAR;ANA;3"), QStringLiteral("00003;LUA;ZECA;1")},
         {QStringLiteral("Qtd.")}},
        {OpcoesImpressao::Classificado,
         {QStringLiteral("Faixa"), QStringLiteral("Música"), QStringLiteral("Intérprete"), QStringLiteral("Filtro")},
         {QStringLiteral("00001;MAR;ANA;ANA"), QStringLiteral("00002;SOL;ANA;ANA"), QStringLiteral("00003;LUA;ZECA;ZECA")},
         {QStringLiteral("Total: 2"), QStringLiteral("Total: 1")}},
        {OpcoesImpressao::Geral,
         {QStringLiteral("Faixa"), QStringLiteral("Música"), QStringLiteral("Intérprete")},
         {QStringLiteral("00001;MAR;ANA"), QStringLiteral("00002;SOL;ANA"), QStringLiteral("00003;LUA;ZECA")},
         {}},
    };
    for (const Caso& c : casos) {
        OpcoesImpressao op;
        op.tipo = c.tipo;
        op.quantidade = 5;
        op.inicio = QDate(2026, 12, 1);
        op.fim = QDate(2026, 12, 14);
        const tavro::report::Report r = RelatorioMusicas(e.dm, op, agora);
        const QString base = tavro::test::scratchDir() + QStringLiteral("/csv%1").arg(int(c.tipo));
        QString erro;
        tavro::report::writePdf(r, base + QStringLiteral(".pdf"), &erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        tavro::report::writeCsv(r, base + QStringLiteral(".csv"), &erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        // The three-byte UTF-8 mark at the start of the CSV is skipped before decoding. Empty
        // lines are dropped.
        QStringList csv = QString::fromUtf8(Estacao::bytes(base + QStringLiteral(".csv")).mid(3))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_FALSE(csv.isEmpty()) << int(c.tipo);
        EXPECT_EQ(csv.takeFirst().split(QLatin1Char(';')), c.cabecalho) << int(c.tipo);
        QStringList esperadas = c.linhas;
        if (c.tipo == OpcoesImpressao::Geral) {   // the general list has no order of its own
            csv.sort();
            esperadas.sort();
        }
        EXPECT_EQ(csv, esperadas) << int(c.tipo);
        const QString pdf = tavro::test::pdfText(base + QStringLiteral(".pdf"));
        for (const QString& t : c.impressos)
            EXPECT_TRUE(pdf.contains(t)) << int(c.tipo) << " " << t.toStdString() << "\n" << pdf.toStdString();
        // Only the first three headers are looked for in the PDF. "Qtd." is checked through
        // `impressos` where it is printed.
        for (const QString& h : c.cabecalho.mid(0, 3))
            EXPECT_TRUE(pdf.contains(h)) << int(c.tipo) << " " << h.toStdString();
    }
}

TEST(MusicasJanela, SaveRefusesATakenCodeAndAsksBeforeSearchingOverEdits)
{
    Catalogo e(QStringLiteral("mus-janela"));
    e.musica(QStringLiteral("00001"), QStringLiteral("A"), QStringLiteral("B"));
    e.musica(QStringLiteral("00002"), QStringLiteral("C"), QStringLiteral("D"));
    e.dm.Busca({});
    TfrmMusicas janela(e.dm, nullptr);
    janela.FormShow();
    e.dm.DataSet_Musicas.first();
    e.dm.DataSet_Musicas.edit();
    e.dm.DataSet_Musicas.setValue(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00002"));
    // A code another song holds is refused. The dataset stays in Edit and the table keeps its two
    // codes.
    janela.GravarClick();
    EXPECT_EQ(e.dm.DataSet_Musicas.state(), tavro::db::DatasetState::Edit);
    EXPECT_EQ(e.coluna(QStringLiteral("SELECT MUS_DISPOSITIVO FROM TB_MUSICAS ORDER BY 1")),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
    e.dm.DataSet_Musicas.cancel();
    e.dm.DataSet_Musicas.edit();
    e.dm.DataSet_Musicas.setValue(QStringLiteral("MUS_NOME"), QStringLiteral("NOVO"));
    e.mensagens.answers = {true};
    // Typing in the search box over a pending edit asks whether to save. With "yes" the row is
    // saved, and its full name is rebuilt as "NOVO - B".
    janela.MEBuscarMusicas->setText(QStringLiteral("X"));
    EXPECT_EQ(e.coluna(QStringLiteral("SELECT MUS_NOMECOMPLETO FROM TB_MUSICAS ORDER BY MUS_DISPOSITIVO")).first(),
              QStringLiteral("NOVO - B"));
    EXPECT_TRUE(e.mensagens.texts().contains(QStringLiteral("Deseja salvar as alterações?")));
}

TEST(MusicasJanela, ARefusedCodeEmptiesAndFocusesTheCodeBoxAndTheInterpreterBoxSelectsOnEntry)
{
    Catalogo e(QStringLiteral("mus-foco"));
    e.musica(QStringLiteral("00001"), QStringLiteral("A"), QStringLiteral("BANDA"));
    e.musica(QStringLiteral("00002"), QStringLiteral("C"), QStringLiteral("D"));
    e.dm.Busca({});
    TfrmMusicas janela(e.dm, nullptr);
    janela.show();
    // The window must be active for the click and Tab to give focus to its boxes.
    QApplication::setActiveWindow(&janela);
    janela.FormShow();
    e.dm.DataSet_Musicas.first();
    EXPECT_EQ(janela.DBEditInterprete->text(), QStringLiteral("BANDA"));

    // Entering the interpreter box, by click or by Tab, selects its whole text.
    QTest::mouseClick(janela.DBEditInterprete, Qt::LeftButton, {}, QPoint(4, janela.DBEditInterprete->height() / 2));
    // The selection is waited for, since it may only appear after the click has been handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.DBEditInterprete->hasSelectedText(); }, 5000));
    EXPECT_EQ(janela.DBEditInterprete->selectedText(), QStringLiteral("BANDA"));
    janela.DBEditNome->setFocus();
    QTest::keyClick(janela.DBEditNome, Qt::Key_Tab);
    ASSERT_TRUE(janela.DBEditInterprete->hasFocus());
    EXPECT_EQ(janela.DBEditInterprete->selectedText(), QStringLiteral("BANDA"));

    // A code another song holds: the message, then the code box empty and in focus.
    e.dm.DataSet_Musicas.edit();
    e.dm.DataSet_Musicas.setValue(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00002"));
    janela.GravarClick();
    EXPECT_EQ(e.mensagens.texts().last(), QStringLiteral("Já existe Música com este Dispositivo!\r\r   Cadastro não Permitido!"));
    // After the refusal the code box is empty and has focus, and the record is still being edited.
    EXPECT_EQ(janela.DBEditCodigo->text(), QString());
    EXPECT_TRUE(janela.DBEditCodigo->hasFocus());
    EXPECT_EQ(e.dm.DataSet_Musicas.state(), tavro::db::DatasetState::Edit);
}

TEST(MusicasCaixas, DeletionsWarnUnderTheStopSignAndTheDriveChangeAsksConfirmar)
{
    Catalogo e(QStringLiteral("mus-caixas"));
    e.musica(QStringLiteral("00001"), QStringLiteral("A"), QStringLiteral("B"));
    e.musica(QStringLiteral("00002"), QStringLiteral("C"), QStringLiteral("D"));
    e.dm.Busca({});
    TfrmMusicas janela(e.dm, nullptr);
    janela.show();
    janela.FormShow();
    e.dm.DataSet_Musicas.first();
    tavro::app::BoxMessages caixas;
    // Real message boxes replace the recorder while `reais` lives. MessageBoxReader answers each
    // box with the button text it is given, in order.
    tavro::app::ScopedMessages reais(caixas);
    const QStringList todas{QStringLiteral("00001"), QStringLiteral("00002")};
    auto codigos = [&] { return e.coluna(QStringLiteral("SELECT MUS_DISPOSITIVO FROM TB_MUSICAS ORDER BY 1")); };

    // The song's delete, Enter on it: "Não" is the default, nothing goes.
    {
        // An empty answer presses the default button, here "Não", so nothing is deleted.
        tavro::test::MessageBoxReader leitor({QString()});
        QTest::mouseClick(janela.BExcluir, Qt::LeftButton);
        ASSERT_EQ(leitor.seen.size(), 1);
        EXPECT_EQ(leitor.seen[0].title, QStringLiteral("Advertência!"));
        EXPECT_EQ(leitor.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(leitor.seen[0].text, QStringLiteral("Deseja realmente excluir..."));
        EXPECT_EQ(leitor.seen[0].defaultButton, QStringLiteral("Não"));
        EXPECT_EQ(codigos(), todas);
    }
    // A taken code: the refusal under the stop sign, its two line breaks drawn as such.
    {
        tavro::test::MessageBoxReader leitor({QStringLiteral("OK")});
        e.dm.DataSet_Musicas.edit();
        e.dm.DataSet_Musicas.setValue(QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("00002"));
        QTest::mouseClick(janela.BGravar, Qt::LeftButton);
        ASSERT_EQ(leitor.seen.size(), 1);
        EXPECT_EQ(leitor.seen[0].title, QStringLiteral("Advertência!"));
        EXPECT_EQ(leitor.seen[0].icon, QMessageBox::Critical);
        // The "\r\r" of the message text is shown in the box as two line breaks.
        EXPECT_EQ(leitor.seen[0].text, QStringLiteral("Já existe Música com este Dispositivo!\n\n   Cadastro não Permitido!"));
        e.dm.DataSet_Musicas.cancel();
    }

    // The songs without audio (no file at all here): the drive change asks under "Confirmar",
    // the delete of them all under the stop sign.
    TFrm_SemAudio semAudio(e.dm);
    semAudio.show();
    // The answers are "OK" to the count after the search, "Não" to the drive change, and the
    // default, "Não", to deleting them all. That leaves the codes and the C: drive unchanged.
    tavro::test::MessageBoxReader leitor({QStringLiteral("OK"), QStringLiteral("Não"), QString()});
    QTest::mouseClick(semAudio.BBuscar, Qt::LeftButton);
    semAudio.CBDrive->setCurrentText(QStringLiteral("E:"));
    QTest::mouseClick(semAudio.BProcessar, Qt::LeftButton);
    QTest::mouseClick(semAudio.BExcluirTudo, Qt::LeftButton);
    ASSERT_EQ(leitor.seen.size(), 3);
    // The first box seen is the count shown after the search. The drive question comes second.
    EXPECT_EQ(leitor.seen[1].title, QStringLiteral("Confirmar"));
    EXPECT_EQ(leitor.seen[1].icon, QMessageBox::Question);
    EXPECT_EQ(leitor.seen[1].text, QStringLiteral("Todas as músicas sem áudio serão alteradas para a pasta \"Musicas\" da "
                                                  "unidade \"E:\"\n\n Deseja realmente alterar?"));
    EXPECT_EQ(leitor.seen[2].title, QStringLiteral("Advertência!"));
    EXPECT_EQ(leitor.seen[2].icon, QMessageBox::Critical);
    EXPECT_TRUE(leitor.seen[2].text.contains(QStringLiteral("operação!\n\nDeseja realmente excluir")));
    EXPECT_EQ(leitor.seen[2].defaultButton, QStringLiteral("Não"));
    EXPECT_EQ(codigos(), todas);
    EXPECT_EQ(e.coluna(QStringLiteral("SELECT DISTINCT MUS_DRIVE FROM TB_MUSICAS")), QStringList{QStringLiteral("C:")});
}
