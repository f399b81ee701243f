#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QHeaderView;
class QWidget;

namespace qz::controls {

// Grouping by dragging a column header into the group-by box: a header section dragged up out of
// its header becomes a drag that the box accepts, and dropping it there asks for grouping by
// that column. Sideways drags stay the header's own column moves.
class HeaderGroupDrag : public QObject {
    Q_OBJECT

public:
    // The mime type of a dragged column; its data is the column's number as text.
    static const QString MimeType;

    HeaderGroupDrag(QWidget& groupByBox, QObject* parent);
    // Watches `header` for sections dragged out of it.
    void watch(QHeaderView& header);

Q_SIGNALS:
    // Column `column` was dropped into the group-by box.
    void columnDropped(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool headerMouse(QHeaderView& header, QEvent& event);
    bool boxDrop(QEvent& event);
    void startDrag(QHeaderView& header);

    QWidget& m_box;
    QPointer<QHeaderView> m_pressedHeader;
    QPoint m_pressedAt;
    int m_pressedSection = -1;
    bool m_cancelling = false;
};

} // namespace qz::controls
