#include "platform/db/Bootstrap.h"

#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>
#include <vector>

namespace tavro::db {

QString designTimeDatabase()
{
    return QStringLiteral("C:\\Corvel\\CORVELDB\\Corveldb.gdb");
}

namespace {

const QString kConectar = QStringLiteral("Não foi possível Conectar com a Base de Dados");
const QString kConectarPonto = QStringLiteral("Não foi possível conectar com a base de dados.");
const QString kConectarMinusculo = QStringLiteral("Não foi possível conectar com a base de dados");

const std::vector<BootstrapVariant>& variants()
{
    static const std::vector<BootstrapVariant> table = {
        {QStringLiteral("TavroPlayLocucao"), BaseIniSource::FirstLine, {}, kConectar, false},
        {QStringLiteral("Musicas"), BaseIniSource::FirstLine, {}, kConectar, false},
        {QStringLiteral("EditorBlocos"), BaseIniSource::FirstLine, {}, kConectarPonto, false},
        {QStringLiteral("Irradiacao"), BaseIniSource::WholeText, {}, kConectar, false},
        {QStringLiteral("RelatorioDireitos"), BaseIniSource::FirstLine, {}, kConectarPonto, false},
        {QStringLiteral("CatalogoVinhetas"), BaseIniSource::FirstLine, {}, kConectarMinusculo, false},
        {QStringLiteral("TavroAgenda"), BaseIniSource::FixedFile, QStringLiteral("c:\\Corvel\\Base.ini"),
         QStringLiteral("Não foi possível conectar com a Base de Dados"), true},
        {QStringLiteral("Locutores"), BaseIniSource::FirstLine, {}, kConectarMinusculo, false},
        {QStringLiteral("CalendarioDatas"), BaseIniSource::FirstLine, {}, kConectar, false},
        {QStringLiteral("PainelTextos"), BaseIniSource::FirstLine, {}, kConectar, false},
        {QStringLiteral("Texto"), BaseIniSource::FirstLine, {}, kConectarPonto, false},
        {QStringLiteral("TextoClassico"), BaseIniSource::FixedFile, QStringLiteral("c:\\Corvel\\Base.ini"),
         kConectar, false},
        {QStringLiteral("Breaks"), BaseIniSource::FirstLine, {}, kConectarPonto, false},
        {QStringLiteral("MontadorBreaks"), BaseIniSource::FirstLine, {}, kConectarPonto, false},
        {QStringLiteral("ImportaEmissora"), BaseIniSource::FirstLine, {}, kConectarPonto, false},
        {QStringLiteral("AplicaScripts"), BaseIniSource::None, {}, {}, false},
        {QStringLiteral("ReprodutorAvulso"), BaseIniSource::None, {}, {}, false},
    };
    return table;
}

// Trims blanks and control characters at both ends.
QString trimControl(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && (s.at(b).isSpace() || s.at(b).unicode() < 0x20))
        ++b;
    while (e > b && (s.at(e - 1).isSpace() || s.at(e - 1).unicode() < 0x20))
        --e;
    return s.mid(b, e - b);
}

// The text of Base.ini: code page 1252 as the programs have always written it, but a path typed
// on this system in UTF-8 (the file names on disk are UTF-8) is read as such. A file marked as
// UTF-8 that is not reads as no text (as an unreadable file does).
QString pathText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return text::decodeExchangeText(bytes).value_or(QString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    return utf8.hasError() ? text::fromCp1252(bytes) : asUtf8;
}

bool isWindowsPath(const QString& s)
{
    return (s.size() >= 2 && s.at(1) == QLatin1Char(':') && s.at(0).isLetter())
           || s.startsWith(QStringLiteral("\\\\"));
}

} // namespace

const BootstrapVariant& bootstrapVariant(const QString& program)
{
    for (const BootstrapVariant& v : variants())
        if (v.program == program)
            return v;
    throw DatabaseError(QStringLiteral("Programa sem variante de conexão: %1").arg(program));
}

QString connectionStringFor(const BootstrapVariant& variant, const QString& programFolder,
                            const std::function<QString(const QString&)>& given)
{
    // Without a resolver of the caller's, the station's own drive map.
    std::optional<fs::PathMap> stationMap;
    if (!given)
        stationMap.emplace(programFolder);
    const std::function<QString(const QString&)> resolve = given ? given : stationMap->resolverOrAsWritten();
    QString file;
    switch (variant.source) {
    case BaseIniSource::None:
        return {};
    case BaseIniSource::FixedFile:
        file = resolve ? resolve(variant.fixedFile) : variant.fixedFile;
        break;
    default:
        file = QDir(programFolder).filePath(QStringLiteral("Base.ini"));
        break;
    }
    QString name;
    // A settings file of a few lines: anything else (a folder, a device, a huge file) reads as
    // no file. A byte-order mark left by an editor is not part of the path.
    const std::optional<QByteArray> read = file.isEmpty() ? std::nullopt : text::readExchangeFile(file, 64 * 1024);
    if (read) {
        const QString text = pathText(*read);
        if (variant.source == BaseIniSource::WholeText) {
            name = trimControl(text);
        } else {
            const qsizetype nl = text.indexOf(QLatin1Char('\n'));
            name = trimControl(nl < 0 ? text : text.left(nl));
        }
    }
    // An empty file has no first line: it counts as no file at all.
    if (name.isEmpty())
        name = designTimeDatabase();
    return resolveDatabaseName(name, programFolder, resolve);
}

QString resolveDatabaseName(const QString& name, const QString& programFolder,
                            const std::function<QString(const QString&)>& resolve)
{
    // "host:path" goes to the server as it is. A Windows path is resolved by the drive map; a
    // relative local path is taken from the program folder.
    if (isWindowsPath(name))
        return resolve ? resolve(name) : name;
    if (!name.contains(QLatin1Char(':')) && QFileInfo(name).isRelative())
        return QDir(programFolder).absoluteFilePath(name);
    return name;
}

BootstrapResult connectStation(Database& db, const BootstrapVariant& variant, const QString& programFolder,
                               const std::function<void()>& afterConnect,
                               const std::function<QString(const QString&)>& resolve)
{
    BootstrapResult r;
    if (variant.source == BaseIniSource::None)
        return r;
    r.connectionString = connectionStringFor(variant, programFolder, resolve);
    QString error;
    try {
        if (!db.open(r.connectionString, Credentials::fromSettings(programFolder), &error))
            throw DatabaseError(error);
        if (afterConnect)
            afterConnect();
        r.connected = true;
    } catch (const std::exception& e) {
        r.connected = db.isOpen();
        // Refused beside an engine with another lock table: the reason itself, which names the
        // database, tells the user what to close.
        r.message = db.refused() ? QString::fromStdString(e.what()) : variant.failureMessage;
        r.endProgram = variant.endOnFailure;
        // What the engine said, with the database it was asked for: the one clue a station
        // has when every failure shows the same message.
        r.detail = QStringLiteral("Base de dados \"%1\" (Base.ini em %2): %3")
                       .arg(r.connectionString, programFolder, QString::fromStdString(e.what()));
    }
    return r;
}

} // namespace tavro::db
