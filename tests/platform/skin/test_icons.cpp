// Icons read as data: the project's own library (a resource-only executable image), icon
// files with PNG and bitmap images, damaged and hostile files, and the icon picker.
#include "platform/skin/Icons.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>

using namespace tavro::skin;

namespace {

void put16(QByteArray& b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); }
void put32(QByteArray& b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); }

QByteArray png(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// An 8-bit bitmap image of an icon: left half palette colour 1, right half colour 2, the
// top row transparent by the mask.
QByteArray dib8(int w)
{
    QByteArray b;
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(2 * w));
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 3); // colours used
    put32(b, 0);
    put32(b, 0x00000000);
    put32(b, 0x00ff0000); // red (bytes blue, green, red, 0)
    put32(b, 0x0000ff00); // green
    const int stride = (w * 8 + 31) / 32 * 4;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < stride; ++x)
            b.append(char(x < w / 2 ? 1 : 2));
    const int andStride = (w + 31) / 32 * 4;
    for (int y = 0; y < w; ++y) // bottom-up: the last row written is the top one
        b.append(QByteArray(andStride, y == w - 1 ? char(0xff) : char(0)));
    return b;
}

QByteArray ico(const QList<std::pair<int, QByteArray>>& images)
{
    QByteArray b;
    put16(b, 0);
    put16(b, 1);
    put16(b, quint16(images.size()));
    quint32 off = 6 + 16 * quint32(images.size());
    for (const auto& [w, data] : images) {
        b.append(char(w));
        b.append(char(w));
        b.append(char(0));
        b.append(char(0));
        put16(b, 1);
        put16(b, 32);
        put32(b, quint32(data.size()));
        put32(b, off);
        off += quint32(data.size());
    }
    for (const auto& img : images)
        b.append(img.second);
    return b;
}

QImage solid(QColor c, int size = 32)
{
    QImage i(size, size, QImage::Format_ARGB32);
    i.fill(c);
    return i;
}

} // namespace

static_assert(kDefaultButtonIcon >= 0 && kDefaultButtonIcon < kLibraryIcons, "the default button icon is one of the library's");

TEST(Icons, TheProjectLibraryHoldsTheDefaultButtonIcon)
{
    const QByteArray lib = projectIconLibrary();
    ASSERT_EQ(iconCount(lib), kLibraryIcons);
    const QList<QImage> drawn = drawLibraryIcons();
    for (int i : {0, 1, 162, kDefaultButtonIcon, kLibraryIcons - 1}) {
        const QImage img = iconAt(lib, i);
        ASSERT_FALSE(img.isNull()) << i;
        EXPECT_EQ(img.size(), QSize(32, 32));
        EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), drawn.at(i)) << i;
    }
    EXPECT_NE(iconAt(lib, 162), iconAt(lib, kDefaultButtonIcon));
    EXPECT_TRUE(iconAt(lib, kLibraryIcons).isNull());
    EXPECT_TRUE(iconAt(lib, -1).isNull());
    // Asked at another size, the one image is scaled to it.
    EXPECT_EQ(iconAt(lib, 5, 16).size(), QSize(16, 16));
}

TEST(Icons, AnIconFileHoldsOneIconInSeveralSizes)
{
    const QByteArray file = ico({{16, png(solid(Qt::blue, 16))}, {32, dib8(32)}, {48, png(solid(Qt::yellow, 48))}});
    EXPECT_EQ(iconCount(file), 1);
    const QImage img = iconAt(file, 0, 32); // the bitmap of the asked size
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(31, 5), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(img.pixel(3, 0)), 0) << "the mask's top row is transparent";
    EXPECT_EQ(iconAt(file, 0, 16).pixel(4, 4), QColor(Qt::blue).rgb());
    EXPECT_EQ(iconAt(file, 0, 40).pixel(4, 4), QColor(Qt::yellow).rgb()) << "the nearest larger, scaled";
    EXPECT_TRUE(iconAt(file, 1).isNull()) << "an icon file has no second icon";

    // A bitmap that claims more rows than it carries gives nothing; the next image is used.
    QByteArray shortDib = dib8(32);
    shortDib.chop(700);
    EXPECT_EQ(iconAt(ico({{32, shortDib}, {48, png(solid(Qt::yellow, 48))}}), 0, 32).pixel(1, 1),
              QColor(Qt::yellow).rgb());
}

