#include "catalogues/Musicas/U_InfAudio.h"

#include "platform/app/Messages.h"
#include "platform/media/Id3v1.h"
#include "platform/media/MpegInfo.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString simNao(bool v) { return v ? QStringLiteral("Sim") : QStringLiteral("Não"); }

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
    auto novo = [this](const QString& nome, int max = 250) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(max);
        return e;
    };
    auto rotulo = [this](const QString& nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };

    auto* musica = new QGroupBox(QStringLiteral(" Informações da Música: "), this);
    PanelMusica = musica;
    auto* fm = new QFormLayout(musica);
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
    raiz->addWidget(musica);

    GrupoAdicionais = new QGroupBox(QStringLiteral("Informações Adicionais: "), this);
    auto* fa = new QFormLayout(GrupoAdicionais);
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
    fa->addRow(QStringLiteral("Decoder:"), EncoderEdit = novo(QStringLiteral("EncoderEdit")));
    fa->addRow(QStringLiteral("Link:"), LinkEdit = novo(QStringLiteral("LinkEdit")));
    fa->addRow(QStringLiteral("Extensão:"), ExtensaoEdit = novo(QStringLiteral("ExtensaoEdit"), 32767));
    raiz->addWidget(GrupoAdicionais);

    GrupoFuturas = new QGroupBox(QStringLiteral("Informações Futuras: "), this);
    auto* ff = new QFormLayout(GrupoFuturas);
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
    raiz->addWidget(GrupoFuturas);
    GrupoAdicionais->hide();
    GrupoFuturas->hide();

    auto* botoes = new QHBoxLayout;
    const QStringList nav{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < nav.size(); ++i) {
        auto* b = new QPushButton(nav.at(i), this);
        b->setObjectName(QStringLiteral("BNavega%1").arg(i));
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

QList<QLineEdit*> TFrmInfAudio::editaveis() const
{
    return {TitleEdit, ArtistEdit, ComposerEdit, AlbumEdit, TrackEdit, YearEdit, LanguageEdit, IDMusicaEdit,
            GenreEdit, RitimoEdit, EstiloEdit, GravadoraEdit, CommentEdit, EncoderEdit, LinkEdit, ExtensaoEdit,
            CarimboEdit, VinhetaEdit, IntroEdit, RefraoInicioEdit, RefraoFimEdit, MixInicioEdit, MixFimEdit};
}

QList<QLabel*> TFrmInfAudio::mostradores() const
{
    return {LTagExiste, LVersao, LTamanhoTag, LMpegValido, LTamanho, LMpegTipo, LBitRate, LSampleRate, LCanais,
            LDuracao, LPrimeiroFrame, LTotFrames, LCRC, LCopyright, LOriginal, LEmphasis, LEncoder};
}

void TFrmInfAudio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (CaminhoMusica)
        MostraInformacoes(CaminhoMusica());
}

void TFrmInfAudio::LimpaCampos()
{
    for (QLineEdit* e : editaveis())
        e->clear();
    for (QLabel* l : mostradores())
        l->clear();
}

void TFrmInfAudio::MostraInformacoes(const QString& caminho)
{
    PanelMusica->setEnabled(true);
    LimpaCampos();
    if (caminho.isEmpty() || !QFileInfo::exists(caminho)) {
        ID3v2.LimpaTag();
        if (!caminho.isEmpty())
            PanelMusica->setEnabled(false);
        return;
    }
    const tavro::media::MpegFacts m = tavro::media::readMpeg(caminho);
    if (!m.valid) {
        ID3v2.LimpaTag();
        LMpegValido->setText(QStringLiteral("Não"));
        return;
    }
    LMpegValido->setText(QStringLiteral("Sim"));
    LTamanho->setText(QString::number(m.fileSize) + QStringLiteral(" bytes"));
    LMpegTipo->setText(m.versionText() + QLatin1Char(' ') + m.layerText());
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

    const bool lido = ID3v2.LeTag(caminho);
    if (lido && ID3v2.Exists()) {
        LTagExiste->setText(QStringLiteral("Sim"));
        LVersao->setText(QStringLiteral("2.") + QString::number(ID3v2.VersionID()));
        LTamanhoTag->setText(QString::number(ID3v2.Size()) + QStringLiteral(" bytes"));
        TitleEdit->setText(ID3v2.Title());
        ArtistEdit->setText(ID3v2.Artist());
        ComposerEdit->setText(ID3v2.Composer());
        AlbumEdit->setText(ID3v2.Album());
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
    } else if (lido) {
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
        TrackEdit->setText(QString::number(v1->track));
        YearEdit->setText(v1->year);
        GenreEdit->setText(v1->genreName());
        CommentEdit->setText(v1->comment);
    }
}

void TFrmInfAudio::GravaTagArquivo(const QString& caminho, const QString& titulo, const QString& artista,
                                   const QString& compositor, const QString& genero)
{
    if (caminho.isEmpty() || !QFileInfo::exists(caminho) || ehWma(caminho))
        return;
    if (ParaPreview)
        ParaPreview();
    ID3v2.SetTitle(titulo);
    ID3v2.SetArtist(artista);
    ID3v2.SetAlbum(AlbumEdit->text());
    bool ok = false;
    const int faixa = TrackEdit->text().trimmed().toInt(&ok);
    ID3v2.SetTrack(ok && faixa > 0 && faixa <= 65535 ? static_cast<quint16>(faixa) : 0);
    ID3v2.SetYear(YearEdit->text());
    if (!genero.isEmpty() && GenreEdit->text().isEmpty())
        ID3v2.SetGenre(genero);
    ID3v2.SetComment(CommentEdit->text());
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
    if (QFileInfo::exists(caminho) && ID3v2.RemoveTag(caminho) && tavro::media::id3v1::remove(caminho)) {
        LimpaCampos();
        ID3v2.LimpaTag();
        return;
    }
    tavro::app::messages().error(QStringLiteral("Não foi possível remover o tag do arquivo: ") + caminho, this);
}

void TFrmInfAudio::InformacoesAdicionais()
{
    const bool mostrar = !GrupoAdicionais->isVisible();
    GrupoAdicionais->setVisible(mostrar);
    GrupoFuturas->setVisible(mostrar);
    if (!mostrar)
        resize(width(), 357);
    else
        adjustSize();
}
