#pragma once

#include <QColor>
#include <QObject>

namespace qz::controls {

// The gradient colours of a framework button: resting (Default*) and under the mouse (Over*).
// A change of a gradient colour is announced by gradientChanged, any other by changed.
class TgwxCustomColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor DefaultFrom MEMBER DefaultFrom NOTIFY gradientChanged)
    Q_PROPERTY(QColor DefaultTo MEMBER DefaultTo NOTIFY gradientChanged)
    Q_PROPERTY(QColor OverFrom MEMBER OverFrom NOTIFY gradientChanged)
    Q_PROPERTY(QColor OverTo MEMBER OverTo NOTIFY gradientChanged)

public:
    explicit TgwxCustomColors(QObject* owner = nullptr)
        : QObject(owner) {}

    QColor DefaultFrom = Qt::white;
    QColor DefaultTo = QColor(175, 190, 209);
    QColor OverFrom = Qt::white;
    QColor OverTo = QColor(118, 148, 190);

Q_SIGNALS:
    void gradientChanged();
    void changed();
};

// All the colours of a framework button; an invalid colour (clDefault) is the palette's.
class TgwxControlColors : public TgwxCustomColors {
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor MEMBER BorderColor NOTIFY gradientChanged)
    Q_PROPERTY(QColor ClickedFrom MEMBER ClickedFrom NOTIFY gradientChanged)
    Q_PROPERTY(QColor ClickedTo MEMBER ClickedTo NOTIFY gradientChanged)
    Q_PROPERTY(QColor DropDownMark MEMBER DropDownMark NOTIFY changed)
    Q_PROPERTY(QColor DropDownMarkClicked MEMBER DropDownMarkClicked NOTIFY changed)
    Q_PROPERTY(QColor HotTrack MEMBER HotTrack NOTIFY changed)
    Q_PROPERTY(QColor TextColor MEMBER TextColor NOTIFY changed)
    Q_PROPERTY(QColor TextColorClicked MEMBER TextColorClicked NOTIFY changed)
    Q_PROPERTY(QColor TextShadow MEMBER TextShadow NOTIFY changed)

public:
    explicit TgwxControlColors(QObject* owner = nullptr)
        : TgwxCustomColors(owner) {}

    QColor BorderColor = Qt::gray;
    QColor ClickedFrom = QColor(214, 207, 198);
    QColor ClickedTo = QColor(247, 243, 235);
    QColor DropDownMark = Qt::gray;
    QColor DropDownMarkClicked = Qt::gray;
    QColor HotTrack = Qt::blue;
    QColor TextColor;
    QColor TextColorClicked;
    QColor TextShadow = Qt::white;
};

} // namespace qz::controls