TEST(Icons, DamagedAndHostileFilesGiveNoIconAndNeverCrash)
{
    const QByteArray small = packIconLibrary({solid(Qt::red), solid(Qt::green), solid(Qt::blue)});
    ASSERT_EQ(iconCount(small), 3);
    ASSERT_EQ(iconAt(small, 2).pixel(1, 1), QColor(Qt::blue).rgb());
    // Cut at every length: never an icon read past the end, never more icons than there are.
    for (int len = 0; len < small.size(); ++len) {
        const QByteArray cut = small.left(len);
        const int n = iconCount(cut);
        EXPECT_LE(n, 3);
        for (int i = 0; i < 3; ++i) {
            const QImage img = iconAt(cut, i);
            if (!img.isNull()) {
                EXPECT_EQ(img.size(), QSize(32, 32));
            }
        }
    }
    // Random damage, repeatable.
    std::mt19937 rng(25);
    for (int round = 0; round < 400; ++round) {
        QByteArray bad = small;
        const int hits = 1 + int(rng() % 8);
        for (int k = 0; k < hits; ++k)
            bad[int(rng() % quint32(bad.size()))] = char(rng());
        iconCount(bad);
        iconAt(bad, int(rng() % 4), 32);
    }
    // Hand-made lies: header offsets past the end, counts far beyond the bytes.
    QByteArray lie = small;
    qToLittleEndian<quint32>(0xfffffff0u, lie.data() + 0x3c);
    EXPECT_EQ(iconCount(lie), 0);
    QByteArray manyImages = ico({{32, png(solid(Qt::red))}});
    qToLittleEndian<quint16>(0xffff, manyImages.data() + 4);
    EXPECT_FALSE(iconAt(manyImages, 0).isNull()) << "the one real entry is still read";
    QByteArray bigPng = png(solid(Qt::red));
    qToBigEndian<quint32>(100000, bigPng.data() + 16);
    EXPECT_TRUE(iconAt(ico({{32, bigPng}}), 0).isNull());
    for (const QByteArray& junk : {QByteArray(), QByteArray("MZ"), QByteArray(4096, '\xff'), QByteArray(6, '\0')})
        EXPECT_EQ(iconCount(junk), 0);
}

TEST(Icons, FilesTheLibraryOfTheProgramFolderAndThePicker)
{
    QTemporaryDir dir;
    EXPECT_TRUE(extractIcon(dir.filePath(QStringLiteral("falta.ico")), 0).isNull());
    EXPECT_TRUE(extractIcon(dir.path(), 0).isNull()) << "a folder is no icon file";

    const QString lib = iconLibraryPath(dir.path());
    ASSERT_EQ(lib, dir.filePath(QStringLiteral("Icones.dll")));
    EXPECT_EQ(iconCountOfFile(lib), kLibraryIcons);
    EXPECT_FALSE(extractIcon(lib, kDefaultButtonIcon).isNull());
    // A station's own library is kept, whatever the case of its name.
    QTemporaryDir station;
    QFile own(station.filePath(QStringLiteral("ICONES.DLL")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(packIconLibrary({solid(Qt::red)}));
    own.close();
    EXPECT_EQ(iconLibraryPath(station.path()), station.filePath(QStringLiteral("ICONES.DLL")));
    EXPECT_EQ(iconLibraryPath(dir.filePath(QStringLiteral("sem/pasta"))), QString());

    IconPicker picker(lib, kDefaultButtonIcon);
    EXPECT_EQ(picker.iconCount(), kLibraryIcons);
    EXPECT_EQ(picker.selectedIndex(), kDefaultButtonIcon);
    picker.selectIndex(7);
    EXPECT_EQ(picker.selectedIndex(), 7);
    picker.selectIndex(-1);
    EXPECT_EQ(picker.selectedIndex(), -1);

    // Modal: OK answers the selection, cancel answers -1.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<IconPicker*>(w)) {
                p->selectIndex(12);
                p->accept();
            }
    });
    EXPECT_EQ(IconPicker::pick(lib, 0), 12);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<IconPicker*>(w))
                p->reject();
    });
    EXPECT_EQ(IconPicker::pick(lib, 3), -1);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<IconPicker*>(w))
                p->accept();
    });
    EXPECT_EQ(IconPicker::pick(dir.filePath(QStringLiteral("falta.dll")), 0), -1) << "no icon to choose";
}
