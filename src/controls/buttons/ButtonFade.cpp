/*
 * Steps a button's press and hover levels one tick at a time. Press moves 25 per tick and hover
 * moves 10, so a full press takes 4 ticks and a full hover 10. At the medium speed of 25 ms, a
 * full hover therefore takes 250 ms.
 */
#include "controls/buttons/ButtonFade.h"

#include <algorithm>

namespace qz::controls {

namespace {

constexpr int pressStep = 25;
constexpr int hoverStep = 10;
constexpr int full = 100;

} // namespace

// fsMedium and any value not listed give 25 ms.
int ButtonFade::tickInterval(TFadeSpeed speed) {
    switch (speed) {
    case fsSlow:
        return 50;
    case fsFast:
        return 15;
    case fsVeryFast:
        return 5;
    case fsMedium:
    default:
        return 25;
    }
}

bool ButtonFade::tick(bool pressed, bool hovering) {
    switch (m_direction) {
    case Direction::Rise:
        // While the button is held with the mouse over it, only the press level moves. The
        // animation stops at press 100, leaving hover where it was.
        if (pressed && hovering) {
            m_press = std::min(m_press + pressStep, full);
            if (m_press == full)
                m_direction = Direction::Still;
            break;
        }
        // Otherwise press drains while hover fills. For example, from press 100 and hover 60, both
        // finish after 4 ticks and the animation stops.
        if (m_press > 0)
            m_press = std::max(m_press - pressStep, 0);
        m_hover = std::min(m_hover + hoverStep, full);
        if (m_press == 0 && m_hover == full)
            m_direction = Direction::Still;
        break;
    case Direction::Fall:
        if (m_press > 0)
            m_press = std::max(m_press - pressStep, 0);
        if (m_hover > 0 || m_press > 0)
            m_hover = std::max(m_hover - hoverStep, 0);
        // Stops only when both levels reach 0. From hover 100 that takes 10 ticks.
        if (m_hover == 0 && m_press == 0)
            m_direction = Direction::Still;
        break;
    case Direction::Still:
        break;
    }
    return running();
}

} // namespace qz::controls
