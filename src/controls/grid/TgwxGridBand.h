#pragma once

#include "platform/vcl/TComponent.h"

#include <QPointer>

namespace qz::controls {

// Where a band sits: under the band BandIndex (-1: at the top) at place ColIndex among the bands
// there.
class TgwxGridBandPosition : public QObject {
    Q_OBJECT
    Q_PROPERTY(int BandIndex MEMBER BandIndex NOTIFY changed)
    Q_PROPERTY(int ColIndex MEMBER ColIndex NOTIFY changed)

public:
    using QObject::QObject;
    int BandIndex = -1;
    int ColIndex = 0;

Q_SIGNALS:
    void changed();
};

// A band of a banded view: a caption over the columns placed in it (their Position.BandIndex).
// Bands are written inside the view in form files, each a component of its own.
class TgwxGridBand : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(QObject* Position READ position)

public:
    Q_INVOKABLE explicit TgwxGridBand(QObject* owner = nullptr);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // Kept for the form file and the layout; a band is shown as wide as its columns.
    int width() const { return m_width; }
    void setWidth(int width);
    TgwxGridBandPosition* position() const { return m_position; }

Q_SIGNALS:
    // Anything the view shows of the band changed.
    void changed();

private:
    QString m_caption;
    bool m_visible = true;
    int m_width = 0;
    TgwxGridBandPosition* m_position;
};

// The bands of a banded view, in their order: a band's index is its place here.
class TgwxGridBands : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    using QObject::QObject;

    int count() const { return int(m_bands.size()); }
    TgwxGridBand* at(int index) const;
    QList<TgwxGridBand*> all() const;
    // A new band at the end.
    TgwxGridBand* add();
    // Takes `component` when it is a band; false otherwise.
    bool adopt(QObject* component);

Q_SIGNALS:
    // A band came, went or changed.
    void changed();

private:
    QList<QPointer<TgwxGridBand>> m_bands;
};

} // namespace qz::controls
