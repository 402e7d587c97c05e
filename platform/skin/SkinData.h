#pragma once
// Skins of the player's window. A skin is a Qt style sheet kept under the skin's own file
// name in the "Skins" folder of the program folder ("<name>.skn"); Skin.ini holds the name of
// the skin in use, or "Nenhum" for none:
//
//   [Skin]
//   Skin=Azul Noturno
#include <QPalette>
#include <QString>
#include <optional>

class QWidget;

namespace tavro::skin {

inline const QString SemSkin = QStringLiteral("Nenhum");

// The skin named in Skin.ini of `programFolder`; "Nenhum" when the file or the key is missing.
QString readSkinName(const QString& programFolder);
// Writes Skin.ini (whole file, code page 1252, CR LF). False when it cannot be written, the old
// file kept and `error` (when given) saying why in Portuguese.
bool writeSkinName(const QString& programFolder, const QString& name, QString* error = nullptr);
// The skins folder ("Skins", found without regard to case); nullopt when there is none.
std::optional<QString> skinsFolder(const QString& programFolder);
// The file of a skin, "<name>.skn" in the skins folder, found without regard to case;
// nullopt when the name is not a plain file name or the file is missing.
std::optional<QString> skinFile(const QString& programFolder, const QString& name);

// The skin component: holds one style sheet and applies it to the whole application (or to
// one window, when a target is given) while active.
//
// A sheet colours the kinds of widget it names; every other text box (a plain-text box, a file
// dialog's rows, a line or number box) takes its colours from the palette, and lies on whatever
// background a panel rule gives it. So the skin also gives the palette the text and base
// colours of its lists: every text box reads the skin's text on the skin's base, and taking the
// skin off puts the palette back as it was.
class SkinData {
public:
    SkinData() = default;
    explicit SkinData(QWidget* target) : target_(target) {}

    // Reads the style sheet; false when the file cannot be read (the skin held stays).
    bool LoadFromFile(const QString& path);
    const QString& FileName() const { return fileName_; }
    const QString& StyleSheet() const { return styleSheet_; }

    bool Active() const { return active_; }
    // Applies the style sheet held, or removes it.
    void SetActive(bool on);

private:
    void apply();
    QWidget* target_ = nullptr;
    QString fileName_;
    QString styleSheet_;
    bool active_ = false;
    // The target's own palette before the skin (none: it had none of its own).
    bool targetPaletteKept_ = false;
    std::optional<QPalette> targetPalette_;
};

} // namespace tavro::skin
