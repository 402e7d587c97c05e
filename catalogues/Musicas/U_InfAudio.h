#pragma once
// TFrmInfAudio, "Informações do Tag ID3": shows the MPEG facts and the tag of a song file and
// writes its ID3v2 tag with the station's own frames. Created once with the program and kept;
// its MostraInformacoes and GravaTagArquivo also serve the record save and the batch import,
// which first show the file they then write (the tag object and the boxes belong to it).
// The boxes and their filling are the shared PainelInfAudio, which the player's viewer shows too.
#include "shared/InfAudio.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QWidget;

class TFrmInfAudio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInfAudio(QWidget* parent = nullptr);

    // The current song's file and the catalogue's cursor moves (set by the main window).
    std::function<QString()> CaminhoMusica;
    std::function<void(int)> Navega;            // 0 first, 1 prior, 2 next, 3 last
    std::function<void()> ParaPreview;          // the main window's stop button

    void MostraInformacoes(const QString& caminho);
    void GravaTagArquivo(const QString& caminho, const QString& titulo, const QString& artista,
                         const QString& compositor, const QString& genero);
    void LimpaCampos();
    void Remover();
    void InformacoesAdicionais();
    void GravarClick();

    const TID3v2& tag() const { return Painel->tag(); }

    PainelInfAudio* Painel = nullptr;
    // The panel's boxes, under the names the editor has always used.
    QWidget* PanelMusica = nullptr;
    QLineEdit *TitleEdit, *ArtistEdit, *ComposerEdit, *AlbumEdit, *TrackEdit, *YearEdit, *LanguageEdit,
        *IDMusicaEdit, *GenreEdit, *RitimoEdit, *EstiloEdit, *GravadoraEdit, *CommentEdit, *EncoderEdit, *LinkEdit,
        *ExtensaoEdit, *CarimboEdit, *VinhetaEdit, *IntroEdit, *RefraoInicioEdit, *RefraoFimEdit, *MixInicioEdit,
        *MixFimEdit;
    QLabel *LTagExiste, *LVersao, *LTamanhoTag;
    QLabel *LMpegValido, *LTamanho, *LMpegTipo, *LBitRate, *LSampleRate, *LCanais, *LDuracao, *LPrimeiroFrame,
        *LTotFrames, *LCRC, *LCopyright, *LOriginal, *LEmphasis, *LEncoder;
    QGroupBox *GrupoAdicionais, *GrupoFuturas;
    QPushButton *BGravar, *BRemover, *BAdicionais, *BSair;

protected:
    void showEvent(QShowEvent* e) override;

};
