#pragma once
// A one-key shortcut box, as the hotkey control of the cart button editor: it captures one
// key with its modifiers and shows its stored text (Shortcut.h). Every key is taken, Space,
// Enter, Esc and Del included, except plain Tab and Shift+Tab, which still move the focus.
// A modifier pressed alone shows "Ctrl+" and the like until a key completes it; released
// alone it leaves the previous key. clearKey() empties the box.
// GUI thread only.
#include <QKeyCombination>
#include <QLineEdit>
#include <optional>

namespace tavro::app {

class ShortcutBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ShortcutBox(QWidget* parent = nullptr);

    std::optional<QKeyCombination> key() const { return key_; }
    // The stored text of the key; "" when the box is empty.
    QString shortcutText() const;
    void setKey(std::optional<QKeyCombination> key);
    // Shows the key a stored text names; a text that names none empties the box.
    void setShortcutText(const QString& text);
    void clearKey() { setKey(std::nullopt); }

signals:
    void keyChanged();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showKey();
    std::optional<QKeyCombination> key_;
};

} // namespace tavro::app
