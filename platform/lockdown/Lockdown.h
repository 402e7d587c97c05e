#pragma once
// Lock-down of the on-air computer around one window: the window stays on top of all
// others, fills the screen without a frame, and the desktop's own key combinations (see
// KeyGrab) do nothing while the window's own keys keep working. lift() and the destructor
// give everything back: the window's former flags and state, and the keys.
//
// Under a display that has no X server (offscreen, Wayland) the keys are left alone; the
// window is still set up, which is harmless there.
//
// Thread: the GUI thread; the window must outlive the Lockdown or be destroyed with it.
#include "platform/lockdown/KeyGrab.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace tavro::lockdown {

class Lockdown {
public:
    explicit Lockdown(QWidget* window, std::unique_ptr<KeyGrab> keys = makeSystemKeyGrab());
    ~Lockdown();
    Lockdown(const Lockdown&) = delete;
    Lockdown& operator=(const Lockdown&) = delete;

    // Sets the window up as a kiosk and takes the keys. Calling it again does nothing more.
    void apply();
    void lift();
    bool isApplied() const { return applied_; }
    // Whether the desktop's combinations are really taken (false off X11, or when the
    // desktop holds one of them already).
    bool keysGrabbed() const { return keys_->isGrabbed(); }
    QStringList keyFailures() const { return keys_->failures(); }
    KeyGrab& keys() { return *keys_; }

    // The window flags of a kiosk window.
    static Qt::WindowFlags kioskFlags(Qt::WindowFlags flags)
    {
        return flags | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
    }

private:
    void fillScreen();

    QPointer<QWidget> window_;
    std::unique_ptr<KeyGrab> keys_;
    bool applied_ = false;
    Qt::WindowFlags formerFlags_;
    Qt::WindowStates formerState_;
    QRect formerGeometry_;
    bool wasVisible_ = false;
};

} // namespace tavro::lockdown
