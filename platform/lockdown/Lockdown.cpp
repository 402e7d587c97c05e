#include "platform/lockdown/Lockdown.h"

#include <QScreen>

namespace tavro::lockdown {

Lockdown::Lockdown(QWidget* window, std::unique_ptr<KeyGrab> keys) : window_(window), keys_(std::move(keys)) {}

Lockdown::~Lockdown()
{
    lift();
}

void Lockdown::apply()
{
    if (applied_)
        return;
    applied_ = true;
    if (window_) {
        formerFlags_ = window_->windowFlags();
        formerState_ = window_->windowState();
        wasVisible_ = window_->isVisible();
        formerGeometry_ = window_->geometry();
        // Changing the flags hides a shown window; it is shown again at once, full screen.
        window_->setWindowFlags(kioskFlags(formerFlags_));
        fillScreen();
        window_->setWindowState((formerState_ & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
        if (wasVisible_) {
            window_->show();
            window_->raise();
            window_->activateWindow();
        }
    }
    keys_->grab();
}

void Lockdown::fillScreen()
{
    // A kiosk session often has no window manager to honour the full-screen state: the
    // window takes the whole screen itself.
    if (QScreen* screen = window_->screen())
        window_->setGeometry(screen->geometry());
}

void Lockdown::lift()
{
    if (!applied_)
        return;
    applied_ = false;
    keys_->release();
    if (window_) {
        const bool visible = window_->isVisible();
        window_->setWindowFlags(formerFlags_);
        window_->setWindowState(formerState_);
        window_->setGeometry(formerGeometry_);
        if (visible)
            window_->show();
    }
}

} // namespace tavro::lockdown
