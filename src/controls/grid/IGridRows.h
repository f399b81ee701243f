#pragma once

#include <QString>
#include <QVariant>

namespace qz::controls {

// The rows a grid view shows, read where they are kept (a dataset's row cache, or the rows of a
// plain view): `count()` rows of fields, each value read in place.
class IGridRows {
public:
    virtual ~IGridRows() = default;

    virtual int count() const = 0;
    // The field of `name` (ignoring case); -1 when there is none.
    virtual int fieldOf(const QString& name) const = 0;
    virtual const QVariant& value(int row, int field) const = 0;
};

} // namespace qz::controls
