#pragma once
// The keys of one window, as an action list: bindings are kept in layers, and a key bound in
// an earlier layer wins over the same key in a later one (the cart keys over the player's
// fixed keys), so two bindings of one key never leave both dead as clashing Qt shortcuts do.
// A bound key works from every control of the window, search boxes included (it never reaches
// them); other windows and dialogs keep their keys. Before a bound key runs, the guard is
// asked; when it refuses, the key press ends there. Held keys fire once.
// GUI thread only.
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* watched) const;

    QPointer<QWidget> window_;
    std::map<int, QList<KeyBinding>> layers_;
    std::function<bool(const QString&)> guard_;
};

} // namespace tavro::app
