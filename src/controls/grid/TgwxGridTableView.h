#pragma once

#include "controls/grid/TgwxGridView.h"

#include <vector>

namespace qz::controls {

// Rows held by a plain view: set by the program, a value per column.
class PlainGridRows : public IGridRows {
public:
    explicit PlainGridRows(const QList<TgwxGridColumn*>& columns)
        : m_columns(columns) {}
    int count() const override { return int(m_values.size()); }
    int fieldOf(const QString& name) const override;
    const QVariant& value(int row, int field) const override;
    void setCount(int count) { m_values.resize(size_t(std::max(count, 0))); }
    void setValue(int row, int field, const QVariant& value);

private:
    const QList<TgwxGridColumn*>& m_columns;
    std::vector<std::vector<QVariant>> m_values;
};

// The plain table view: rows the program sets (RecordCount, setValue), no dataset; it reacts to
// the saved-settings message only.
class TgwxGridTableView : public TgwxGridView {
    Q_OBJECT
    Q_PROPERTY(int RecordCount READ recordCount WRITE setRecordCount)

public:
    Q_INVOKABLE explicit TgwxGridTableView(QObject* owner = nullptr);

    QString styleSheetName() const override { return QStringLiteral("TableView"); }
    // A plain view's layout belongs to the program, not to a user.
    LayoutStore layoutStore() const override { return LayoutStore::Program; }
    int recordCount() const { return m_rows.count(); }
    void setRecordCount(int count);
    void setValue(int row, int column, const QVariant& value);

protected:
    const IGridRows* rows() const override { return &m_rows; }
    QPair<const void*, quint64> rowsIdentity() const override { return {&m_rows, m_version}; }

private:
    PlainGridRows m_rows;
    quint64 m_version = 0;
};

} // namespace qz::controls
