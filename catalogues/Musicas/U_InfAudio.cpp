/*
 * Builds the tag dialog around one shared PainelInfAudio, which owns every box, label and the
 * ID3v2 object, and re-exposes the panel's widgets under the dialog's own member names. The main
 * window supplies CaminhoMusica, Navega and ParaPreview. Showing the dialog and each navigation
 * click read the current path through CaminhoMusica and hand it to the panel. GravaTagArquivo
 * takes title, artist, composer and genre as arguments and every other frame from the boxes, so
 * whatever a caller last showed is what gets written.
 */
#include "catalogues/Musicas/U_InfAudio.h"

#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/media/Id3v1.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Upper-cases the suffix before comparing, so "a.wma" and "b.WMA" both match; a name with no dot
// has an empty suffix and does not.
bool ehWma(const QString& caminho)
{
    return QFileInfo(caminho).suffix().toUpper() == QLatin1String("WMA");
}

} // namespace

TFrmInfAudio::TFrmInfAudio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInfAudio"));
    setWindowTitle(QStringLiteral("Informações do Tag ID3"));
    auto* raiz = new QVBoxLayout(this);
    Painel = new PainelInfAudio(PainelInfAudio::Tamanhos::Bytes, false, this);
    raiz->addWidget(Painel);
    PanelMusica = Painel->PanelMusica;
    GrupoAdicionais = Painel->GrupoAdicionais;
    GrupoFuturas = Painel->GrupoFuturas;
    PainelInfAudio& p = *Painel;
    // These members are plain copies of the panel's pointers, so the dialog and its callers reach
    // the very widgets the panel fills.
    TitleEdit = p.TitleEdit, ArtistEdit = p.ArtistEdit, ComposerEdit = p.ComposerEdit, AlbumEdit = p.AlbumEdit;
    TrackEdit = p.TrackEdit, YearEdit = p.YearEdit, LanguageEdit = p.LanguageEdit, IDMusicaEdit = p.IDMusicaEdit;
    GenreEdit = p.GenreEdit, RitimoEdit = p.RitimoEdit, EstiloEdit = p.EstiloEdit, GravadoraEdit = p.GravadoraEdit;
    CommentEdit = p.CommentEdit, EncoderEdit = p.EncoderEdit, LinkEdit = p.LinkEdit, ExtensaoEdit = p.ExtensaoEdit;
    CarimboEdit = p.CarimboEdit, VinhetaEdit = p.VinhetaEdit, IntroEdit = p.IntroEdit;
    RefraoInicioEdit = p.RefraoInicioEdit, RefraoFimEdit = p.RefraoFimEdit, MixInicioEdit = p.MixInicioEdit;
    MixFimEdit = p.MixFimEdit;
    LTagExiste = p.LTagExiste, LVersao = p.LVersao, LTamanhoTag = p.LTamanhoTag, LMpegValido = p.LMpegValido;
    LTamanho = p.LTamanho, LMpegTipo = p.LMpegTipo, LBitRate = p.LBitRate, LSampleRate = p.LSampleRate;
    LCanais = p.LCanais, LDuracao = p.LDuracao, LPrimeiroFrame = p.LPrimeiroFrame, LTotFrames = p.LTotFrames;
    LCRC = p.LCRC, LCopyright = p.LCopyright, LOriginal = p.LOriginal, LEmphasis = p.LEmphasis, LEncoder = p.LEncoder;
    Painel->MostraAdicionais(false);

    auto* botoes = new QHBoxLayout;
    // The button's index, 0 to 3, is what Navega receives: first, prior, next, last.
    const QStringList nav{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < nav.size(); ++i) {
        auto* b = new QPushButton(nav.at(i), this);
        b->setObjectName(QStringLiteral("BNavega%1").arg(i));
        // Moves the cursor before reading CaminhoMusica, so the panel shows the song just moved
        // to; either callback may be unset and is then skipped.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (Navega)
                Navega(i);
            if (CaminhoMusica)
                MostraInformacoes(CaminhoMusica());
        });
        botoes->addWidget(b);
    }
    BGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    BRemover = new QPushButton(QStringLiteral("&Remover"), this);
    BAdicionais = new QPushButton(QStringLiteral("&Informações Adicionais"), this);
    BSair = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {BGravar, BRemover, BAdicionais, BSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(BGravar, &QPushButton::clicked, this, &TFrmInfAudio::GravarClick);
    connect(BRemover, &QPushButton::clicked, this, &TFrmInfAudio::Remover);
    connect(BAdicionais, &QPushButton::clicked, this, &TFrmInfAudio::InformacoesAdicionais);
    connect(BSair, &QPushButton::clicked, this, &QDialog::hide);
}

