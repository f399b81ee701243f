#pragma once

#include <QString>
#include <QStringList>

namespace qz::db {
class Connection;
}

namespace qz::controls {

// How the rows of a query become list items: the column giving each item's key, the column
// giving its caption, and an optional caption template of "<column>" placeholders.
struct KeyedItemColumns {
    QString keyField;
    QString displayField;
    QString displayFormat;
};

// The items of a list filled from a query: keys[i] belongs to captions[i].
struct KeyedItems {
    QStringList keys;
    QStringList captions;
};

// Runs `sql` on `connection` and reads one item per row. The key is the text of the column
// `columns.keyField` (trimmed names; when blank or naming no column: the first column). The
// caption is `displayFormat` filled with the row (see PlaceholderTemplate) when the format is not
// blank, else the text of `displayField` (when blank or naming no column: the second column, the
// first when there is only one). The columns actually used are written back into `columns`, so
// the caller can keep them. A result without columns gives no items; query errors reach the
// caller as db::DbError.
KeyedItems queryKeyedItems(db::Connection& connection, const QString& sql,
                           KeyedItemColumns& columns);

} // namespace qz::controls
