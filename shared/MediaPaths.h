#pragma once
// The media and exchange folders of the on-air host, reached locally or through its drive
// shares, and the file names built from dates and block names.
//
// Every path is given in its Windows form (as the station knows it, for messages and rows) and
// as the Linux path it resolves to through the drive and share map, looked up without regard
// to case. Codes, extensions, drives and voice folders that come from rows or files are checked
// first: a value that is not a plain name (for example "..\x") gives nullopt and no path at all.
#include "platform/fs/PathMap.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

struct MediaPath {
    QString windows; // "D:\Musicas\00042.mp3", "\\NOAR1\D\Musicas\00042.mp3"; the Linux path for
                     // folders beside the program itself
    QString path;    // the Linux path to open
};

// Local mode: CFG_TRANSMISSAO exactly "127.0.0.1" or "LOCALHOST" (case and blanks count).
bool isLocalMode(const QString& cfgTransmissao);

// A block name fit to become part of a file name: exactly "HH:MM", hours 00-23.
bool isBlockName(const QString& block);
// "ddMMhhmm.txt" from a date and a block name "HH:MM"; empty when the block is not "HH:MM".
QString rundownFileName(const QDate& date, const QString& block);
// "Prm" + ddMM + ".txt".
QString musicProgrammeFileName(const QDate& date);
// ddMMyyyy + "-" + HHMM + ".pla".
QString autoPlayListName(const QDateTime& when);

class MediaPaths {
public:
    // Programs other than the player: local or shares by CFG_TRANSMISSAO.
    static MediaPaths fromTransmissao(const tavro::fs::PathMap& map, const QString& cfgTransmissao);
    // Always local (the player, which runs on the on-air host).
    static MediaPaths local(const tavro::fs::PathMap& map);
    // Always through the shares of `host` (the live-text programs' fixed choices).
    static MediaPaths remote(const tavro::fs::PathMap& map, const QString& host);

    bool isLocal() const { return local_; }
    const QString& host() const { return host_; }

    // Songs: drive ("C:" to "J:") + "\Musicas\" + code + "." + extension.
    std::optional<MediaPath> songsFolder(const QString& drive) const;
    std::optional<MediaPath> song(const QString& drive, const QString& code, const QString& extension) const;
    // Jingles and spots: "C:\Comercial\" + code + "." + extension.
    std::optional<MediaPath> commercialFolder() const;
    std::optional<MediaPath> commercial(const QString& code, const QString& extension) const;
    // Time calls: "C:\Comercial\Horas\" + voice ("Todos" when empty) and its files.
    std::optional<MediaPath> timeCallFolder(const QString& voice) const;
    std::optional<MediaPath> timeCall(const QString& voice, const QString& fileName) const;
    // Live texts: "C:\Textos\" + code + ".CVL"; loose texts in "C:\Textos Avulsos".
    std::optional<MediaPath> textsFolder() const;
    std::optional<MediaPath> text(const QString& code) const;
    std::optional<MediaPath> looseTextsFolder() const;
    std::optional<MediaPath> looseText(const QString& fileName) const;

    // The player folder: the program folder locally, "\\host\C\Tavro" through the shares.
    std::optional<MediaPath> playerFolder() const;
    // A sub-folder of the player folder ("Txt", "Listas", "Icones", "Texturas", "Skins",
    // "Pedidos", "Videos") and a file in it (any plain name).
    std::optional<MediaPath> playerSubfolder(const QString& sub) const;
    std::optional<MediaPath> playerFile(const QString& sub, const QString& fileName) const;
    // Txt\ddMMhhmm.txt, Txt\Prm<ddMM>.txt, Listas\<name>.pla, Pedidos\<code>.mp3
    std::optional<MediaPath> rundownFile(const QDate& date, const QString& block) const;
    std::optional<MediaPath> musicProgrammeFile(const QDate& date) const;
    std::optional<MediaPath> playList(const QString& fileName) const;
    std::optional<MediaPath> request(const QString& code) const;

    // Folders beside the running program itself, whatever the mode ("PMusical", "Relatorios",
    // "Texturas" of the block editor) and the report template "Relatorios\RP_" + name + ".rtm".
    std::optional<MediaPath> besideProgram(const QString& sub) const;
    std::optional<MediaPath> reportTemplate(const QString& name) const;

private:
    MediaPaths(const tavro::fs::PathMap& map, bool local, QString host);
    // drive letter + Windows path below the drive root ("Musicas\00042.mp3").
    std::optional<MediaPath> onDrive(QChar letter, const QString& below) const;
    std::optional<MediaPath> inPlayerFolder(const QString& below) const;

    tavro::fs::PathMap map_;
    bool local_;
    QString host_;
};
