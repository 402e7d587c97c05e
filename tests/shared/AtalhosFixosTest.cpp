// A cart key typed into the shortcut box and judged as the button editor judges it: the
// player's own keys (the whole key map, Enter and Shift+F4 included) and a lone character
// are refused, every other key is taken.
#include "platform/app/Shortcut.h"
#include "platform/app/ShortcutBox.h"
#include "shared/AtalhosFixos.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tavro::shared;

TEST(AtalhosFixos, KeysTypedIntoTheBoxAreJudgedByTheFixedKeyTable)
{
    tavro::app::ShortcutBox box;
    box.show();
    enum Veredito { Aceita, Sistema, Sozinho };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        Veredito veredito;
    } tabela[] = {
        {Qt::Key_F5, {}, "F5", Sistema},
        {Qt::Key_Home, {}, "Home", Sistema},
        {Qt::Key_Space, {}, "Space", Sistema},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+F10", Sistema},
        {Qt::Key_Return, {}, "Enter", Sistema},
        {Qt::Key_Enter, Qt::KeypadModifier, "Enter", Sistema},
        {Qt::Key_F4, Qt::ShiftModifier, "Shift+F4", Sistema},
        {Qt::Key_Up, Qt::ControlModifier, "Ctrl+Up", Sistema},
        {Qt::Key_Down, Qt::ControlModifier, "Ctrl+Down", Sistema},
        {Qt::Key_A, {}, "A", Sozinho},
        {Qt::Key_7, {}, "7", Sozinho},
        {Qt::Key_1, Qt::ControlModifier, "Ctrl+1", Aceita},
        {Qt::Key_A, Qt::AltModifier, "Alt+A", Aceita},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+A", Aceita},
        {Qt::Key_Delete, {}, "Del", Aceita},
        {Qt::Key_End, {}, "End", Aceita},
        {Qt::Key_F13, {}, "F13", Aceita},
    };
    for (const auto& linha : tabela) {
        QTest::keyClick(&box, linha.key, linha.mods);
        const QString texto = box.shortcutText();
        ASSERT_EQ(texto, QString::fromLatin1(linha.text));
        const auto sistema = recusaTeclaDoSistema(texto);
        const auto sozinho = recusaCaracterSozinho(texto);
        EXPECT_EQ(sistema.has_value(), linha.veredito == Sistema) << linha.text;
        EXPECT_EQ(sozinho.has_value(), linha.veredito == Sozinho) << linha.text;
        if (sistema) {
            EXPECT_EQ(*sistema, QStringLiteral("A tecla de atalho \"%1\" já está sendo utilizada no sistema!").arg(texto));
        }
    }
    EXPECT_EQ(mensagemAtalhoNoPerfil(QStringLiteral("Ctrl+1")),
              QStringLiteral("A tecla de atalho \"Ctrl+1\" já está sendo utilizada neste perfil!"));
    // Texts stored in another spelling are still the player's keys.
    EXPECT_TRUE(teclaDoSistema(QStringLiteral("ctrl+shift+f4")));
    EXPECT_FALSE(teclaDoSistema(QString()));
}

TEST(AtalhosFixos, OneTableForTheKeyMapAndTheRefusal)
{
    // Every key of the player's key map is in the table once per action, and resolves to
    // its first action.
    EXPECT_EQ(atalhosFixos().size(), 30);
    EXPECT_EQ(acaoFixa(QKeyCombination(Qt::Key_F5)), QStringLiteral("TocarEscuta"));
    EXPECT_EQ(acaoFixa(QKeyCombination(Qt::ShiftModifier, Qt::Key_F4)), QStringLiteral("StopTrilha"));
    EXPECT_EQ(acaoFixa(QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F4)), QStringLiteral("FadeArea"));
    EXPECT_EQ(acaoFixa(QKeyCombination(Qt::Key_Return)), QStringLiteral("Enter"));
    EXPECT_EQ(acaoFixa(QKeyCombination(Qt::ControlModifier, Qt::Key_1)), QString());
    for (const auto& a : atalhosFixos())
        EXPECT_TRUE(teclaDoSistema(tavro::app::shortcutToText(a.tecla))) << a.acao.toStdString();
}