void TFrmInfAudio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (CaminhoMusica)
        MostraInformacoes(CaminhoMusica());
}

void TFrmInfAudio::LimpaCampos()
{
    Painel->LimpaCampos();
}

void TFrmInfAudio::MostraInformacoes(const QString& caminho)
{
    Painel->MostraInformacoes(caminho);
}

void TFrmInfAudio::GravaTagArquivo(const QString& caminho, const QString& titulo, const QString& artista,
                                   const QString& compositor, const QString& genero)
{
    // Writes nothing when the path is empty, the file no longer exists or it is a WMA file;
    // otherwise the preview is stopped before the tag is rewritten.
    if (caminho.isEmpty() || !QFileInfo::exists(caminho) || ehWma(caminho))
        return;
    if (ParaPreview)
        ParaPreview();
    TID3v2& ID3v2 = Painel->tag();
    ID3v2.SetTitle(titulo);
    ID3v2.SetArtist(artista);
    ID3v2.SetAlbum(AlbumEdit->text());
    bool ok = false;
    const int faixa = TrackEdit->text().trimmed().toInt(&ok);
    // A track box of "12" gives 12; "abc", "0", "-3" or "70000" give 0, so only 1 to 65535 reaches
    // the quint16 track.
    ID3v2.SetTrack(ok && faixa > 0 && faixa <= 65535 ? static_cast<quint16>(faixa) : 0);
    ID3v2.SetYear(YearEdit->text());
    // When the genre box has text, SetGenre is not called and the tag object keeps the genre it
    // already holds.
    if (!genero.isEmpty() && GenreEdit->text().isEmpty())
        ID3v2.SetGenre(genero);
    ID3v2.SetComment(CommentEdit->text());
    // An empty composer leaves the tag's composer as it stands, unlike the box-fed frames below,
    // which are set even when empty.
    if (!compositor.isEmpty())
        ID3v2.SetComposer(compositor);
    ID3v2.SetEncoder(EncoderEdit->text());
    ID3v2.SetGravadora(GravadoraEdit->text());
    ID3v2.SetLanguage(LanguageEdit->text());
    ID3v2.SetLink(LinkEdit->text());
    ID3v2.SetRitmo(RitimoEdit->text());
    ID3v2.SetIntro(IntroEdit->text());
    ID3v2.SetExtensao(ExtensaoEdit->text());
    ID3v2.SetIDMusica(IDMusicaEdit->text());
    ID3v2.SetCarimbo(CarimboEdit->text());
    ID3v2.SetVinheta(VinhetaEdit->text());
    ID3v2.SetMixInicio(MixInicioEdit->text());
    ID3v2.SetMixFim(MixFimEdit->text());
    ID3v2.SetRefraoInicio(RefraoInicioEdit->text());
    ID3v2.SetRefraoFim(RefraoFimEdit->text());
    ID3v2.GravaTag(caminho);
}

void TFrmInfAudio::GravarClick()
{
    if (!CaminhoMusica)
        return;
    GravaTagArquivo(CaminhoMusica(), TitleEdit->text(), ArtistEdit->text(), ComposerEdit->text(), GenreEdit->text());
}

void TFrmInfAudio::Remover()
{
    const QString caminho = CaminhoMusica ? CaminhoMusica() : QString();
    if (ParaPreview)
        ParaPreview();
    // The ID3v2 tag is removed first, and the ID3v1 removal runs only if that succeeded. With no
    // current song the path is empty and does not exist, which also ends in the error message.
    if (QFileInfo::exists(caminho) && Painel->tag().RemoveTag(caminho) && tavro::media::id3v1::remove(caminho)) {
        LimpaCampos();
        Painel->tag().LimpaTag();
        return;
    }
    tavro::app::messages().error(QStringLiteral("Não foi possível remover o tag do arquivo: ") + caminho, this);
}

void TFrmInfAudio::InformacoesAdicionais()
{
    const bool mostrar = !GrupoAdicionais->isVisible();
    Painel->MostraAdicionais(mostrar);
    // The groups stand side by side: the window also goes back to the first group's width.
    if (mostrar) {
        // Grown, it stays wholly on its screen.
        tavro::app::fitToScreen(*this);
        return;
    }
    // Collapsing keeps the layout's width hint and a fixed height of 357 pixels, then moves the
    // window back inside its screen's available area.
    resize(sizeHint().width(), 357);
    if (screen())
        tavro::app::placeInside(*this, screen()->availableGeometry());
}
