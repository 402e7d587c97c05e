/*
 * Keeps the set of held buttons and emits pressed or released only on a real change. releaseAll
 * walks a copy because setButton edits the set.
 */
#include "platform/joystick/Joystick.h"

namespace tavro::joystick {

void Joystick::setButton(int button, bool down)
{
    if (down == held_.contains(button))
        return;
    if (down) {
        held_.insert(button);
        emit pressed(button);
    } else {
        held_.remove(button);
        emit released(button);
    }
}

void Joystick::releaseAll()
{
    const QSet<int> was = held_;
    for (int b : was)
        setButton(b, false);
}

} // namespace tavro::joystick
