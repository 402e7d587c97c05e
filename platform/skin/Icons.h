#pragma once
// Icons out of icon files and Windows executables, as the cart buttons keep them (a file and
// an index), read as data only: an executable or library is parsed for its icon resources
// (RT_GROUP_ICON, RT_ICON), never loaded or run. Every offset and count is checked against the
// bytes at hand; a damaged or hostile file gives no icon, never a crash.
//
// Indexes count as the Windows shell counts them: an ".ico" file holds one icon (index 0, its
// images being sizes of that icon); an executable holds its group icons in resource order.
// Of an icon's images the one of the asked size is taken, else the nearest larger, else the
// largest; an image is PNG or a Windows bitmap with its transparency mask.
//
// The project's own icon library stands in for the stations' Icones.dll: about two hundred
// icons drawn here and packed as a resource-only executable image (no code), so that a
// button's stored file and index keep their meaning; index 163 is the cart button's default.
// Plain functions; any thread (the picker: GUI thread).
#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

class QListWidget;

namespace tavro::skin {

// The largest icon file read.
inline constexpr qint64 kMaxIconFile = 64 * 1024 * 1024;

// The number of icons in the bytes of an icon file or executable; 0 when none.
int iconCount(const QByteArray& data);
// Icon `index` of those bytes at `size` pixels (see above); a null image when there is none.
QImage iconAt(const QByteArray& data, int index, int size = 32);
// The same from a file (a regular file of at most kMaxIconFile, names through the caller's
// own path resolution).
int iconCountOfFile(const QString& path);
QImage extractIcon(const QString& path, int index, int size = 32);

// Packs 32-pixel images as group icons of a resource-only executable image, icon i at index i.
QByteArray packIconLibrary(const QList<QImage>& icons);
// The project's own library: kLibraryIcons icons drawn here, packed as above.
inline constexpr int kLibraryIcons = 200;
inline constexpr int kDefaultButtonIcon = 163;
QList<QImage> drawLibraryIcons();
QByteArray projectIconLibrary();
// "Icones.dll" of the program folder (found without regard to case); when the folder has none,
// the project's library is written there (whole file). "" when it can be neither found nor written.
QString iconLibraryPath(const QString& programFolder);

// The icon picker: every icon of a file in a grid; answers the index chosen, or -1.
class IconPicker : public QDialog {
    Q_OBJECT
public:
    IconPicker(const QString& file, int current, QWidget* parent = nullptr);
    int iconCount() const;
    // The index selected now; -1 when none.
    int selectedIndex() const;
    void selectIndex(int index);
    // Shows the picker modally: the index chosen on OK, -1 on cancel or with no icon chosen.
    static int pick(const QString& file, int current, QWidget* parent = nullptr);

private:
    QListWidget* list_ = nullptr;
};

} // namespace tavro::skin
