#pragma once

#include "controls/lookups/LookupDefinition.h"
#include "controls/lookups/LookupQueryText.h"
#include "controls/lookups/LookupRowModel.h"
#include "controls/panels/TgwxPanel.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTreeView>
#include <memory>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

class TgwxFilterButton;
class TgwxFilterComboBox;
class TgwxFilterEdit;

// The pop-up of a grid lookup, laid out from its lookup definition: a filter panel above, the
// grid of the lookup rows, a button panel below. It runs the lookup query, filters the rows while
// the user types (pinyin initials included) and says which row the user chose; what choosing
// writes is the business of the lookup properties. Default size 300 x 200.
class TgwxLookupEditConfig : public QFrame {
    Q_OBJECT

public:
    TgwxLookupEditConfig(LookupDefinition definition, QString keyField);
    ~TgwxLookupEditConfig() override;

    const LookupDefinition& definition() const { return m_definition; }
    const QString& keyField() const { return m_keyField; }

    // Builds the panels, grid and controls once and gives the filter combo boxes the form
    // control (their lists load then).
    void activate(runtime::TgwxFormControl* formControl);
    bool isActive() const { return m_active; }
    // Frees what activation built; the next activation builds it again.
    void deactivate();

    // Runs `query` on `connection` and shows its rows; a failing query leaves no rows and
    // reaches the caller as db::DbError.
    void open(db::Connection& connection, const LookupQuery& query);
    bool isOpen() const { return m_open; }
    const LookupQuery& lastQuery() const { return m_lastQuery; }
    // Runs the last query again on the same connection (the refresh button).
    void refresh();
    // Shows no rows: what the pop-up offers when its rows cannot be chosen from.
    void discardRows();
    const LookupRows& rows() const { return *m_rows; }
    const LookupRowModel& model() const { return m_model; }

    // Shows the pop-up below `anchor` at `size`, the first filter control focused and the row
    // of `key` current (when the rows hold it).
    void popUp(QWidget* anchor, const QSize& size, const QString& key);
    QTreeView* view() const { return m_view; }
    const QList<TgwxFilterEdit*>& filterEdits() const { return m_filterEdits; }
    TgwxFilterButton* button(const QString& type) const;
    // The source row of the focused data row; -1 when no data row is focused.
    int focusedRow() const;
    // Empties every filter editor: all rows again.
    void clearFilters();

Q_SIGNALS:
    // The user chose the focused row (its source row), chose Null, or closed without a choice.
    void rowChosen(int row);
    void nullChosen();
    void cancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildPanel(TgwxPanel* panel, const LookupDefinition::Panel& items,
                    runtime::TgwxFormControl* formControl);
    void addFilterEdit(TgwxPanel* panel, const LookupDefinition::PanelItem& item);
    void addFilterComboBox(TgwxPanel* panel, const LookupDefinition::PanelItem& item,
                           runtime::TgwxFormControl* formControl);
    void addButton(TgwxPanel* panel, const LookupDefinition::PanelItem& item);
    void buttonClicked(const TgwxFilterButton& button);
    void chooseFocused();
    void applyFilters();
    void showRows();
    void placeButtons();
    void fitColumns();
    void focusFirstFilter();

    LookupDefinition m_definition;
    QList<LookupDefinition::Column> m_shownColumns; // in the grid's order
    QString m_keyField;
    bool m_active = false;
    bool m_open = false;
    db::Connection* m_connection = nullptr;
    LookupQuery m_lastQuery;
    std::shared_ptr<LookupRows> m_rows = std::make_shared<LookupRows>();
    LookupRowModel m_model;
    QPointer<TgwxPanel> m_filterPanel;
    QPointer<TgwxPanel> m_editPanel;
    QPointer<QLabel> m_groupBox;
    QPointer<QTreeView> m_view;
    QPointer<QWidget> m_systemPanel;
    QList<TgwxFilterEdit*> m_filterEdits;
    QList<TgwxFilterComboBox*> m_filterCombos;
    QList<TgwxFilterButton*> m_buttons;
};

} // namespace qz::controls
