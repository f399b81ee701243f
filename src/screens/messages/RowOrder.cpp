/*
 * Reorders the rows of a dataset by rewriting an integer order field, saving each change with Edit
 * and Post. moveRow swaps the current row's number with its neighbour's and reloads. renumberRows
 * walks from the first row and writes 1, 2, 3 and so on. Both put the cursor back on the starting
 * row by its uGUID.
 */
#include "screens/messages/RowOrder.h"

#include "data/dataset/TgwxDataSet.h"
#include "platform/db/RowCache.h"

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

namespace {

void setOrder(data::TgwxDataSet& rows, const QString& orderField, int order) {
    // Skips the edit when the field already holds the number, so an unchanged row is not posted
    // again. A null field is always written.
    if (rows.fieldValue(orderField).toInt() == order && !rows.fieldValue(orderField).isNull())
        return;
    rows.Edit();
    rows.setFieldValue(orderField, order);
    rows.Post();
}

void locate(data::TgwxDataSet& rows, const QString& key) {
    rows.Locate(u"uGUID"_s, {key});
}

} // namespace

// The current row takes its neighbour's number and the neighbour the current one's: n and n-1
// for Up, n and n+1 for Down, n being the row's position.
void moveRow(data::TgwxDataSet& rows, const QString& orderField, RowMove move) {
    if (!rows.active() || rows.isEmpty() || rows.isEditingRow())
        return;
    const int position = rows.rowCache().recNo();
    const int count = rows.rowCache().recordCount();
    if ((move == RowMove::Up && position <= 1) || (move == RowMove::Down && position >= count))
        return;
    const QString key = rows.currentKey();
    const int neighbour = move == RowMove::Up ? position - 1 : position + 1;
    setOrder(rows, orderField, neighbour);
    // The cursor reaches the neighbour only after the current row is written. Example: moving row
    // 3 up writes 2 into row 3, then writes 3 into row 2.
    move == RowMove::Up ? rows.Prior() : rows.Next();
    setOrder(rows, orderField, position);
    // After Refresh the new order shows, and the old position no longer names the moved row, so
    // the row is found again by key.
    rows.Refresh();
    locate(rows, key);
}

void renumberRows(data::TgwxDataSet& rows, const QString& orderField) {
    if (!rows.active() || rows.isEmpty() || rows.isEditingRow())
        return;
    const QString key = rows.currentKey();
    const int count = rows.rowCache().recordCount();
    rows.First();
    for (int position = 1; position <= count; ++position) {
        setOrder(rows, orderField, position);
        rows.Next();
    }
    locate(rows, key);
}

} // namespace qz::screens::messages
