#pragma once
// The desktop's key combinations that would take the screen away from the program: Super
// (either), Ctrl+Esc, Alt+Esc, Alt+Tab (and Alt+Shift+Tab), Alt+F4. While grabbed, the X
// server hands them to this process, which drops them, so the desktop never sees them;
// every other key (the program's own F-keys and shortcuts) goes to the focused window as
// before. Caps Lock and Num Lock do not open a way round.
//
// The grab belongs to the process's connection to the X server: it ends with release(),
// with the object, and with the process however it ends, so nothing outlives the program.
// Where there is no X server (offscreen, Wayland) it does nothing.
//
// A desktop that already holds one of these combinations keeps it; isGrabbed() is then
// false and failures() names what was refused.
//
// Thread: the GUI thread.
#include <QString>
#include <QStringList>
#include <memory>

namespace tavro::lockdown {

class KeyGrab {
public:
    virtual ~KeyGrab() = default;
    // Takes the combinations; true when every one was taken.
    virtual bool grab() = 0;
    virtual void release() = 0;
    virtual bool isGrabbed() const = 0;
    virtual QStringList failures() const { return {}; }
};

// The X11 grab of the running application (a no-op grab off X11).
std::unique_ptr<KeyGrab> makeSystemKeyGrab();

// Counts the calls; what the player's tests give it in place of a display. The counts are
// shared, so a test still reads them once the lock-down has let the double go.
class FakeKeyGrab : public KeyGrab {
public:
    struct Counts {
        int grabs = 0;
        int releases = 0;
        bool grabbed = false;
    };
    explicit FakeKeyGrab(std::shared_ptr<Counts> counts = std::make_shared<Counts>()) : counts_(std::move(counts)) {}
    bool grab() override
    {
        ++counts_->grabs;
        counts_->grabbed = true;
        return true;
    }
    void release() override
    {
        if (counts_->grabbed)
            ++counts_->releases;
        counts_->grabbed = false;
    }
    bool isGrabbed() const override { return counts_->grabbed; }
    std::shared_ptr<Counts> counts() const { return counts_; }

private:
    std::shared_ptr<Counts> counts_;
};

} // namespace tavro::lockdown
