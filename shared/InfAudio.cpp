/*
 * Shows one audio file's details in a panel of three groups laid side by side: editable boxes for
 * the song's tag texts, labels for the MPEG stream's facts, and a third group for tag facts and
 * the station's timing fields. The constructor builds every widget once. MostraInformacoes clears
 * them all, reads the MPEG facts, then reads the ID3v2 tag into the ID3v2 member, and falls back
 * to an ID3v1 tag when no version 2 tag exists. The ID3v2 member keeps the last tag read, or is
 * cleared when the path or stream is unusable. caixas and mostradores list the widgets that
 * LimpaCampos and mostraInicios walk through.
 */
#include "shared/InfAudio.h"

#include "platform/media/Id3v1.h"
#include "platform/media/MpegInfo.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString simNao(bool v) { return v ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace

PainelInfAudio::PainelInfAudio(Tamanhos tamanhos, bool somenteLeitura, QWidget* parent)
    : QWidget(parent), tamanhos_(tamanhos)
{
    // The three groups side by side, each from the top: stacked, with every group shown, they
    // are taller than a 1024 x 768 screen, and the window has no room to scroll to.
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    // Each group is aligned to the top of the row, so a short group keeps its own height instead
    // of stretching to match the tallest one.
    auto grupo = [this, raiz](const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        raiz->addWidget(g, 0, Qt::AlignTop);
        return g;
    };
    auto formulario = [](QGroupBox* g) {
        auto* f = new QFormLayout(g);
        f->setVerticalSpacing(2);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return f;
    };
    // Boxes default to 250 characters. In a read-only panel a box still lets its text be selected
    // and copied, but not edited.
    auto novo = [this, somenteLeitura](const QString& nome, int max = 250) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(max);
        e->setReadOnly(somenteLeitura);
        return e;
    };
    // Labels are read-only displays. They are filled only from MPEG facts or tag facts, never
    // typed into.
    auto rotulo = [this](const QString& nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setTextFormat(Qt::PlainText); // tag texts come from files
        return l;
    };

    // PanelMusica is the one group that MostraInformacoes disables, and only when a non-empty path
    // names no file.
    PanelMusica = grupo(QStringLiteral(" Informações da Música: "));
    PanelMusica->setObjectName(QStringLiteral("PanelMusica"));
    auto* fm = formulario(PanelMusica);
    fm->addRow(QStringLiteral("Nome:"), TitleEdit = novo(QStringLiteral("TitleEdit")));
    fm->addRow(QStringLiteral("Intérprete:"), ArtistEdit = novo(QStringLiteral("ArtistEdit")));
    fm->addRow(QStringLiteral("Compositor:"), ComposerEdit = novo(QStringLiteral("ComposerEdit")));
    fm->addRow(QStringLiteral("Álbum:"), AlbumEdit = novo(QStringLiteral("AlbumEdit")));
    fm->addRow(QStringLiteral("Faixa:"), TrackEdit = novo(QStringLiteral("TrackEdit")));
    fm->addRow(QStringLiteral("Ano:"), YearEdit = novo(QStringLiteral("YearEdit")));
    fm->addRow(QStringLiteral("Nacionalidade:"), LanguageEdit = novo(QStringLiteral("LanguageEdit")));
    fm->addRow(QStringLiteral("ID:"), IDMusicaEdit = novo(QStringLiteral("IDMusicaEdit")));
    fm->addRow(QStringLiteral("Gênero:"), GenreEdit = novo(QStringLiteral("GenreEdit")));
    fm->addRow(QStringLiteral("Ritmo:"), RitimoEdit = novo(QStringLiteral("RitimoEdit")));
    fm->addRow(QStringLiteral("Estilo:"), EstiloEdit = novo(QStringLiteral("EstiloEdit")));
    fm->addRow(QStringLiteral("Gravadora:"), GravadoraEdit = novo(QStringLiteral("GravadoraEdit")));
    fm->addRow(QStringLiteral("Comentário:"), CommentEdit = novo(QStringLiteral("CommentEdit")));
    // The song's texts ask for room for a usual name (about 30 letters): beside the other two
    // groups the boxes were squeezed to a dozen.
    for (QLineEdit* e : {TitleEdit, ArtistEdit, ComposerEdit, AlbumEdit, GravadoraEdit, CommentEdit})
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 30);

    GrupoAdicionais = grupo(QStringLiteral("Informações Adicionais: "));
    auto* fa = formulario(GrupoAdicionais);
    fa->addRow(QStringLiteral("MPEG Válido:"), LMpegValido = rotulo(QStringLiteral("LMpegValido")));
    fa->addRow(QStringLiteral("Tamanho:"), LTamanho = rotulo(QStringLiteral("LTamanho")));
    fa->addRow(QStringLiteral("MPEG Tipo:"), LMpegTipo = rotulo(QStringLiteral("LMpegTipo")));
    fa->addRow(QStringLiteral("Bit rate:"), LBitRate = rotulo(QStringLiteral("LBitRate")));
    fa->addRow(QStringLiteral("Sample rate:"), LSampleRate = rotulo(QStringLiteral("LSampleRate")));
    fa->addRow(QStringLiteral("Canais modo:"), LCanais = rotulo(QStringLiteral("LCanais")));
    fa->addRow(QStringLiteral("Duração:"), LDuracao = rotulo(QStringLiteral("LDuracao")));
    fa->addRow(QStringLiteral("Primeiro frame:"), LPrimeiroFrame = rotulo(QStringLiteral("LPrimeiroFrame")));
    fa->addRow(QStringLiteral("Tot. frames:"), LTotFrames = rotulo(QStringLiteral("LTotFrames")));
    fa->addRow(QStringLiteral("CRC:"), LCRC = rotulo(QStringLiteral("LCRC")));
    fa->addRow(QStringLiteral("Copyright:"), LCopyright = rotulo(QStringLiteral("LCopyright")));
    fa->addRow(QStringLiteral("Original:"), LOriginal = rotulo(QStringLiteral("LOriginal")));
    fa->addRow(QStringLiteral("Emphasis:"), LEmphasis = rotulo(QStringLiteral("LEmphasis")));
    fa->addRow(QStringLiteral("Encoder:"), LEncoder = rotulo(QStringLiteral("LEncoder")));
    // EncoderEdit sits under the "Decoder:" label and is filled from the tag's encoder text.
    // LEncoder, just above it, shows the encoder found in the MPEG stream.
    fa->addRow(QStringLiteral("Decoder:"), EncoderEdit = novo(QStringLiteral("EncoderEdit")));
    fa->addRow(QStringLiteral("Link:"), LinkEdit = novo(QStringLiteral("LinkEdit")));
    // Extensao may hold far more than the other boxes: 32767 characters, against the 250 default
    // from novo.
    fa->addRow(QStringLiteral("Extensão:"), ExtensaoEdit = novo(QStringLiteral("ExtensaoEdit"), 32767));

    GrupoFuturas = grupo(QStringLiteral("Informações Futuras: "));
    auto* ff = formulario(GrupoFuturas);
    // The tag-exists, version and size labels stay empty when the tag read fails, and also when
    // the MPEG stream is not valid.
    ff->addRow(QStringLiteral("Tag exists:"), LTagExiste = rotulo(QStringLiteral("LTagExiste")));
    ff->addRow(QStringLiteral("Version:"), LVersao = rotulo(QStringLiteral("LVersao")));
    ff->addRow(QStringLiteral("Size:"), LTamanhoTag = rotulo(QStringLiteral("LTamanhoTag")));
    ff->addRow(QStringLiteral("Carimbo:"), CarimboEdit = novo(QStringLiteral("CarimboEdit")));
    ff->addRow(QStringLiteral("Vinheta:"), VinhetaEdit = novo(QStringLiteral("VinhetaEdit")));
    ff->addRow(QStringLiteral("Introdução:"), IntroEdit = novo(QStringLiteral("IntroEdit")));
    ff->addRow(QStringLiteral("Refrão Inicio:"), RefraoInicioEdit = novo(QStringLiteral("RefraoInicioEdit")));
    ff->addRow(QStringLiteral("Refrão Fim:"), RefraoFimEdit = novo(QStringLiteral("RefraoFimEdit")));
    ff->addRow(QStringLiteral("Mix Inicio:"), MixInicioEdit = novo(QStringLiteral("MixInicioEdit")));
    ff->addRow(QStringLiteral("Mix Fim:"), MixFimEdit = novo(QStringLiteral("MixFimEdit")));
}

