#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace qz::screens {

// Makes `area` accept drops and calls `dropped` with the drop's position in `area`. The drag's
// data is not read: the screen knows what is dragged (the current row of its source). With a
// `source`, drags that other widgets of this program started are refused.
class DropArea : public QObject {
    Q_OBJECT

public:
    DropArea(QWidget* area, std::function<void(const QPoint&)> dropped, QObject* source = nullptr);

    // Starts a drag (carrying nothing) when the mouse moves over `area` far enough with the left
    // button down. `dragging` hears true just before the drag and false once it has ended,
    // dropped or not. The drag's source is `area`.
    static void startDragFrom(QWidget* area, std::function<void(bool dragging)> dragging = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool accepts(const QObject* dragSource) const;

    std::function<void(const QPoint&)> m_dropped;
    QPointer<QObject> m_source;
    bool m_restricted;
};

} // namespace qz::screens
