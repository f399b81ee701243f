#pragma once

#include "runtime/search/ISearchPanelDialog.h"
#include "runtime/search/SearchCondition.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class QLabel;

namespace qz::runtime {
class TgwxFormControl;
class TgwxSearchPanelItem;
} // namespace qz::runtime

namespace qz::controls {

class SearchConditionModel;

// The dialog of a search panel: condition rows of conjunction, field, relation and value (added
// from the field menu, edited in the grid, deleted by the row's button), the text of the rows
// beneath, and the user's saved schemes beside. "查询" builds the condition and closes the dialog
// when every row can be searched with; a refused row is focused and the reason shown.
//
// Keyboard: Alt+F (or Insert in the grid) opens the field menu, arrows and Tab move between
// cells, F2 or typing edits a cell, Enter runs the query, Esc cancels.
class TfrmgwxSearchPanel : public QDialog, public runtime::ISearchPanelDialog {
    Q_OBJECT

public:
    explicit TfrmgwxSearchPanel(runtime::TgwxSearchPanelItem& panel);
    ~TfrmgwxSearchPanel() override;

    // ISearchPanelDialog
    bool execute() override;
    QString acceptedCondition() const override { return m_acceptedCondition; }

    // The rows as a WHERE condition; throws runtime::SearchRefusal for a row that cannot be
    // searched with. Empty without a form control.
    QString BuildCondition() const;
    // What "查询" does: true when the dialog closed with the condition accepted; otherwise the
    // reason was shown and the dialog stays.
    bool acceptQuery();

    // Looks up every caption again (done each time the dialog is shown).
    void applyTexts();
    // Appends a row of the field as its field menu entry does, with the field's default value.
    void addCondition(const QString& fieldName);
    void deleteFocusedRow();
    void clearConditions();
    // The scheme list: save the rows under a name (asked for when empty), load, delete.
    void saveScheme(const QString& name = {});
    void loadScheme(const QString& caption);
    void deleteSelectedScheme();

    SearchConditionModel& conditions() const { return *m_model; }
    QTableView* conditionGrid() const { return m_grid; }
    QMenu* fieldMenu() const { return m_fieldMenu; }
    QListWidget* schemeList() const { return m_schemes; }
    QString conditionText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildFieldMenu();
    void listSchemes();
    void refreshConditionText();
    void giveDefaultValue(int row);
    void focusRow(int row, int column);
    void showRefusal(const QString& text);
    QString lookup(const QString& key, const QString& defaultText) const;
    runtime::TgwxFormControl* formControl() const;

    runtime::TgwxSearchPanelItem& m_panel;
    SearchConditionModel* m_model;
    QTableView* m_grid = nullptr;
    QTabWidget* m_pages = nullptr;
    QListWidget* m_schemes = nullptr;
    QLabel* m_schemeLabel = nullptr;
    QPushButton* m_saveScheme = nullptr;
    QPushButton* m_deleteScheme = nullptr;
    QPushButton* m_fieldList = nullptr;
    QPushButton* m_deleteField = nullptr;
    QPushButton* m_clearFields = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPlainTextEdit* m_conditionText = nullptr;
    QMenu* m_fieldMenu = nullptr;
    QHash<QString, QAction*> m_fieldEntries; // by FieldName in lower case
    QString m_acceptedCondition;
};

// Makes search panels show this dialog.
void registerSearchPanelDialog();

} // namespace qz::controls
