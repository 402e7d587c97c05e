// Every skin shipped with the player keeps the text of message boxes, menus, tool tips and
// dialogs readable: a skin styles the whole application, boxes included.
#include "platform/skin/SkinData.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <QApplication>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

double luminance(QRgb c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

// Contrast of the text drawn in `area` of `image` against its background: the background is
// the most frequent colour, the text the pixel that differs most from it (a glyph's core).
double contrast(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[image.pixel(x, y) | 0xff000000u];
    if (count.empty())
        return 0;
    QRgb fundo = count.begin()->first;
    for (const auto& [c, n] : count)
        if (n > count[fundo])
            fundo = c;
    const double lf = luminance(fundo);
    double melhor = 1;
    for (const auto& [c, n] : count) {
        const double lt = luminance(c);
        melhor = std::max(melhor, (std::max(lf, lt) + 0.05) / (std::min(lf, lt) + 0.05));
    }
    return melhor;
}

double labelContrast(QWidget* top, QLabel* label)
{
    top->ensurePolished();
    top->adjustSize();
    const QImage image = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(label->mapTo(top, QPoint(0, 0)) * top->devicePixelRatio(), label->size() * top->devicePixelRatio());
    return contrast(image, area.intersected(image.rect()));
}

QStringList shippedSkins()
{
    return QDir(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins")).entryList({QStringLiteral("*.skn")}, QDir::Files);
}

TEST(Skins, EveryShippedSkinKeepsBoxesMenusTipsAndDialogsReadable)
{
    const QStringList skins = shippedSkins();
    ASSERT_FALSE(skins.isEmpty());
    for (const QString& nome : skins) {
        SCOPED_TRACE(nome.toStdString());
        tavro::skin::SkinData skin;
        ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/") + nome));
        skin.SetActive(true);

        // The close question, as the player asks it.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"),
                        QStringLiteral("Deseja realmente sair do sistema Tavro Play (Locução)?"),
                        QMessageBox::Yes | QMessageBox::No);
        auto* texto = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(texto);
        EXPECT_GE(labelContrast(&box, texto), 4.5) << "message box";

        // A dialog of the player's own.
        QDialog dialogo;
        auto* rotulo = new QLabel(QStringLiteral("Digite o código do item"), &dialogo);
        (new QVBoxLayout(&dialogo))->addWidget(rotulo);
        EXPECT_GE(labelContrast(&dialogo, rotulo), 4.5) << "dialog";

        // A menu: its items are drawn by the style, not by labels.
        QMenu menu;
        menu.addAction(QStringLiteral("Play"));
        menu.addAction(QStringLiteral("Stop"));
        menu.addAction(QStringLiteral("Fade-Out"));
        menu.ensurePolished();
        menu.adjustSize();
        const QImage m = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_GE(contrast(m, m.rect().adjusted(2, 2, -2, -2)), 4.5) << "menu";

        // A tool tip, as the buttons show it.
        QToolTip::showText(QPoint(20, 20), QStringLiteral("Interrompe a Área de Trabalho (Fade Out)..."));
        QLabel* dica = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                dica = qobject_cast<QLabel*>(w);
        ASSERT_TRUE(dica);
        EXPECT_GE(labelContrast(dica, dica), 4.5) << "tool tip";
        QToolTip::hideText();
        skin.SetActive(false);
    }
}

} // namespace
