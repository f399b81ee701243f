#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace qz::controls {

class TgwxCustomTabControl;

// Draws a tab control: its background, the card (page area) with its frame, the tabs from the
// far ones to the current one (which overlaps its neighbours), their pictures and captions in
// the colours of the colour rules, and the focus frame.
class TabPainter {
public:
    TabPainter(TgwxCustomTabControl& control, QPainter& painter)
        : m_control(control)
        , m_painter(painter) {}

    void paint();

private:
    void paintBackground();
    void paintCard();
    void paintTab(int index);
    void paintTabFace(int index, const QRect& rect);
    void paintCaption(int index, QRect area);
    QRect paintPicture(int index, const QRect& area);
    QColor faceColor(int index) const;

    TgwxCustomTabControl& m_control;
    QPainter& m_painter;
};

} // namespace qz::controls
