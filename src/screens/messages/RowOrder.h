#pragma once

#include <QString>

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::messages {

// The order buttons of a list whose rows are numbered 1, 2, 3 ... in `orderField` and read in
// that order. The moved row is current again afterwards; at the list's end nothing happens.
enum class RowMove { Up, Down };
void moveRow(data::TgwxDataSet& rows, const QString& orderField, RowMove move);

// Numbers every row 1, 2, 3 ... in the order the dataset holds them; the current row stays.
void renumberRows(data::TgwxDataSet& rows, const QString& orderField);

} // namespace qz::screens::messages
