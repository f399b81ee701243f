/*
 * Keeps a plain view's rows in memory, one value vector per row, which grows only as values are
 * set. Changing the record count bumps a version, so the view's rows identity differs and the
 * model reads the rows again.
 */
#include "controls/grid/TgwxGridTableView.h"

namespace qz::controls {

int PlainGridRows::fieldOf(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->key().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariant& PlainGridRows::value(int row, int field) const {
    static const QVariant none;
    const std::vector<QVariant>& values = m_values[size_t(row)];
    return field >= 0 && size_t(field) < values.size() ? values[size_t(field)] : none;
}

void PlainGridRows::setValue(int row, int field, const QVariant& value) {
    if (row < 0 || row >= count() || field < 0)
        return;
    std::vector<QVariant>& values = m_values[size_t(row)];
    // A row widens on demand: setting field 5 of a row that holds 2 values makes it 6 long, and
    // the new values are empty.
    if (values.size() <= size_t(field))
        values.resize(size_t(field) + 1);
    values[size_t(field)] = value;
}

TgwxGridTableView::TgwxGridTableView(QObject* owner)
    : TgwxGridView(owner)
    , m_rows(columns()) {}

void TgwxGridTableView::setRecordCount(int count) {
    m_rows.setCount(count);
    ++m_version;
    reloadRows();
}

void TgwxGridTableView::setValue(int row, int column, const QVariant& value) {
    m_rows.setValue(row, column, value);
    model().reload();
}

} // namespace qz::controls
