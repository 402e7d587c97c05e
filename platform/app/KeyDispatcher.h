#pragma once
// The keys of one window, as an action list: bindings are kept in layers, and a key bound in
// an earlier layer wins over the same key in a later one (the cart keys over the player's
// fixed keys), so two bindings of one key never leave both dead as clashing Qt shortcuts do.
// A bound key works from every control of the window; other windows and dialogs keep their
// keys. Before a bound key runs, the guard is asked; when it refuses, the key press ends there.
// Held keys fire once.
//
// A box being typed in (an enabled, writable line, text or number box, or an editable combo)
// keeps what it is typed: a letter, digit or blank typed there is the box's even when bound,
// and so is a key the box edits with (Home, Ctrl+A, Ctrl+C... as the box itself answers Qt's
// shortcut-override question), unless the box is one of those where the window's keys come
// first (setWindowKeysFirstIn: a search box whose Ctrl+A moves to a pane). Window shortcuts
// that are QActions of Qt's own shortcut map (claimActions) follow the same rule: from any
// other control they win over the control's own use of the key.
// GUI thread only.
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QKeyEvent;
class QWidget;

namespace tavro::app {

struct KeyBinding {
    QKeyCombination key;
    QString name;
    std::function<void()> run;
};

class KeyDispatcher : public QObject {
    Q_OBJECT
public:
    explicit KeyDispatcher(QWidget* window);
    ~KeyDispatcher() override;

    // Replaces the bindings of a layer; lower layers win.
    void setLayer(int layer, const QList<KeyBinding>& bindings);
    // Asked before a bound key runs (with the binding's name); false swallows the key.
    void setGuard(std::function<bool(const QString& name)> guard) { guard_ = std::move(guard); }
    // The binding a key would run now; nullptr when none.
    const KeyBinding* bindingFor(QKeyCombination key) const;
    // The window's QActions whose shortcuts are the window's from every control (see above).
    void claimActions(const QList<QAction*>& actions);
    // The boxes where the window's keys come before the box's editing keys (typed text stays the
    // box's).
    void setWindowKeysFirstIn(const QList<QWidget*>& boxes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* watched) const;
    bool claimed(QKeyCombination key) const;
    // Whether the box with the focus keeps this key press for itself.
    bool boxKeeps(QObject* watched, const QKeyEvent* key) const;

    QPointer<QWidget> window_;
    std::map<int, QList<KeyBinding>> layers_;
    std::function<bool(const QString&)> guard_;
    QList<QPointer<QAction>> claimed_;
    QList<QPointer<QWidget>> windowKeysFirst_;
};

} // namespace tavro::app
