// Shortcut keys in their stored text, both ways, the one-key shortcut box driven by keys, and a
// window's key map by layers.
#include "platform/app/KeyDispatcher.h"
#include "platform/app/Shortcut.h"
#include "platform/app/ShortcutBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tavro::app;

namespace {

// Builds a key combination from a modifier set and a key, so each table row reads as modifiers
// plus key.
QKeyCombination k(Qt::KeyboardModifiers m, Qt::Key key) { return QKeyCombination(m, key); }

} // namespace

// Each row must write to exactly its text and read back to exactly its key. The written form
// always puts modifiers in the order Shift, Ctrl, Alt.
TEST(ShortcutText, EveryNamedKeyBothWays)
{
    // A default-constructed modifier set is empty, the same as Qt::NoModifier.
    const Qt::KeyboardModifiers none;
    const struct {
        QKeyCombination key;
        const char* text;
    } table[] = {
        {k(none, Qt::Key_F5), "F5"},
        {k(none, Qt::Key_Home), "Home"},
        {k(none, Qt::Key_Space), "Space"},
        {k(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_F10), "Shift+Ctrl+F10"},
        {k(none, Qt::Key_Return), "Enter"},
        {k(none, Qt::Key_A), "A"},
        {k(Qt::ControlModifier, Qt::Key_1), "Ctrl+1"},
        {k(Qt::AltModifier, Qt::Key_A), "Alt+A"},
        {k(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_A), "Shift+Ctrl+A"},
        {k(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, Qt::Key_Z), "Shift+Ctrl+Alt+Z"},
        {k(none, Qt::Key_Delete), "Del"},
        {k(none, Qt::Key_End), "End"},
        {k(none, Qt::Key_F13), "F13"},
        {k(none, Qt::Key_F24), "F24"},
        {k(none, Qt::Key_Backspace), "BkSp"},
        {k(none, Qt::Key_Escape), "Esc"},
        {k(Qt::ControlModifier, Qt::Key_Tab), "Ctrl+Tab"},
        {k(none, Qt::Key_PageUp), "PgUp"},
        {k(none, Qt::Key_PageDown), "PgDn"},
        {k(none, Qt::Key_Insert), "Ins"},
        {k(Qt::ControlModifier, Qt::Key_Up), "Ctrl+Up"},
        {k(Qt::ControlModifier, Qt::Key_Down), "Ctrl+Down"},
        {k(none, Qt::Key_Left), "Left"},
        {k(Qt::AltModifier, Qt::Key_Right), "Alt+Right"},
        {k(none, Qt::Key_0), "0"},
    };
    // The text is written first, then read back. ASSERT_TRUE stops the test before *back is
    // dereferenced on a row that does not read back.
    for (const auto& row : table) {
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(shortcutToText(row.key), text);
        const auto back = textToShortcut(text);
        ASSERT_TRUE(back.has_value()) << row.text;
        EXPECT_EQ(*back, row.key) << row.text;
    }
    // The keypad's Enter and digits are written as the main keys.
    EXPECT_EQ(shortcutToText(k(Qt::KeypadModifier, Qt::Key_Enter)), QStringLiteral("Enter"));
    // The keypad modifier is dropped in writing, so keypad Ctrl+7 reads back as the main-row
    // Ctrl+7 without KeypadModifier.
    EXPECT_EQ(shortcutToText(k(Qt::KeypadModifier | Qt::ControlModifier, Qt::Key_7)), QStringLiteral("Ctrl+7"));
    // Other keys keep a name that reads back.
    const QString print = shortcutToText(k(Qt::ControlModifier, Qt::Key_Print));
    // Print has no row in the table, yet it must still get a non-empty name.
    EXPECT_FALSE(print.isEmpty());
    // That generated name must read back to the same key and modifiers.
    EXPECT_EQ(textToShortcut(print), k(Qt::ControlModifier, Qt::Key_Print));
}

// Reading ignores case, modifier order and surrounding spaces. Text that does not name exactly one
// key is refused with an empty optional.
TEST(ShortcutText, ReadsLenientlyAndRefusesWhatNamesNoKey)
{
    EXPECT_EQ(textToShortcut(QStringLiteral("ctrl+shift+a")), k(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_A));
    // The text gives Alt before Ctrl, yet it yields the same combination as the canonical
    // "Ctrl+Alt+F5" would.
    EXPECT_EQ(textToShortcut(QStringLiteral("Alt+Ctrl+f5")), k(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F5));
    EXPECT_EQ(textToShortcut(QStringLiteral(" del ")), k(Qt::NoModifier, Qt::Key_Delete));
    // Each of these is refused: empty text, modifiers with no key, unknown names, F0 and F25
    // outside F1–F24, the zero-padded F05, and a doubled plus.
    for (const char* bad : {"", "Shift+", "Ctrl+", "Shift+Ctrl+", "Nada", "F0", "F25", "F05", "Ctrl+Nada", "Ctrl++Alt"})
        EXPECT_FALSE(textToShortcut(QString::fromLatin1(bad)).has_value()) << bad;
    // Nothing to write for a modifier alone or the Windows key.
    EXPECT_EQ(shortcutToText(k(Qt::ControlModifier, Qt::Key_Control)), QString());
    // A combination holding the Meta modifier has no written form, even with an ordinary key such
    // as A.
    EXPECT_EQ(shortcutToText(k(Qt::MetaModifier, Qt::Key_A)), QString());
}

