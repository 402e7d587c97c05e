#pragma once
// The boxes of "Informações do Tag ID3" and the one routine that fills them from an audio file:
// the MPEG stream facts, then the ID3v2 tag with the station's own frames, or the ID3v1 tag
// when there is no ID3v2 one. The music catalogue's tag editor edits and writes through these
// boxes; the player's file information viewer only shows them (read-only, sizes in Kbytes).
// A GUI-thread widget; the tag object always holds the tag of the file shown.
#include "shared/ID3v2.h"

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

class PainelInfAudio : public QWidget {
    Q_OBJECT
public:
    // How "Tamanho:" and "Size:" are shown: "<n> bytes", or the whole Kbytes "<n/1024> Kbytes".
    enum class Tamanhos { Bytes, Kbytes };
    PainelInfAudio(Tamanhos tamanhos, bool somenteLeitura, QWidget* parent = nullptr);

    // Loads `caminho` (a Linux path) into the boxes and the tag object. An empty path shows
    // nothing; a missing or unreadable file shows nothing with the song group disabled; a file
    // that is not MPEG audio shows only "MPEG Válido:" "Não".
    void MostraInformacoes(const QString& caminho);
    void LimpaCampos();
    // Whether the second and third groups show (the first always does).
    void MostraAdicionais(bool mostrar);

    TID3v2& tag() { return ID3v2; }
    const TID3v2& tag() const { return ID3v2; }

    QGroupBox* PanelMusica = nullptr;
    QGroupBox *GrupoAdicionais = nullptr, *GrupoFuturas = nullptr;
    QLineEdit *TitleEdit, *ArtistEdit, *ComposerEdit, *AlbumEdit, *TrackEdit, *YearEdit, *LanguageEdit,
        *IDMusicaEdit, *GenreEdit, *RitimoEdit, *EstiloEdit, *GravadoraEdit, *CommentEdit, *EncoderEdit, *LinkEdit,
        *ExtensaoEdit, *CarimboEdit, *VinhetaEdit, *IntroEdit, *RefraoInicioEdit, *RefraoFimEdit, *MixInicioEdit,
        *MixFimEdit;
    QLabel *LTagExiste, *LVersao, *LTamanhoTag;
    QLabel *LMpegValido, *LTamanho, *LMpegTipo, *LBitRate, *LSampleRate, *LCanais, *LDuracao, *LPrimeiroFrame,
        *LTotFrames, *LCRC, *LCopyright, *LOriginal, *LEmphasis, *LEncoder;

private:
    QList<QLineEdit*> caixas() const;
    QList<QLabel*> mostradores() const;
    void mostraInicios();
    QString tamanho(qint64 bytes) const;
    Tamanhos tamanhos_;
    TID3v2 ID3v2;
};
