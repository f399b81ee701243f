#pragma once

#include "platform/vcl/Loadable.h"

#include <QObject>

namespace qz::vcl {

// The base of the framework's non-visual components (data sets, data sources, form controls).
// Its owner is its QObject parent, which frees it; it publishes its name and a free integer tag.
class TComponent : public QObject, public Loadable {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    Q_INVOKABLE explicit TComponent(QObject* owner = nullptr);

    QObject* owner() const { return parent(); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};

} // namespace qz::vcl