// A focused ShortcutBox must take Ctrl+1 for itself, even though a window-wide QAction is bound to
// the same key and would otherwise fire from any child.
TEST(ShortcutBoxTest, CapturesOneKeyEvenOverTheWindowsShortcuts)
{
    QWidget window;
    auto* box = new ShortcutBox(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    int fired = 0;
    // With WindowShortcut context, the action is eligible while focus is anywhere inside window,
    // including the box.
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, [&] { ++fired; });
    window.addAction(action);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // Events are processed so focus has settled before any key is sent.
    QApplication::processEvents();

    // The spy counts keyChanged emissions; the Ctrl+1 click must produce exactly one.
    QSignalSpy changed(box, &ShortcutBox::keyChanged);
    QTest::keyClick(box, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(box->shortcutText(), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(box->text(), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(fired, 0) << "the window's shortcut must not take a key meant for the box";
    EXPECT_EQ(changed.count(), 1);

    // The next key replaces it; a modifier alone shows pending and leaves the key.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->shortcutText(), QStringLiteral("Space"));
    // A modifier pressed alone only shows a pending "Ctrl+". Releasing it restores the stored
    // key's text, and the stored key stays Space.
    QTest::keyPress(box, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Ctrl+"));
    QTest::keyRelease(box, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Space"));
    EXPECT_EQ(box->shortcutText(), QStringLiteral("Space"));

    // Typed letters never become text of their own, and Tab still leaves the box.
    QTest::keyClick(box, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Shift+Ctrl+A"));
    // Tab is not captured: focus moves on to other and the stored shortcut is unchanged.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(box->shortcutText(), QStringLiteral("Shift+Ctrl+A"));

    // Unreadable text clears both the key and the shown text.
    box->setShortcutText(QStringLiteral("Nada"));
    EXPECT_FALSE(box->key().has_value());
    EXPECT_EQ(box->text(), QString());
    // Lenient input is shown in its canonical written form.
    box->setShortcutText(QStringLiteral("shift+ctrl+f10"));
    EXPECT_EQ(box->text(), QStringLiteral("Shift+Ctrl+F10"));
}

// Layer 0 is consulted before layer 1. Bindings fire while focus is in a child line edit, and the
// window's QAction on the same key never fires. The guard is asked with the binding's name before
// it runs.
TEST(KeyDispatcherTest, EarlierLayersWinAndKeysFireFromEveryControlOfTheWindow)
{
    QWidget window;
    auto* busca = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(busca);
    int cart = 0, fixa = 0, enter = 0, acao = 0;
    auto* qtAction = new QAction(&window); // a window shortcut on the same key never takes it
    qtAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    QObject::connect(qtAction, &QAction::triggered, [&] { ++acao; });
    window.addAction(qtAction);
    KeyDispatcher keys(&window);
    // Layer 1 binds Ctrl+1 as "Fixa" and Return as "Enter". Layer 0's Ctrl+1 "Action1" shadows the
    // first.
    keys.setLayer(1, {{QKeyCombination(Qt::ControlModifier, Qt::Key_1), QStringLiteral("Fixa"), [&] { ++fixa; }},
                      {QKeyCombination(Qt::Key_Return), QStringLiteral("Enter"), [&] { ++enter; }}});
    keys.setLayer(0, {{QKeyCombination(Qt::ControlModifier, Qt::Key_1), QStringLiteral("Action1"), [&] { ++cart; }}});
    bool permitido = true;
    QStringList perguntas;
    // The guard records each name it is asked about; returning false stops that binding.
    keys.setGuard([&](const QString& nome) {
        perguntas << nome;
        return permitido;
    });
    window.show();
    window.activateWindow();
    // The window must be active before key events are dispatched to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    busca->setFocus();

    QTest::keyClick(busca, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(cart, 1);
    EXPECT_EQ(fixa, 0);
    EXPECT_EQ(acao, 0);
    // Keypad Enter matches the Return binding, which enter reaching 1 confirms.
    QTest::keyClick(busca, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(enter, 1);
    // Letters have no binding, so they are typed into busca and the guard is not asked. That
    // leaves exactly two names in perguntas.
    QTest::keyClicks(busca, QStringLiteral("ab"));
    EXPECT_EQ(busca->text(), QStringLiteral("ab")) << "unbound keys reach the control";
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("Action1"), QStringLiteral("Enter")}));

    // Refused by the guard: nothing runs and the key ends there.
    permitido = false;
    // A refused key runs nothing, does not fall through to layer 1's Fixa, and is not typed into
    // the box.
    QTest::keyClick(busca, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(cart, 1);
    EXPECT_EQ(busca->text(), QStringLiteral("ab"));

    // The cart layer emptied: the fixed key is alive again.
    permitido = true;
    // With layer 0 empty, Ctrl+1 falls through to layer 1.
    keys.setLayer(0, {});
    QTest::keyClick(busca, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fixa, 1);
    // bindingFor returns nullptr for a key no layer binds.
    EXPECT_EQ(keys.bindingFor(QKeyCombination(Qt::ControlModifier, Qt::Key_2)), nullptr);
}

// A focused editable line edit keeps the keys it uses for editing. Only keys it has no use for,
// such as F9, reach the dispatcher, unless the box is listed in setWindowKeysFirstIn.
TEST(KeyDispatcherTest, ABoxBeingTypedInKeepsWhatItIsTyped)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* caixa = new QLineEdit(&window);    // a settings box
    auto* busca = new QLineEdit(&window);    // a search box: the window's keys first
    auto* leitura = new QLineEdit(&window);  // read only: nothing is typed there
    leitura->setReadOnly(true);
    auto* botao = new QPushButton(QStringLiteral("b"), &window);
    botao->setFocusPolicy(Qt::StrongFocus);
    for (QWidget* w : {static_cast<QWidget*>(caixa), static_cast<QWidget*>(busca), static_cast<QWidget*>(leitura),
                       static_cast<QWidget*>(botao)})
        layout->addWidget(w);
    QStringList rodou;
    KeyDispatcher keys(&window);
    keys.setLayer(0, {{QKeyCombination(Qt::Key_5), QStringLiteral("cart"), [&] { rodou << QStringLiteral("cart"); }},
                      {QKeyCombination(Qt::Key_Home), QStringLiteral("Home"), [&] { rodou << QStringLiteral("Home"); }},
                      {QKeyCombination(Qt::Key_F9), QStringLiteral("F9"), [&] { rodou << QStringLiteral("F9"); }}});
    // claimActions brings this Qt shortcut under the dispatcher's rules, so a box can keep Ctrl+A
    // for select-all.
    auto* pane = new QAction(&window); // a window shortcut of Qt's map, claimed
    pane->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    pane->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(pane, &QAction::triggered, [&] { rodou << QStringLiteral("pane"); });
    window.addAction(pane);
    keys.claimActions({pane});
    // In busca, bindings and claimed actions take Home and Ctrl+A first, but a bound plain digit
    // is still typed as text.
    keys.setWindowKeysFirstIn({busca});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        const char* caso;
        QWidget* foco;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char* rodou;   // the binding or action run; "" none
        const char* texto;   // the box's text afterwards ("ab" before, cursor at the end)
    } casos[] = {
        {"a cart key typed in a box", caixa, Qt::Key_5, Qt::NoModifier, "", "ab5x"},
        {"Home in a box", caixa, Qt::Key_Home, Qt::NoModifier, "", "xab"},
        {"Ctrl+A in a box", caixa, Qt::Key_A, Qt::ControlModifier, "", "x"},
        {"a key no box uses, from a box", caixa, Qt::Key_F9, Qt::NoModifier, "F9", "abx"},
        {"a cart key typed in a search box", busca, Qt::Key_5, Qt::NoModifier, "", "ab5x"},
        {"Home in a search box", busca, Qt::Key_Home, Qt::NoModifier, "Home", "abx"},
        {"Ctrl+A in a search box", busca, Qt::Key_A, Qt::ControlModifier, "pane", "abx"},
        {"a cart key on a read-only box", leitura, Qt::Key_5, Qt::NoModifier, "cart", "ab"},
        {"Home on a button", botao, Qt::Key_Home, Qt::NoModifier, "Home", ""},
        {"Ctrl+A on a button", botao, Qt::Key_A, Qt::ControlModifier, "pane", ""},
    };
    // Each case resets the box to "ab" with the cursor at the end, focuses, sends one key, then
    // types x. For "Home in a box", the box moves its cursor to the start, so x gives "xab". For
    // "Home in a search box", the binding runs and the cursor stays put, giving "abx".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        rodou.clear();
        auto* e = qobject_cast<QLineEdit*>(c.foco);
        // A button has no text, so that case's texto field is not checked.
        if (e) {
            e->setText(QStringLiteral("ab"));
            e->end(false);
        }
        c.foco->setFocus();
        QTest::keyClick(c.foco, c.tecla, c.mods);
        // "x" typed afterwards shows where the cursor was left, or what was selected.
        if (e && !e->isReadOnly())
            QTest::keyClick(e, Qt::Key_X);
        // What ran is compared as a comma-joined list; an empty string means nothing ran.
        EXPECT_EQ(rodou.join(u','), QString::fromLatin1(c.rodou));
        if (e) {
            EXPECT_EQ(e->text(), QString::fromLatin1(c.texto));
        }
    }
}
