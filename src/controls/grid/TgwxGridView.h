#pragma once

#include "controls/common/ControlTypes.h"
#include "controls/grid/GridDataModel.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/IInPlaceEditing.h"
#include "controls/grid/TgwxGridColumn.h"
#include "platform/messages/TgwxMessage.h"
#include "platform/vcl/IComponentContainer.h"
#include "platform/vcl/TComponent.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/styles/StyleTypes.h"
#include "runtime/styles/TgwxGridStyles.h"

#include <QPointer>

namespace qz::controls {

class TgwxGrid;
class TgwxGridBands;

// What a view shows besides its rows.
class TgwxGridViewOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool GroupByBox MEMBER GroupByBox NOTIFY changed)
    Q_PROPERTY(bool Footer MEMBER Footer NOTIFY changed)
    Q_PROPERTY(bool ColumnAutoWidth MEMBER ColumnAutoWidth NOTIFY changed)

public:
    using QObject::QObject;
    bool GroupByBox = true;
    bool Footer = false;
    bool ColumnAutoWidth = false;

Q_SIGNALS:
    void changed();
};

// A view of a grid level: its columns (components written inside it in the form file), the rows
// it shows through its model, and its display area, made when the grid shows it. The data-aware
// views follow a dataset; the plain ones hold their own rows.
class TgwxGridView : public vcl::TComponent, public vcl::IComponentContainer {
    Q_OBJECT
    Q_PROPERTY(QObject* OptionsView READ optionsView)
    Q_PROPERTY(bool MultiSelect READ multiSelect WRITE setMultiSelect)
    Q_PROPERTY(qz::styles::TgwxFontSizeType FontSizeType MEMBER FontSizeType)
    Q_PROPERTY(qz::styles::TgwxGridStyleType StyleType MEMBER StyleType)
    Q_PROPERTY(qz::controls::TgwxViewEditType ViewEditType MEMBER ViewEditType)

public:
    // Where the view's saved layout is kept (GridLayoutFile): nowhere, in the program's own
    // settings file, or in the current user's.
    enum class LayoutStore { None, Program, User };

    ~TgwxGridView() override;

    styles::TgwxFontSizeType FontSizeType = styles::fstDefault;
    styles::TgwxGridStyleType StyleType = styles::gstDefault;
    TgwxViewEditType ViewEditType = vetEdit;

    TgwxGridViewOptions* optionsView() const { return m_options; }
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect);
    // The name of the grid style sheet the view takes ("TableView", ...).
    virtual QString styleSheetName() const = 0;

    const QList<TgwxGridColumn*>& columns() const { return m_columns; }
    TgwxGridColumn* columnByField(const QString& fieldName) const;
    // A new column at the end, owned by the view.
    TgwxGridColumn* createColumn();
    void moveColumn(TgwxGridColumn* column, int index);
    // IComponentContainer: the columns written inside the view.
    bool adoptComponent(QObject* component) override;

    TgwxGrid* grid() const;
    void setGrid(TgwxGrid* grid);
    runtime::TgwxFormControl* formControl() const { return m_formControl; }
    GridDataModel& model() { return m_model; }
    const GridDataModel& model() const { return m_model; }
    // The display area, made on first use on the grid.
    GridTableSite* site();
    bool hasSite() const { return m_site; }
    // The display area when it has been made; null before.
    const GridTableSite* siteIfMade() const { return m_site; }
    // The row of the rows the user is on; -1 for none.
    int focusedRow() const;
    void focusRow(int row);

    // The bands of a banded view; null for the others.
    virtual TgwxGridBands* bands() const { return nullptr; }

    // Groups the rows by `column` after the columns that group them already.
    void groupBy(TgwxGridColumn* column);
    // Whether a column groups the rows.
    bool isGrouped() const;
    // Holds off showing the columns again until the matching endUpdate(), so that many column
    // changes are shown once. Calls nest.
    void beginUpdate();
    void endUpdate();

    // Card views keep no layout.
    virtual LayoutStore layoutStore() const { return LayoutStore::None; }
    // The saved layout of the view (GridLayoutFile): saving and removing throw when the file
    // cannot be written; reading ignores a missing or unreadable file.
    void saveLayout();
    void readLayout();
    void deleteLayout();

    // Batch templates copy chosen fields of the focused row into the selected rows: whether the
    // view offers to select one now, and whether one is ready to apply. The base view keeps
    // none.
    virtual bool offersBatchModify() const { return false; }
    virtual bool batchTemplateReady() const { return false; }
    // Selects a batch template (false: none, or the user cancelled) and applies it; applying
    // throws what the first failing save threw.
    virtual bool selectBatchTemplate() { return false; }
    virtual void applyBatchTemplate() {}

    // The data-state messages the grid hands on (see the views' reaction tables); the base view
    // applies the saved layout on DSM_APPLYSETTINGS.
    virtual void windowProc(messages::TgwxMessage& message);
    // Binds the view when the form has loaded: the form control and the column properties.
    virtual void bindToForm(runtime::TgwxFormControl* formControl);

Q_SIGNALS:
    // The user moved to another row (its row of the rows).
    void focusedRowChanged(int row);

protected:
    explicit TgwxGridView(QObject* owner);
    virtual const IGridRows* rows() const = 0;
    // Changes whenever the rows do (another dataset, rows come or go).
    virtual QPair<const void*, quint64> rowsIdentity() const = 0;
    // Reads the columns into the model and shows them.
    void refreshColumns();
    void reloadRows();
    // The display area the view shows its rows in: a table by default.
    virtual GridTableSite* createSite(GridDataModel* model, QWidget* parent);
    virtual void siteCreated() {}
    // After the columns' widths and visibility and the options were shown on the display area.
    virtual void columnLookApplied() {}
    // Whether grouping columns group the rows (cards show them ungrouped).
    virtual bool groupsRows() const { return true; }
    // How the view edits its cells in place; null: it does not.
    virtual IInPlaceEditing* inPlaceEditing() { return nullptr; }
    // After the model read the rows again (the focus is gone with the old rows).
    virtual void rowsRefreshed() {}

private:
    void applyColumnLook();
    void headerMenu(const QPoint& at);
    void headerSectionMoved(int section, int from, int to);
    void takeStyleSheet();
    void applyStyleSheet();

    TgwxGridViewOptions* m_options;
    QList<TgwxGridColumn*> m_columns;
    GridDataModel m_model;
    QPointer<GridTableSite> m_site;
    QPointer<QWidget> m_grid; // the TgwxGrid showing the view
    QPointer<runtime::TgwxFormControl> m_formControl;
    QPointer<styles::TgwxGridStyleSheetItem> m_styleSheet;
    bool m_multiSelect = false;
    bool m_refreshing = false;
    bool m_forceReload = false;
    QPair<const void*, quint64> m_loadedIdentity{nullptr, 0};
    int m_updates = 0;
    bool m_refreshWaits = false;
};

// Applies the view's batch template, telling the user why when a save failed.
void runBatchTemplate(TgwxGridView& view);

} // namespace qz::controls
