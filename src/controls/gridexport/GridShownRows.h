#pragma once

#include <QMetaObject>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qz::controls {

class GridDataModel;
class TgwxGridView;
class IGridRowWriter;

// A column as the user sees it: its model column, caption and width in pixels.
struct ShownColumn {
    int modelColumn = 0;
    QString caption;
    int width = 64;
};

// A cell as the user sees it. `numeric` cells show a number (`number`, written with `decimals`
// decimals), which formats that know numbers keep as one.
struct ShownCell {
    QString text;
    bool numeric = false;
    double number = 0;
    int decimals = 0;
};

// What a grid view shows, line by line, for exports and printing: the visible columns in the
// order of the header, the rows in the order shown (group rows with their level before the rows
// of their group), each cell's text as the column's kind shows it, and the footer. The rows are
// read through the view's model when asked for; only grouped rows keep a list of their lines.
class GridShownRows {
public:
    explicit GridShownRows(TgwxGridView& view);
    ~GridShownRows();
    GridShownRows(const GridShownRows&) = delete;
    GridShownRows& operator=(const GridShownRows&) = delete;

    const std::vector<ShownColumn>& columns() const { return m_columns; }
    // Group rows and data rows.
    int lineCount() const;
    bool isGroupLine(int line) const;
    int groupLevel(int line) const;
    QString groupText(int line) const;
    // The cells of data line `line`, one per shown column, into `cells` (reused between lines).
    void readCells(int line, std::vector<ShownCell>& cells) const;
    // The footer's texts, one per shown column; empty when the view shows no footer.
    const QStringList& footer() const { return m_footer; }

    // Whether to go on after `done` of lineCount() lines; false cancels.
    using Progress = std::function<bool(int done)>;
    // Hands every line to `writer` in order (header first, footer last); false when `progress`
    // cancelled, and then the writer is not finished. Throws when the view's rows were read again
    // meanwhile (a progress report lets events run): the lines no longer hold.
    bool writeTo(IGridRowWriter& writer, const Progress& progress = {}) const;

private:
    struct GroupedLine {
        QModelIndex index;
        int level;
        int sourceRow; // -1 for a group row
    };
    void takeColumns(TgwxGridView& view);
    void takeGroupedLines(const QModelIndex& parent, int level);
    int sourceRowOf(int line) const;
    ShownCell cellOf(const ShownColumn& column, int sourceRow) const;

    const GridDataModel& m_model;
    std::vector<ShownColumn> m_columns;
    std::vector<GroupedLine> m_grouped; // empty while the rows are not grouped
    QStringList m_footer;
    bool m_stale = false;
    QMetaObject::Connection m_resetWatch;
};

} // namespace qz::controls
