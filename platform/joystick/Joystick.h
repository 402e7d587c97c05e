#pragma once
// Buttons of a joystick, as the player's cue handling sees them: a press and a release as
// they happen, and which buttons are held now. Buttons are numbered from 1, as they are
// printed on a game port (the kernel's button 0 is button 1).
//
// The real one is LinuxJoystick; FakeJoystick is pressed and released by a test.
//
// Thread: every object here lives on the thread that created it (the GUI thread) and
// raises its signals there.
#include <QObject>
#include <QSet>

namespace tavro::joystick {

class Joystick : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isOpen() const = 0;
    // Whether the button is held down now (false for any button never seen).
    bool isHeld(int button) const { return held_.contains(button); }
    QSet<int> heldButtons() const { return held_; }

signals:
    void pressed(int button);
    void released(int button);

protected:
    // Records the new state and tells the listeners, once per change.
    void setButton(int button, bool down);
    // Every held button is let go (the device went away).
    void releaseAll();

private:
    QSet<int> held_;
};

class FakeJoystick : public Joystick {
    Q_OBJECT
public:
    using Joystick::Joystick;
    bool isOpen() const override { return open_; }
    void setOpen(bool open) { open_ = open; }
    void press(int button) { setButton(button, true); }
    void release(int button) { setButton(button, false); }

private:
    bool open_ = true;
};

} // namespace tavro::joystick