// Lists every line edit, in display order. A box added to the constructor must also be added here,
// or LimpaCampos will not clear it and mostraInicios will not reset its cursor.
QList<QLineEdit*> PainelInfAudio::caixas() const
{
    return {TitleEdit, ArtistEdit, ComposerEdit, AlbumEdit, TrackEdit, YearEdit, LanguageEdit, IDMusicaEdit,
            GenreEdit, RitimoEdit, EstiloEdit, GravadoraEdit, CommentEdit, EncoderEdit, LinkEdit, ExtensaoEdit,
            CarimboEdit, VinhetaEdit, IntroEdit, RefraoInicioEdit, RefraoFimEdit, MixInicioEdit, MixFimEdit};
}

// The same for every display label. Missing here means it keeps the previous file's text.
QList<QLabel*> PainelInfAudio::mostradores() const
{
    return {LTagExiste, LVersao, LTamanhoTag, LMpegValido, LTamanho, LMpegTipo, LBitRate, LSampleRate, LCanais,
            LDuracao, LPrimeiroFrame, LTotFrames, LCRC, LCopyright, LOriginal, LEmphasis, LEncoder};
}

// Only the two side groups are hidden; the song group stays visible whatever the flag.
void PainelInfAudio::MostraAdicionais(bool mostrar)
{
    GrupoAdicionais->setVisible(mostrar);
    GrupoFuturas->setVisible(mostrar);
}

