#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qz::screens {

// Makes `area` accept drops from any drag source and calls `dropped` with the drop's position
// in `area`. The drag's data is not read: the screen knows what is dragged (the current row of
// its source).
class DropArea : public QObject {
    Q_OBJECT

public:
    DropArea(QWidget* area, std::function<void(const QPoint&)> dropped);

    // Starts a drag (carrying nothing) when the mouse moves over `area` with the left button
    // down; `started` runs just before it.
    static void startDragFrom(QWidget* area, std::function<void()> started = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QPoint&)> m_dropped;
};

} // namespace qz::screens
