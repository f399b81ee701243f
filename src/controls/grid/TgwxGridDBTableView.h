#pragma once

#include "controls/grid/BatchTemplate.h"
#include "controls/grid/DataSetCellEditing.h"
#include "controls/grid/DataSetRows.h"
#include "controls/grid/TgwxGridView.h"

#include <QPointer>

namespace qz::controls {

// The data source of a data-aware view.
class TgwxGridDataController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ dataSource WRITE setDataSource)

public:
    using QObject::QObject;
    QObject* dataSource() const { return m_source; }
    void setDataSource(QObject* source);

Q_SIGNALS:
    void changed();

private:
    QPointer<QObject> m_source;
};

// What a data-aware view lets the user do to the data: edit it (batch templates need it).
class TgwxGridOptionsData : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Editing MEMBER Editing)

public:
    using QObject::QObject;
    bool Editing = true;
};

// The data-aware table view: the rows of the dataset behind DataController.DataSource, the
// grid's current row and the dataset's kept together, and the data-state reactions: a vetEdit view
// is locked while its record is edited in separate editors; a vetGrid view edits in place and
// fills column defaults on append.
class TgwxGridDBTableView : public TgwxGridView {
    Q_OBJECT
    Q_PROPERTY(QObject* DataController READ dataController)
    Q_PROPERTY(bool LockAtEdit MEMBER LockAtEdit)
    Q_PROPERTY(QObject* OptionsData READ optionsData)
    Q_PROPERTY(bool ShowBatchModifyDialog MEMBER ShowBatchModifyDialog)

public:
    Q_INVOKABLE explicit TgwxGridDBTableView(QObject* owner = nullptr);

    bool LockAtEdit = true;
    // Whether selecting a batch template asks which columns to take (else it takes them all).
    bool ShowBatchModifyDialog = true;

    QString styleSheetName() const override { return QStringLiteral("TableView"); }
    // Each user keeps his own layouts of data-aware views.
    LayoutStore layoutStore() const override { return LayoutStore::User; }
    TgwxGridDataController* dataController() const { return m_controller; }
    data::TgwxDataSet* dataSet() const { return m_rows.dataSet(); }
    // LockAtEdit, unless the dataset saves in batches.
    bool lockInForce() const;
    bool isLocked() const;
    bool appendsInGrid() const { return m_appending; }
    TgwxGridOptionsData* optionsData() const { return m_optionsData; }

    // The selected rows of the rows, in the order shown.
    QList<int> selectedRows() const;
    // Makes `row` the dataset's current record; false when it could not move there.
    bool moveToRow(int row);
    // The text the focused row shows in model column `column`.
    QString focusedRowText(int column) const;
    // Batch templates (BatchTemplate): offered, ready, selected and applied.
    bool offersBatchModify() const override { return m_batch.available(); }
    bool batchTemplateReady() const override { return m_batch.ready(); }
    const BatchTemplate& batchTemplate() const { return m_batch; }
    bool selectBatchTemplate() override { return m_batch.select(); }
    void applyBatchTemplate() override { m_batch.apply(); }

    void windowProc(messages::TgwxMessage& message) override;
    void bindToForm(runtime::TgwxFormControl* formControl) override;

Q_SIGNALS:
    // What the template selected takes ("caption = text; ..."); empty before the choice.
    void OnShowBatchModifyInfo(QObject* Sender, const QString& Info);

protected:
    const IGridRows* rows() const override { return &m_rows; }
    QPair<const void*, quint64> rowsIdentity() const override { return m_rows.stamp(); }
    void siteCreated() override;
    IInPlaceEditing* inPlaceEditing() override { return &m_cellEditing; }
    void rowsRefreshed() override;

private:
    void follow();
    void dataSetRowChanged();
    void dataSetFieldChanged();
    void userFocusedRow(int row);
    void lock(bool locked);
    void fillColumnDefaults();
    void markRequiredColumns();
    void reportEmptyRequired(const messages::TgwxMessage& message);
    bool isActiveView() const;

    TgwxGridDataController* m_controller;
    DataSetRows m_rows;
    DataSetCellEditing m_cellEditing{*this};
    TgwxGridOptionsData* m_optionsData;
    BatchTemplate m_batch{*this};
    QMetaObject::Connection m_rowWatch;
    QMetaObject::Connection m_fieldWatch;
    int m_rowBeforeDelete = -1;
    bool m_syncing = false;
    bool m_appending = false;
};

} // namespace qz::controls
