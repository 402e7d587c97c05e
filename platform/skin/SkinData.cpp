#include "platform/skin/SkinData.h"

#include "platform/fs/Names.h"
#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"
#include "platform/text/IniFile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace tavro::skin {

QString readSkinName(const QString& programFolder)
{
    const auto ini = tavro::fs::PathMap::lookup(programFolder, {QStringLiteral("Skin.ini")});
    if (!ini || !QFileInfo(*ini).isFile())
        return SemSkin;
    const QString name = tavro::text::IniFile::load(*ini).value(QStringLiteral("Skin"), QStringLiteral("Skin"));
    return name.isEmpty() ? SemSkin : name;
}

bool writeSkinName(const QString& programFolder, const QString& name, QString* error)
{
    const auto ini = tavro::fs::PathMap::lookup(programFolder, {QStringLiteral("Skin.ini")});
    if (!ini) {
        if (error)
            *error = QStringLiteral("a pasta do programa não foi encontrada");
        return false;
    }
    return tavro::text::writeCp1252Lines(*ini, {QStringLiteral("[Skin]"), QStringLiteral("Skin=") + name}, error);
}

std::optional<QString> skinsFolder(const QString& programFolder)
{
    const auto dir = tavro::fs::PathMap::lookup(programFolder, {QStringLiteral("Skins")});
    if (!dir || !QFileInfo(*dir).isDir())
        return std::nullopt;
    return dir;
}

std::optional<QString> skinFile(const QString& programFolder, const QString& name)
{
    const QString fileName = name + QStringLiteral(".skn");
    if (!tavro::fs::isPlainName(fileName))
        return std::nullopt;
    const auto dir = skinsFolder(programFolder);
    if (!dir)
        return std::nullopt;
    const auto file = tavro::fs::PathMap::lookup(*dir, {fileName});
    if (!file || !QFileInfo(*file).isFile())
        return std::nullopt;
    return file;
}

bool SkinData::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A style sheet is plain text; the station's files are written in code page 1252.
    styleSheet_ = tavro::text::fromCp1252(f.readAll());
    fileName_ = path;
    if (active_)
        apply();
    return true;
}

void SkinData::SetActive(bool on)
{
    active_ = on;
    apply();
}

void SkinData::apply()
{
    const QString sheet = active_ ? styleSheet_ : QString();
    if (target_)
        target_->setStyleSheet(sheet);
    else if (qApp)
        qApp->setStyleSheet(sheet);
}

} // namespace tavro::skin
