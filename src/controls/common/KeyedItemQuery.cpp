/*
 * Reads each query row into a key text and a caption text. The columns are chosen once before the
 * row loop, and their real names are written back into the caller's settings.
 */
#include "controls/common/KeyedItemQuery.h"

#include "controls/common/ColumnPlaceholders.h"
#include "data/sqlhelpers/QzSqlHelpers.h"
#include "platform/db/Connection.h"

namespace qz::controls {

namespace {

// The column that `name` names, else the fallback column (stored back as the name).
int chooseColumn(const db::Result& rows, QString& name, int fallback) {
    // The name is trimmed before the lookup. The fallback is used both for a blank name and for a
    // name no column matches, and in either case the column's actual name replaces what the caller
    // wrote.
    const int named = name.trimmed().isEmpty() ? -1 : rows.indexOf(name.trimmed());
    const int column = named >= 0 ? named : fallback;
    name = rows.columnName(column);
    return column;
}

} // namespace

KeyedItems queryKeyedItems(db::Connection& connection, const QString& sql,
                           KeyedItemColumns& columns) {
    db::Result rows = common::OpenQuery(connection, sql);
    KeyedItems items;
    if (rows.columnCount() == 0)
        return items;
    const int key = chooseColumn(rows, columns.keyField, 0);
    const bool formatted = !columns.displayFormat.trimmed().isEmpty();
    // With a format, the caption column is -1 and is never read; the template is still built when
    // the format is blank, but then holds no pieces.
    const int caption =
        formatted ? -1 : chooseColumn(rows, columns.displayField, rows.columnCount() > 1 ? 1 : 0);
    // Each placeholder name is looked up once here, not per row.
    const PlaceholderTemplate format(columns.displayFormat,
                                     [&rows](const QString& name) { return rows.indexOf(name); });
    const auto textOf = [&rows](int column) { return columnValueText(rows.value(column)); };
    while (rows.next()) {
        items.keys << textOf(key);
        items.captions << (formatted ? format.fill(textOf) : textOf(caption));
    }
    return items;
}

} // namespace qz::controls
