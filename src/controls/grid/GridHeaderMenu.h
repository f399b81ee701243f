#pragma once

#include <QMenu>

namespace qz::controls {

class TgwxGridColumn;
class TgwxGridView;

// The menu of a view's column header: sorting and grouping by the column, best fit, hiding and
// choosing columns, the footer, freezing, batch templates, the saved layout, and the exports
// and print preview for users who may export.
class GridHeaderMenu {
public:
    GridHeaderMenu(TgwxGridView& view, int section);
    void exec(const QPoint& at) { m_menu.exec(at); }
    QMenu& menu() { return m_menu; }

private:
    void addColumnItems();
    void addColumnChooser();
    void addFreezeItem();
    void addBatchItems();
    void addLayoutItems();
    void addExportItems();

    TgwxGridView& m_view;
    int m_section;
    TgwxGridColumn* m_column;
    QMenu m_menu;
};

} // namespace qz::controls
