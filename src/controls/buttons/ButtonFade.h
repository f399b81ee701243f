#pragma once

#include "controls/common/ControlTypes.h"

namespace qz::controls {

// The hover and press levels of a button (0 to 100) and how they move at each tick of its
// animation: rising while the mouse is over it (the press level first, while it is held down),
// falling once the mouse has left. The button paints by the levels and runs the ticks on a timer
// whose interval `tickInterval` gives.
class ButtonFade {
public:
    enum class Direction { Still, Rise, Fall };

    // 50, 25, 15 or 5 ms.
    static int tickInterval(TFadeSpeed speed);

    int hoverLevel() const { return m_hover; }
    int pressLevel() const { return m_press; }
    Direction direction() const { return m_direction; }
    bool running() const { return m_direction != Direction::Still; }

    // Mouse enter, a left press, a release while hovering.
    void rise() { m_direction = Direction::Rise; }
    // Mouse leave.
    void fall() { m_direction = Direction::Fall; }
    // One step; false once the animation has stopped.
    bool tick(bool pressed, bool hovering);

private:
    int m_hover = 0;
    int m_press = 0;
    Direction m_direction = Direction::Still;
};

} // namespace qz::controls
