#pragma once

#include "controls/tabs/TabTypes.h"

#include <QColor>
#include <QWidget>

namespace qz::controls {

// The two arrow halves that page through tabs that do not fit in one row. A press on a half
// captures the mouse; the half looks pressed while the mouse stays over it, and a release over
// it reports the half.
class TgwxTabScroller : public QWidget {
    Q_OBJECT

public:
    enum Half { NoHalf, FirstHalf, SecondHalf }; // first: left or top

    explicit TgwxTabScroller(QWidget* parent = nullptr);

    tabs::TOrientation orientation() const { return m_orientation; }
    void setOrientation(tabs::TOrientation orientation);
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor& colour);
    Half pressedHalf() const { return m_mouseOver ? m_pressed : NoHalf; }
    Half halfAt(const QPoint& point) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void halfClicked(qz::controls::TgwxTabScroller::Half half);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect halfRect(Half half) const;

    tabs::TOrientation m_orientation = tabs::orHorizontal;
    QColor m_frameColor = Qt::darkGray;
    Half m_pressed = NoHalf;
    bool m_mouseOver = false;
};

// The button at the end of the tab row that asks to close the current tab.
class TgwxTabCloseButton : public QWidget {
    Q_OBJECT

public:
    explicit TgwxTabCloseButton(QWidget* parent = nullptr);

    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor& colour);
    QSize sizeHint() const override { return {15, 15}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_frameColor = Qt::darkGray;
    bool m_pressed = false;
};

} // namespace qz::controls
