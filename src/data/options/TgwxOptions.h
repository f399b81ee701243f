#pragma once

#include "data/options/IOptionsOwner.h"

#include <QObject>

namespace qz::data {

// The base of a dataset's option objects: it keeps the dataset's options interface. The QObject
// parent (normally the dataset itself) frees it; the owner must outlive it.
class TgwxOptions : public QObject {
    Q_OBJECT

public:
    TgwxOptions(IOptionsOwner& owner, QObject* parent);

    IOptionsOwner& owner() const { return *m_owner; }

private:
    IOptionsOwner* m_owner;
};

} // namespace qz::data