void PainelInfAudio::LimpaCampos()
{
    for (QLineEdit* e : caixas())
        e->clear();
    for (QLabel* l : mostradores())
        l->clear();
}

// Kbytes uses integer division and truncates: 1,500,000 bytes shows as "1464 Kbytes", and 1023
// bytes shows as "0 Kbytes".
QString PainelInfAudio::tamanho(qint64 bytes) const
{
    if (tamanhos_ == Tamanhos::Kbytes)
        return QString::number(bytes / 1024) + QStringLiteral(" Kbytes");
    return QString::number(bytes) + QStringLiteral(" bytes");
}

// Panel state is enabled and empty before any check. So an empty path leaves a blank, enabled song
// group with a cleared ID3v2, while a path that is not a file also disables the song group.
void PainelInfAudio::MostraInformacoes(const QString& caminho)
{
    PanelMusica->setEnabled(true);
    LimpaCampos();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        ID3v2.LimpaTag();
        if (!caminho.isEmpty())
            PanelMusica->setEnabled(false);
        return;
    }
    // The MPEG facts are read first. When the stream is invalid, only "Não" in LMpegValido is
    // shown, and the tag is never read, even if the file has one.
    const tavro::media::MpegFacts m = tavro::media::readMpeg(caminho);
    if (!m.valid) {
        ID3v2.LimpaTag();
        LMpegValido->setText(QStringLiteral("Não"));
        return;
    }
    LMpegValido->setText(QStringLiteral("Sim"));
    LTamanho->setText(tamanho(m.fileSize));
    LMpegTipo->setText(m.versionText() + QLatin1Char(' ') + m.layerText());
    // Gives text such as "VBR 192 kbit/s" or "CBR 128 kbit/s".
    LBitRate->setText((m.vbr ? QStringLiteral("VBR ") : QStringLiteral("CBR ")) + QString::number(m.bitRate)
                      + QStringLiteral(" kbit/s"));
    LSampleRate->setText(QString::number(m.sampleRate) + QStringLiteral(" hz"));
    LCanais->setText(m.channelModeText());
    // One decimal with a decimal comma, whatever the machine's locale.
    LDuracao->setText(QString::number(m.duration, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
                      + QStringLiteral(" seg."));
    LPrimeiroFrame->setText(QString::number(m.firstFrame) + QStringLiteral(" bytes"));
    LTotFrames->setText(QString::number(m.frames));
    LCRC->setText(simNao(m.crc));
    LCopyright->setText(simNao(m.copyright));
    LOriginal->setText(simNao(m.original));
    LEmphasis->setText(m.emphasisText());
    LEncoder->setText(m.encoder);

    // When LeTag fails (its first 10 bytes cannot be read), neither branch runs, so every tag box
    // and tag label stays empty. The MPEG labels above stay filled.
    const bool lido = ID3v2.LeTag(caminho);
    if (lido && ID3v2.Exists()) {
        LTagExiste->setText(QStringLiteral("Sim"));
        // VersionID is only the minor number, so a version 3 tag shows as "2.3".
        LVersao->setText(QStringLiteral("2.") + QString::number(ID3v2.VersionID()));
        LTamanhoTag->setText(tamanho(ID3v2.Size()));
        TitleEdit->setText(ID3v2.Title());
        ArtistEdit->setText(ID3v2.Artist());
        ComposerEdit->setText(ID3v2.Composer());
        AlbumEdit->setText(ID3v2.Album());
        // A track of 0 stands for no track, and the box is left blank.
        if (ID3v2.Track() > 0)
            TrackEdit->setText(QString::number(ID3v2.Track()));
        YearEdit->setText(ID3v2.Year());
        LanguageEdit->setText(ID3v2.Language());
        IDMusicaEdit->setText(ID3v2.IDMusica());
        GenreEdit->setText(ID3v2.Genre());
        RitimoEdit->setText(ID3v2.Ritmo());
        GravadoraEdit->setText(ID3v2.Gravadora());
        CommentEdit->setText(ID3v2.Comment());
        EncoderEdit->setText(ID3v2.Encoder());
        LinkEdit->setText(ID3v2.Link());
        ExtensaoEdit->setText(ID3v2.Extensao());
        CarimboEdit->setText(ID3v2.Carimbo());
        VinhetaEdit->setText(ID3v2.Vinheta());
        IntroEdit->setText(ID3v2.Intro());
        RefraoInicioEdit->setText(ID3v2.RefraoInicio());
        RefraoFimEdit->setText(ID3v2.RefraoFim());
        MixInicioEdit->setText(ID3v2.MixInicio());
        MixFimEdit->setText(ID3v2.MixFim());
        mostraInicios();
    } else if (lido) {
        // Reached only when the file has no version 2 tag. The ID3v2 member then holds the empty
        // result of LeTag. An absent or unreadable ID3v1 tag is shown as "Não".
        const std::optional<tavro::media::Id3v1Tag> v1 = tavro::media::id3v1::read(caminho);
        if (!v1 || !v1->exists) {
            LTagExiste->setText(QStringLiteral("Não"));
            return;
        }
        LTagExiste->setText(QStringLiteral("Sim"));
        LVersao->setText(v1->versionText());
        TitleEdit->setText(v1->title);
        ArtistEdit->setText(v1->artist);
        AlbumEdit->setText(v1->album);
        // Unlike the version 2 branch, the track is written even when it is 0, so such a tag shows
        // "0".
        TrackEdit->setText(QString::number(v1->track));
        YearEdit->setText(v1->year);
        GenreEdit->setText(v1->genreName());
        CommentEdit->setText(v1->comment);
        mostraInicios();
    }
}

// Run after the boxes are filled; setText leaves the cursor at the end, and resetting it to 0
// shows the text's start.
void PainelInfAudio::mostraInicios()
{
    // A text longer than its box shows its beginning, not its end.
    for (QLineEdit* e : caixas())
        e->setCursorPosition(0);
}
