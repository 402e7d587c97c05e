#include "platform/skin/SkinData.h"

#include "platform/fs/Names.h"
#include "platform/fs/PathMap.h"
#include "platform/text/Cp1252.h"
#include "platform/text/IniFile.h"

#include "platform/app/Legibility.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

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

namespace {

// The palette the application had before a skin gave it colours, while one does.
std::optional<QPalette>& paletteWithoutSkin()
{
    static std::optional<QPalette> p;
    return p;
}

// `plain` with the text and base colours the sheet in force gives a list (read from a list
// polished under it, in `parent` when the skin styles one window): the skin's
// text kept at least 4.5:1 on its base, and a disabled text at least 7:1, as the program's own
// palette keeps it.
QPalette skinPalette(const QPalette& plain, QWidget* parent)
{
    QListView probe(parent);
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.setPalette(plain);
    probe.ensurePolished();
    const QPalette lista = probe.palette();
    QPalette p = plain;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor base = lista.color(g, QPalette::Base);
        const double minimum = g == QPalette::Disabled ? 7.0 : 4.5;
        const QColor text = tavro::app::legibleOn(lista.color(g, QPalette::Text), {base}, minimum);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::Text, text);
        // Alternate rows a shade towards the text; the hint as Qt makes it, the text half seen.
        QColor alternate = QColor::fromRgbF(base.redF() * 0.94f + text.redF() * 0.06f,
                                            base.greenF() * 0.94f + text.greenF() * 0.06f,
                                            base.blueF() * 0.94f + text.blueF() * 0.06f);
        p.setColor(g, QPalette::AlternateBase, alternate);
        QColor placeholder = text;
        placeholder.setAlpha(128);
        p.setColor(g, QPalette::PlaceholderText, placeholder);
    }
    return p;
}

// Under a style sheet Qt hands a new application palette to the windows only, not to the
// controls inside them, and a control polished under the sheet kept the text colour it had then:
// a box already open when the skin changed showed the old skin's text on the new one's base.
// Every control of `widgets` is told, so each takes the colours in force now.
void renewColours(const QWidgetList& widgets)
{
    QEvent change(QEvent::ApplicationPaletteChange);
    for (QWidget* w : widgets)
        if (w->windowType() != Qt::Desktop)
            QCoreApplication::sendEvent(w, &change);
}

} // namespace

void SkinData::apply()
{
    const QString sheet = active_ ? styleSheet_ : QString();
    if (target_) {
        // One window: its own palette, as it was before the skin, then the skin's colours.
        if (!targetPaletteKept_) {
            targetPaletteKept_ = true;
            targetPalette_ = target_->testAttribute(Qt::WA_SetPalette) ? std::optional(target_->palette()) : std::nullopt;
        }
        target_->setStyleSheet(sheet);
        if (sheet.isEmpty()) {
            target_->setPalette(targetPalette_.value_or(QPalette()));
            targetPaletteKept_ = false;
        } else {
            target_->setPalette(skinPalette(targetPalette_.value_or(QApplication::palette()), target_));
        }
        return;
    }
    if (!qApp)
        return;
    // A sheet put on or taken off polishes every widget again, and a child then loses the font
    // its window set (the player's form font): Qt gives it the font it had when a sheet first
    // polished it, or the application's. Every widget keeps the font it showed, every property
    // of it its own: a font that only inherits its properties is worked out under a sheet from
    // the application's (a control Qt names itself, as a tab widget's bar, can show its window's
    // font while holding none of it). A font set on a widget reaches the children a sheet has not
    // polished yet as the application's, so parents get theirs back before their children.
    struct Fonte {
        QPointer<QWidget> widget;
        QFont fonte;
        int profundidade;
    };
    std::vector<Fonte> fontes;
    for (QWidget* w : QApplication::allWidgets()) {
        QFont mostrada = w->font();
        mostrada.setResolveMask(QFont::AllPropertiesResolved);
        int profundidade = 0;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            ++profundidade;
        fontes.push_back({w, mostrada, profundidade});
    }
    std::stable_sort(fontes.begin(), fontes.end(),
                     [](const Fonte& a, const Fonte& b) { return a.profundidade < b.profundidade; });
    std::optional<QPalette>& plain = paletteWithoutSkin();
    if (!plain)
        plain = QApplication::palette();
    // The colours are read under the new sheet from the palette without a skin, not from the
    // skin being replaced.
    QApplication::setPalette(*plain);
    qApp->setStyleSheet(sheet);
    if (sheet.isEmpty())
        plain.reset();
    else
        QApplication::setPalette(skinPalette(*plain, nullptr));
    renewColours(QApplication::allWidgets());
    for (const Fonte& f : fontes)
        if (f.widget && f.widget->font() != f.fonte)
            f.widget->setFont(f.fonte);
}

} // namespace tavro::skin
