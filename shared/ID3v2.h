#pragma once

// ID3v2 tag at the start of an audio file, with the station's own text frames.
// Reads versions 2.2, 2.3 and 2.4; always writes version 2.3 with single-byte text in
// code page 1252, the frames in a fixed order, padded to 4,096 bytes. Frames this unit
// does not know (pictures, lyrics, user frames) are kept byte for byte on a rewrite.
// No operation throws or shows anything: each reports through its Boolean result.

#include <QString>
#include <QtGlobal>

class QIODevice;

class TID3v2
{
public:
    TID3v2();

    // Clears every field: no tag, version 0, size 0, track 0, every text empty.
    void LimpaTag();
    // Fills the object from the file's tag. False only when the first 10 bytes cannot be
    // read (the object is then cleared); a file without a tag gives true with Exists() false.
    bool LeTag(const QString &fileName);
    // The same from an open, readable device (its whole content stands for the file).
    bool LeTag(QIODevice &device);
    // Writes the fields as a version 2.3 tag: over the old tag when it fits, otherwise the
    // file is rebuilt beside itself and renamed over. False when the file is missing, not
    // writable (its protection is never cleared) or a step fails; the file is then unchanged.
    bool GravaTag(const QString &fileName);
    // Removes the tag (the file is rebuilt without it). False when the file has no tag or
    // cannot be rewritten; the file is then unchanged.
    bool RemoveTag(const QString &fileName);

    bool Exists() const { return FExists; }
    quint8 VersionID() const { return FVersionID; }
    // Whole tag size in bytes (header included), also the offset of the first audio byte.
    qint32 Size() const { return FSize; }

    QString Title() const { return FTitle; }
    QString Artist() const { return FArtist; }
    QString Album() const { return FAlbum; }
    quint16 Track() const { return FTrack; }
    // The track frame's whole text as read ("7/12"); never written.
    QString TrackText() const { return FTrackText; }
    QString Year() const { return FYear; }
    QString Genre() const { return FGenre; }
    QString Comment() const { return FComment; }
    QString Composer() const { return FComposer; }
    QString Encoder() const { return FEncoder; }
    QString Gravadora() const { return FGravadora; }
    QString Language() const { return FLanguage; }
    QString Link() const { return FLink; }
    QString Ritmo() const { return FRitmo; }
    QString Intro() const { return FIntro; }
    QString Extensao() const { return FExtensao; }
    QString Estilo() const { return FEstilo; }
    QString IDMusica() const { return FIDMusica; }
    QString Carimbo() const { return FCarimbo; }
    QString Vinheta() const { return FVinheta; }
    QString MixInicio() const { return FMixInicio; }
    QString MixFim() const { return FMixFim; }
    QString RefraoInicio() const { return FRefraoInicio; }
    QString RefraoFim() const { return FRefraoFim; }
    QString Tcad() const { return FTcad; }
    QString Tsuc() const { return FTsuc; }
    QString Tgra() const { return FTgra; }
    QString Tvoc() const { return FTvoc; }
    QString Ttpe() const { return FTtpe; }
    QString Tpin() const { return FTpin; }
    QString Tpfi() const { return FTpfi; }
    QString Tpmi() const { return FTpmi; }

    // Field writers: leading and trailing blanks and control characters are removed.
    // Estilo and Tcad..Tpmi have none: only LeTag fills them, so a read-then-write keeps them.
    void SetTitle(const QString &value);
    void SetArtist(const QString &value);
    void SetAlbum(const QString &value);
    void SetTrack(quint16 value) { FTrack = value; }
    void SetYear(const QString &value);
    void SetGenre(const QString &value);
    void SetComment(const QString &value);
    void SetComposer(const QString &value);
    void SetEncoder(const QString &value);
    void SetGravadora(const QString &value);
    void SetLanguage(const QString &value);
    void SetLink(const QString &value);
    void SetRitmo(const QString &value);
    void SetIntro(const QString &value);
    void SetExtensao(const QString &value);
    void SetIDMusica(const QString &value);
    void SetCarimbo(const QString &value);
    void SetVinheta(const QString &value);
    void SetMixInicio(const QString &value);
    void SetMixFim(const QString &value);
    void SetRefraoInicio(const QString &value);
    void SetRefraoFim(const QString &value);

private:
    bool FExists = false;
    quint8 FVersionID = 0;
    qint32 FSize = 0;
    QString FTitle, FArtist, FAlbum;
    quint16 FTrack = 0;
    QString FTrackText;
    QString FYear, FGenre, FComment, FComposer, FEncoder, FGravadora, FLanguage, FLink;
    QString FRitmo, FIntro, FExtensao, FEstilo, FIDMusica, FCarimbo, FVinheta;
    QString FMixInicio, FMixFim, FRefraoInicio, FRefraoFim;
    QString FTcad, FTsuc, FTgra, FTvoc, FTtpe, FTpin, FTpfi, FTpmi;

    QString *ownField(int row);
    bool Rewrite(const QString &fileName, bool withTag);
};
