#pragma once

#include "platform/vcl/TComponent.h"

#include <QPointer>

namespace qz::controls {

class TgwxGridView;

// A level of a grid: a tab with its caption showing one view.
class TgwxGridLevel : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QObject* GridView READ gridViewObject WRITE setGridViewObject)

public:
    Q_INVOKABLE explicit TgwxGridLevel(QObject* owner = nullptr)
        : vcl::TComponent(owner) {}

    QString Caption;

    TgwxGridView* gridView() const { return m_view; }
    QObject* gridViewObject() const;
    void setGridViewObject(QObject* view);

private:
    QPointer<TgwxGridView> m_view;
};

} // namespace qz::controls
