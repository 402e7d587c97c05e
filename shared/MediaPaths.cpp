/*
 * Builds media paths in their Windows form and resolves each one to a Linux path through the
 * PathMap. A local instance uses drive letters ("D:\...") and the program folder; a remote one
 * uses the host's shares ("\\host\D\..."). Public accessors check their names first and then go
 * through onDrive or inPlayerFolder, and any failed check or lookup gives nullopt. The free
 * functions build the date-based names that rundownFile, musicProgrammeFile and the play-list code
 * put under the player folder.
 */
#include "shared/MediaPaths.h"

#include "platform/fs/Names.h"
#include "platform/text/BrFormat.h"

#include <QRegularExpression>

using tavro::fs::isPlainExtension;
using tavro::fs::isPlainName;

bool isLocalMode(const QString& cfgTransmissao)
{
    return cfgTransmissao == u"127.0.0.1" || cfgTransmissao == u"LOCALHOST";
}

namespace {

} // namespace

bool isBlockName(const QString& block)
{
    // Hours match 00-19 or 20-23, and minutes 00-59; "24:00" and "7:30" fail. The pattern is
    // compiled once.
    static const QRegularExpression re(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    return re.match(block).hasMatch();
}

QString rundownFileName(const QDate& date, const QString& block)
{
    if (!date.isValid() || !isBlockName(block))
        return QString();
    // The slices depend on the dd/MM/yyyy layout: characters 0-1 are the day and 3-4 the month.
    // Day 5, month 3 and block "14:30" give "05031430.txt".
    const QString d = tavro::text::formatDate(date); // dd/MM/yyyy
    return d.mid(0, 2) + d.mid(3, 2) + block.mid(0, 2) + block.mid(3, 2) + QStringLiteral(".txt");
}

QString musicProgrammeFileName(const QDate& date)
{
    if (!date.isValid())
        return QString();
    const QString d = tavro::text::formatDate(date);
    // The year is not part of the name, so the same day in another year gives the same file.
    return QStringLiteral("Prm") + d.mid(0, 2) + d.mid(3, 2) + QStringLiteral(".txt");
}

QString autoPlayListName(const QDateTime& when)
{
    if (!when.isValid())
        return QString();
    const QString d = tavro::text::formatDate(when.date());
    const QString t = tavro::text::formatHourMinute(when.time());
    // Slices 6-9 take the four-digit year, and the time "HH:MM" loses its colon; 09:07 gives the
    // suffix "-0907.pla".
    return d.mid(0, 2) + d.mid(3, 2) + d.mid(6, 4) + u'-' + t.mid(0, 2) + t.mid(3, 2) + QStringLiteral(".pla");
}

MediaPaths::MediaPaths(const tavro::fs::PathMap& map, bool local, QString host)
    : map_(map), local_(local), host_(std::move(host))
{
}

MediaPaths MediaPaths::fromTransmissao(const tavro::fs::PathMap& map, const QString& cfgTransmissao)
{
    // Both branches keep cfgTransmissao as host_, so host() returns it in local mode too.
    return isLocalMode(cfgTransmissao) ? MediaPaths(map, true, cfgTransmissao) : MediaPaths(map, false, cfgTransmissao);
}

MediaPaths MediaPaths::local(const tavro::fs::PathMap& map) { return MediaPaths(map, true, QString()); }

MediaPaths MediaPaths::remote(const tavro::fs::PathMap& map, const QString& host) { return MediaPaths(map, false, host); }

std::optional<MediaPath> MediaPaths::onDrive(QChar letter, const QString& below) const
{
    QString windows;
    if (local_) {
        windows = QString(letter) + QStringLiteral(":\\") + below;
    } else {
        // The host is checked before it goes into the share path, and a host that fails the check
        // gives no path.
        if (!tavro::fs::isPlainHost(host_))
            return std::nullopt;
        // For example, host NOAR1, letter 'D' and "Musicas\00042.mp3" give
        // "\\NOAR1\D\Musicas\00042.mp3".
        windows = QStringLiteral("\\\\") + host_ + u'\\' + letter + u'\\' + below;
    }
    // A drive or share that the map does not cover gives nullopt.
    auto path = map_.toLinux(windows);
    if (!path)
        return std::nullopt;
    return MediaPath{windows, *path};
}

std::optional<MediaPath> MediaPaths::inPlayerFolder(const QString& below) const
{
    // Remotely, the player folder is C:\Tavro on the host; an empty below yields the folder
    // itself, with no trailing backslash.
    if (!local_)
        return onDrive(u'C', QStringLiteral("Tavro") + (below.isEmpty() ? QString() : u'\\' + below));
    // Locally there is no drive form: the parts are looked up under the program folder, and the
    // Linux path serves as both forms.
    const QStringList parts = below.split(u'\\', Qt::SkipEmptyParts);
    auto path = tavro::fs::PathMap::lookup(map_.programFolder(), parts);
    if (!path)
        return std::nullopt;
    return MediaPath{*path, *path};
}

std::optional<MediaPath> MediaPaths::songsFolder(const QString& drive) const
{
    auto letter = tavro::fs::driveLetter(drive);
    if (!letter)
        return std::nullopt;
    return onDrive(*letter, QStringLiteral("Musicas"));
}

std::optional<MediaPath> MediaPaths::song(const QString& drive, const QString& code, const QString& extension) const
{
    auto letter = tavro::fs::driveLetter(drive);
    // All three values are checked before any are joined, so none can add path separators.
    if (!letter || !isPlainName(code) || !isPlainExtension(extension))
        return std::nullopt;
    return onDrive(*letter, QStringLiteral("Musicas\\") + code + u'.' + extension);
}

std::optional<MediaPath> MediaPaths::commercialFolder() const { return onDrive(u'C', QStringLiteral("Comercial")); }

std::optional<MediaPath> MediaPaths::commercial(const QString& code, const QString& extension) const
{
    if (!isPlainName(code) || !isPlainExtension(extension))
        return std::nullopt;
    return onDrive(u'C', QStringLiteral("Comercial\\") + code + u'.' + extension);
}

std::optional<MediaPath> MediaPaths::timeCallFolder(const QString& voice) const
{
    const QString v = voice.isEmpty() ? QStringLiteral("Todos") : voice;
    if (!isPlainName(v))
        return std::nullopt;
    return onDrive(u'C', QStringLiteral("Comercial\\Horas\\") + v);
}

std::optional<MediaPath> MediaPaths::timeCall(const QString& voice, const QString& fileName) const
{
    const QString v = voice.isEmpty() ? QStringLiteral("Todos") : voice;
    if (!isPlainName(v) || !isPlainName(fileName))
        return std::nullopt;
    return onDrive(u'C', QStringLiteral("Comercial\\Horas\\") + v + u'\\' + fileName);
}

std::optional<MediaPath> MediaPaths::textsFolder() const { return onDrive(u'C', QStringLiteral("Textos")); }

std::optional<MediaPath> MediaPaths::text(const QString& code) const
{
    if (!isPlainName(code))
        return std::nullopt;
    return onDrive(u'C', QStringLiteral("Textos\\") + code + QStringLiteral(".CVL"));
}

std::optional<MediaPath> MediaPaths::looseTextsFolder() const
{
    return onDrive(u'C', QStringLiteral("Textos Avulsos"));
}

std::optional<MediaPath> MediaPaths::looseText(const QString& fileName) const
{
    if (!isPlainName(fileName))
        return std::nullopt;
    return onDrive(u'C', QStringLiteral("Textos Avulsos\\") + fileName);
}

std::optional<MediaPath> MediaPaths::playerFolder() const { return inPlayerFolder(QString()); }

std::optional<MediaPath> MediaPaths::playerSubfolder(const QString& sub) const
{
    if (!isPlainName(sub))
        return std::nullopt;
    return inPlayerFolder(sub);
}

std::optional<MediaPath> MediaPaths::playerFile(const QString& sub, const QString& fileName) const
{
    // Each part is checked on its own before they are joined with a backslash, so a name such as
    // "..\x" gives nullopt.
    if (!isPlainName(sub) || !isPlainName(fileName))
        return std::nullopt;
    return inPlayerFolder(sub + u'\\' + fileName);
}

std::optional<MediaPath> MediaPaths::rundownFile(const QDate& date, const QString& block) const
{
    // An empty name means an invalid date or block.
    const QString name = rundownFileName(date, block);
    if (name.isEmpty())
        return std::nullopt;
    return playerFile(QStringLiteral("Txt"), name);
}

std::optional<MediaPath> MediaPaths::musicProgrammeFile(const QDate& date) const
{
    const QString name = musicProgrammeFileName(date);
    if (name.isEmpty())
        return std::nullopt;
    return playerFile(QStringLiteral("Txt"), name);
}

std::optional<MediaPath> MediaPaths::playList(const QString& fileName) const
{
    // fileName is checked by playerFile.
    return playerFile(QStringLiteral("Listas"), fileName);
}

std::optional<MediaPath> MediaPaths::request(const QString& code) const
{
    if (!isPlainName(code))
        return std::nullopt;
    // The code is checked alone, before ".mp3" is appended.
    return playerFile(QStringLiteral("Pedidos"), code + QStringLiteral(".mp3"));
}

std::optional<MediaPath> MediaPaths::besideProgram(const QString& sub) const
{
    if (!isPlainName(sub))
        return std::nullopt;
    // Local or not, this is looked up under the program folder, so both forms are the Linux path.
    auto path = tavro::fs::PathMap::lookup(map_.programFolder(), {sub});
    if (!path)
        return std::nullopt;
    return MediaPath{*path, *path};
}

std::optional<MediaPath> MediaPaths::reportTemplate(const QString& name) const
{
    // The name and the built file name are both checked; "Vendas" gives
    // "Relatorios\RP_Vendas.rtm".
    const QString file = QStringLiteral("RP_") + name + QStringLiteral(".rtm");
    if (!isPlainName(name) || !isPlainName(file))
        return std::nullopt;
    auto path = tavro::fs::PathMap::lookup(map_.programFolder(), {QStringLiteral("Relatorios"), file});
    if (!path)
        return std::nullopt;
    return MediaPath{*path, *path};
}
