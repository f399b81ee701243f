#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

namespace qz::controls {

// The colours of the tabs themselves: the bar over the current tab, the shadow beside tabs and
// the face of the tabs that are not current.
class TgwxTabColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor HighlightBar MEMBER HighlightBar NOTIFY changed)
    Q_PROPERTY(QColor Shadow MEMBER Shadow NOTIFY changed)
    Q_PROPERTY(QColor Unselected MEMBER Unselected NOTIFY changed)

public:
    explicit TgwxTabColors(QObject* owner = nullptr)
        : QObject(owner) {}

    QColor HighlightBar = QPalette().color(QPalette::Highlight);
    QColor Shadow = QPalette().color(QPalette::Button);
    QColor Unselected = QPalette().color(QPalette::Base);

Q_SIGNALS:
    void changed();
};

// The colours of the tab captions; a disabled tab's caption is drawn embossed with the two
// disabled colours.
class TgwxTextColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor DisabledHighlight MEMBER DisabledHighlight NOTIFY changed)
    Q_PROPERTY(QColor DisabledShadow MEMBER DisabledShadow NOTIFY changed)
    Q_PROPERTY(QColor Selected MEMBER Selected NOTIFY changed)
    Q_PROPERTY(QColor Unselected MEMBER Unselected NOTIFY changed)

public:
    explicit TgwxTextColors(QObject* owner = nullptr)
        : QObject(owner) {}

    QColor DisabledHighlight = QPalette().color(QPalette::Light);
    QColor DisabledShadow = QPalette().color(QPalette::Dark);
    QColor Selected = QPalette().color(QPalette::ButtonText);
    QColor Unselected = QPalette().color(QPalette::ButtonText);

Q_SIGNALS:
    void changed();
};

// What a tab shows and allows, one per tab, rebuilt whenever the tabs change.
struct TgwxTabData {
    QString caption;
    QColor color;
    bool enabled = true;
    bool visible = true;
    QString hint;
    int imageIndex = -1;
    int disabledIndex = -1;
};
using TgwxTabDataList = QList<TgwxTabData>;

} // namespace qz::controls
