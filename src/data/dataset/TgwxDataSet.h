#pragma once

#include "data/dataset/DataSetNotifier.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/DetailCascade.h"
#include "data/dataset/IDataSetRelations.h"
#include "data/dataset/TgwxDataSetEvent.h"
#include "data/dataset/TgwxDataSetEvents.h"
#include "data/options/IOptionsOwner.h"
#include "data/options/TgwxFieldsOptions.h"
#include "data/options/TgwxSQLOptions.h"
#include "data/sqlservice/ISqlServiceHost.h"
#include "data/sqlservice/TgwxSQLService.h"
#include "platform/db/RowStore.h"
#include "platform/vcl/Loadable.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace qz::db {
class Connection;
class RowCache;
} // namespace qz::db

namespace qz::data {

// The dataset of a form: a client-side row cache read from its SELECT, an editing state around
// the current row, and every write through its SQL service. Refusable Before hooks, messages to
// its data center and the framework's command messages sit around that life cycle.
//
// The published properties below are what form files set by name. Its events are members of type
// TgwxDataSetEvent for C++ handlers and signals of TgwxDataSetEvents for form files (see there);
// BeforeUpdateDelete/Insert/Modify are signals only, raised from the SQL service's hooks.
class TgwxDataSet : public TgwxDataSetEvents,
                    public vcl::Loadable,
                    public IOptionsOwner,
                    public ISqlServiceHost {
    Q_OBJECT
    Q_PROPERTY(qz::data::TgwxSQLOptions* oSQLOptions READ sqlOptionsObject CONSTANT)
    Q_PROPERTY(qz::data::TgwxFieldsOptions* oFieldsOptions READ fieldsOptionsObject CONSTANT)
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(bool AutoOpen MEMBER AutoOpen)
    Q_PROPERTY(bool AutoFilter READ autoFilter WRITE setAutoFilter)
    Q_PROPERTY(TgwxFilterType FilterType MEMBER FilterType)
    Q_PROPERTY(TgwxDataSetEditType DataSetEditType MEMBER DataSetEditType)
    Q_PROPERTY(TgwxDataSetDeleteType DeleteType MEMBER DeleteType)
    Q_PROPERTY(TgwxLockType LockTypeEx READ lockTypeEx WRITE setLockTypeEx)
    Q_PROPERTY(bool DeletingConfirmation MEMBER DeletingConfirmation)
    Q_PROPERTY(bool UpdateAllFields MEMBER UpdateAllFields)
    Q_PROPERTY(bool ShowHint MEMBER ShowHint)
    Q_PROPERTY(bool InBatch READ InBatch WRITE setInBatch)
    Q_PROPERTY(QString Description MEMBER Description)
    Q_PROPERTY(int CommandTimeout MEMBER CommandTimeout)
    Q_PROPERTY(QString Filter READ filter WRITE setFilter)
    Q_PROPERTY(bool Filtered READ filtered WRITE setFiltered)
    // The recordset's own properties, with what each means over the client-side row cache.
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(TCommandType CommandType MEMBER CommandType)
    Q_PROPERTY(QStringList Parameters MEMBER Parameters)
    Q_PROPERTY(bool Prepared MEMBER Prepared)
    Q_PROPERTY(QString IndexFieldNames MEMBER IndexFieldNames)
    Q_PROPERTY(QString IndexName MEMBER IndexName)
    Q_PROPERTY(TCursorLocation CursorLocation MEMBER CursorLocation)
    Q_PROPERTY(TCursorType CursorType MEMBER CursorType)
    Q_PROPERTY(TLockType LockType MEMBER LockType)
    QZ_MESSAGE_MAP(
        TgwxDataSet, TgwxMessageComponent, {messages::DSM_APPEND, &TgwxDataSet::DsmAppend},
        {messages::DSM_CANCEL, &TgwxDataSet::DsmCancel},
        {messages::DSM_COPY, &TgwxDataSet::DsmCopy},
        {messages::DSM_DELETE, &TgwxDataSet::DsmDelete},
        {messages::DSM_EDIT, &TgwxDataSet::DsmEdit}, {messages::DSM_SAVE, &TgwxDataSet::DsmSave},
        {messages::DSM_FIND, &TgwxDataSet::DsmFind}, {messages::DSM_OPEN, &TgwxDataSet::DsmOpen},
        {messages::DSM_CLOSE, &TgwxDataSet::DsmClose},
        {messages::DSM_REFRESH, &TgwxDataSet::DsmRefresh},
        {messages::DSM_NEXT, &TgwxDataSet::DsmNext}, {messages::DSM_PRIOR, &TgwxDataSet::DsmPrior},
        {messages::DSM_GRIDEDIT, &TgwxDataSet::DsmGridEdit},
        {messages::DSM_GRIDBROWSE, &TgwxDataSet::DsmGridBrowse},
        {messages::DSM_UPDATEBATCH, &TgwxDataSet::DsmUpdateBatch},
        {messages::DSM_CANCELBATCH, &TgwxDataSet::DsmCancelBatch})

public:
    enum State { dsInactive, dsBrowse, dsEdit, dsInsert };
    enum TgwxDataSetDeleteType { ddtDefault, ddtDelete, ddtMark };
    enum TgwxLockType {
        ltUnspecifiedEx,
        ltReadOnlyEx,
        ltPessimisticEx,
        ltOptimisticEx,
        ltBatchOptimisticEx
    };
    enum TgwxFilterType { ftFilter, ftReOpen };
    enum TgwxDataSetEditType { detGrid, detEdit };
    enum TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };
    enum TCursorLocation { clUseServer, clUseClient };
    enum TCursorType { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };
    enum TLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };
    Q_ENUM(TCommandType)
    Q_ENUM(TCursorLocation)
    Q_ENUM(TCursorType)
    Q_ENUM(TLockType)
    Q_ENUM(TgwxDataSetDeleteType)
    Q_ENUM(TgwxLockType)
    Q_ENUM(TgwxFilterType)
    Q_ENUM(TgwxDataSetEditType)
    // A refusable event: Accept starts true.
    using BeforeEvent = TgwxDataSetEvent<bool&>;
    using NotifyEvent = TgwxDataSetEvent<>;

    Q_INVOKABLE explicit TgwxDataSet(QObject* owner = nullptr);
    ~TgwxDataSet() override;

    // Configuration.
    bool hasConnection() const { return m_connection != nullptr; }
    void setConnection(db::Connection* connection) { m_connection = connection; }
    void setMessageTarget(IDataSetMessageTarget* target) { m_target = target; }
    // The given target, else the parent when it is a data center; null without either.
    IDataSetMessageTarget* messageTarget() const;
    // Commands are accepted only when their second parameter carries this object (0 for none).
    // Unless set, it is asked of the message target on first use and kept.
    void setRelationDataSource(QObject* source);
    QObject* relationDataSource() const;
    // The dataset's node in the relation tree; null when it is in no relation.
    void setRelationNode(IDataSetRelations* node) { m_relations = node; }
    IDataSetRelations* relationNode() const { return m_relations; }
    // Set when a relation naming this dataset has been read from the form file.
    bool inRelation() const { return m_inRelation; }
    void setInRelation(bool inRelation) { m_inRelation = inRelation; }
    // The command being carried out; while one is, scrolling leaves the details alone.
    quint32 pendingMessage() const { return m_pendingMessage; }
    void setPendingMessage(quint32 number) { m_pendingMessage = number; }
    // Unsaved work: a row being changed, or rows posted into the batch and not yet saved.
    bool unsavedChanges() const { return m_unsavedChanges; }
    // The after-scroll step: the details follow the current row, the controls learn of it.
    void followCurrentRow() { afterScroll(); }
    // The filter that shows the rows of the master's current row: replaces the filter text and
    // switches the filter on when `on`, in one pass over the rows.
    void setMasterFilter(const QString& condition, bool on);
    // Cascades run by the relations. Rows written inside the master's transaction stay pending
    // here until the master's transaction commits, so a failure anywhere leaves every dataset's
    // cache and pending rows as they were.
    bool hasPendingWork() const { return isEditingRow() || m_service.HasPending(); }
    void saveAsDetailOf(TgwxDataSet& master);
    bool applyDeletesAsDetailOf(TgwxDataSet& master);
    // The current row is deleted along with its master's row: it is recorded, and stays in
    // the cache until the master's delete ends (endCascadedDelete).
    void deleteAsDetail();
    bool deletedAsDetail(db::RowId row) const;
    // The rows deleted as detail leave the cache (`rowsGo`), or stay there with the pending lists
    // and the unsaved-changes flag as they were before the first of them.
    void endCascadedDelete(bool rowsGo);
    // This dataset's part in its relations' cascades.
    DetailCascade& detailCascade() { return m_cascade; }
    // Deletes applied inside a master's save are final once the master's transaction committed.
    void acceptAppliedDeletes();

    // Published properties.
    bool AutoOpen = true;
    TgwxFilterType FilterType = ftFilter;
    TgwxDataSetEditType DataSetEditType = detEdit;
    TgwxLockType LockTypeEx = ltOptimisticEx;
    TgwxDataSetDeleteType DeleteType = ddtDefault;
    bool UpdateAllFields = false;
    bool DeletingConfirmation = true;
    bool ShowHint = false;
    QString Description;
    int CommandTimeout = 100;
    TgwxLockType lockTypeEx() const { return LockTypeEx; }
    // Also sets the recordset's LockType back to batch-optimistic, the only one the cache has.
    void setLockTypeEx(TgwxLockType lockType);

    // What the command text is: a statement (cmdText, cmdUnknown), a table or view whose rows
    // are read whole (cmdTable, cmdTableDirect), or a procedure run with the Parameters in their
    // order (cmdStoredProc). A saved recordset file (cmdFile) cannot be opened.
    TCommandType CommandType = cmdText;
    // "name=value" lines: the values of the command text's :name parameters.
    QStringList Parameters;
    // Every statement is prepared and kept by the connection; the flag is kept for form files.
    bool Prepared = false;
    // Kept for form files: the rows come in the order of the SELECT, the cache has no indexes.
    QString IndexFieldNames;
    QString IndexName;
    // The cache is always a client-side, static, batch-optimistic copy of the rows; these keep
    // what form files set.
    TCursorLocation CursorLocation = clUseClient;
    TCursorType CursorType = ctStatic;
    TLockType LockType = ltBatchOptimistic;
    // Open (true) or Close (false). Set while the form file is read, the dataset opens once it
    // is loaded, when it has a connection by then.
    void setActive(bool active);
    // The statement that Open runs for the command text, and the values of its parameters.
    QString openStatement() const;
    QVariantMap openParameters() const;
    QString commandText() const { return m_commandText; }
    // With AutoOpen, setting it true applies the master filter at once: FilterType ftReOpen opens
    // the dataset, ftFilter switches its filter on. Not while the form file is being read.
    bool autoFilter() const { return m_autoFilter; }
    void setAutoFilter(bool autoFilter);
    // The dataset's own filter over its rows (RowCache notation), in force while Filtered.
    QString filter() const { return m_filter; }
    void setFilter(const QString& expression);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);

    TgwxSQLOptions oSQLOptions;
    TgwxFieldsOptions oFieldsOptions;
    TgwxSQLOptions* sqlOptionsObject() { return &oSQLOptions; }
    TgwxFieldsOptions* fieldsOptionsObject() { return &oFieldsOptions; }
    TgwxSQLService& sqlService() { return m_service; }

    BeforeEvent BeforeAppend{*this, &TgwxDataSetEvents::BeforeAppend};
    BeforeEvent BeforeCancel{*this, &TgwxDataSetEvents::BeforeCancel};
    BeforeEvent BeforeCopy{*this, &TgwxDataSetEvents::BeforeCopy};
    BeforeEvent BeforeDelete{*this, &TgwxDataSetEvents::BeforeDelete};
    BeforeEvent BeforeEdit{*this, &TgwxDataSetEvents::BeforeEdit};
    BeforeEvent BeforePost{*this, &TgwxDataSetEvents::BeforePost};
    BeforeEvent BeforeUpdateBatch{*this, &TgwxDataSetEvents::BeforeUpdateBatch};
    NotifyEvent AfterSetControlState{*this, &TgwxDataSetEvents::AfterSetControlState};
    TgwxDataSetEvent<bool> OnChangeInBatch{*this, &TgwxDataSetEvents::OnChangeInBatch};

    // Life cycle.
    void Open();
    void Close();
    void Refresh();
    State state() const { return m_state; }
    bool active() const { return m_cache != nullptr; }
    // True when closed or without rows.
    bool isEmpty() const;
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Deletes the current row once the user agrees to the data center's question, as the delete
    // command does; false when the user declined.
    bool deleteWithConfirmation();
    bool Copy();
    // Reopens with the search condition (the pending search statement, else SearchSQL with the
    // condition); false when anything failed.
    bool Search();
    // Cursor moves; each raises the scroll steps (see the .cpp). An edited row is posted first.
    void First();
    void Last();
    // Makes the visible row `row` current (a row cache bookmark), as a grid does when the user
    // picks a row; false, and the cursor where it was, when the row is not visible.
    bool GotoBookmark(db::RowId row);
    // Makes the first visible row holding `values` in `fieldNames` ("a;b") current, with the
    // scroll steps of a user's pick; false, and the cursor where it was, when there is none.
    bool Locate(const QString& fieldNames, const QVariantList& values);
    void Next();
    void Prior();
    void AcceptCacheChanges();
    bool InBatch() const { return m_inBatch; }
    void setInBatch(bool inBatch);
    bool postedOk() const { return m_postedOk; }
    // The INSERT without the columns whose value is a parameter naming a field that the dataset
    // lacks or that is null, so that the server's defaults apply; empty when nothing is left or
    // the text is no INSERT. Throws "字段和值个数不匹配！" when the two lists differ in length.
    QString TrimInsertSQL(const QString& insert) const;

    // Batch save: posts an edited row, checks required fields of the pending rows, then applies
    // deletes, modifies and inserts in one transaction. A server error rolls the transaction
    // back and leaves the cache and the pending keys as they were. False when BeforeUpdateBatch
    // refused or the dataset is not open.
    bool UpdateBatch(bool accept);
    // Cancels an edited row and drops the pending changes by refreshing; see the .cpp.
    bool CancelBatch();
    // The pending rows of the kinds in `includeFlags` (1 inserted, 2 modified, 4 deleted) with a
    // leading RecordUpdateStatus column; null when the dataset is not open. There is no XML form
    // of this listing (GetChangesXML): nothing in the program needs ADO's XML persistence.
    std::unique_ptr<db::RowCache> GetChangesRecordset(int includeFlags);

    // Fields of the current row. A null written into a column that may not hold null is
    // replaced by the column type's default.
    QVariant fieldValue(const QString& name) const;
    void setFieldValue(const QString& name, const QVariant& value);
    bool IsColumnNullable(const QString& name) const;
    QString currentKey() const;

    // IOptionsOwner
    bool isLoading() const override { return vcl::Loadable::isLoading(); }
    bool isDesigning() const override { return false; }
    void closeForNewSql() override { Close(); }
    void setCommandText(const QString& text) override { m_commandText = text; }
    bool hasField(const QString& name) const override;
    QStringList fieldNames() const override;
    QStringList notNullColumns(const QString& table) const override;
    void setFieldTag(const QString& name, int tag) override;
    void optionsChanged() override;

    // ISqlServiceHost
    db::Connection& connection() override;
    db::RowCache& rowCache() override;
    bool isOpen() const override { return active(); }
    TgwxSQLOptions& sqlOptions() override { return oSQLOptions; }
    TgwxFieldsOptions& fieldsOptions() override { return oFieldsOptions; }
    bool isEditingRow() const override { return m_state == dsEdit || m_state == dsInsert; }
    ISqlServiceHost::DeleteType deleteType() const override;
    // The caption of the control that shows the field on the dataset's form; empty when no
    // control shows it, which exempts the field from the required check.
    QString captionForField(const QString& fieldName) const override;
    bool updateAllFields() const override { return UpdateAllFields; }
    void setRelationSync(bool enabled) override { m_relationSync = enabled; }
    void detachControls() override { m_notifier.detach(); }
    void attachControls() override { m_notifier.attach(); }
    // What the data-aware controls follow.
    DataSetNotifier& notifier() { return m_notifier; }
    void saveDetails() override;
    void BeforeUpdateDelete(QStringList& keys) override;
    void BeforeUpdateInsert(QStringList& keys) override;
    void BeforeUpdateModify(ModifiedKeyList& keys) override;

protected:
    void Loaded() override;

private:
    void requireOpen(const char* operation) const;
    void refuseUnless(const BeforeEvent& event, const char* abortText);
    void setState(State state);
    void raiseControlState();
    void sendDataSetMessage(quint32 number);
    void relayDataSetMessage(quint32 number);
    void setDetailSync(bool enabled);
    void logOpen();
    void afterOpen();
    void beforeScroll();
    void afterScroll();
    template <class Move> void scroll(Move move);
    void applyFilter();
    void userMessage(const QString& key);
    void fillFromCopyBuffer();
    void recordPost();
    bool savePost();
    void finishPost(bool ok);
    bool recordAndSaveDelete();
    bool saveDelete();
    bool applyDeletesWithDetails();
    bool deleteWithDetails();
    void removeCascadedRows();
    void fillNewRow(quint32 number);
    void notifyMasterRelations(quint32 number);
    void markUnsaved() { m_unsavedChanges = true; }
    void resetUnsaved() { m_unsavedChanges = m_service.HasPending(); }
    bool inTransaction(const std::function<bool()>& work);
    void restoreEditedRow();
    bool wantsRequiredCheck() const;
    std::optional<PendingKeys> pendingBeforeWrite() const;
    void checkBatchRequired();
    void applyBatch(bool accept);
    void finishBatch();
    bool m_activeWhenLoaded = false;

    // Command handlers.
    bool accepts(const TgwxMessage& message) const;
    void runCommand(TgwxMessage& message, const std::function<bool()>& command);
    void followGridCommand(const TgwxMessage& message);
    bool warn(const QString& text);
    bool openCommand();
    void DsmAppend(TgwxMessage& message);
    void DsmCancel(TgwxMessage& message);
    void DsmCopy(TgwxMessage& message);
    void DsmDelete(TgwxMessage& message);
    void DsmEdit(TgwxMessage& message);
    void DsmSave(TgwxMessage& message);
    void DsmFind(TgwxMessage& message);
    void DsmOpen(TgwxMessage& message);
    void DsmClose(TgwxMessage& message);
    void DsmRefresh(TgwxMessage& message);
    void DsmNext(TgwxMessage& message);
    void DsmPrior(TgwxMessage& message);
    void DsmGridEdit(TgwxMessage& message);
    void DsmGridBrowse(TgwxMessage& message);
    void DsmUpdateBatch(TgwxMessage& message);
    void DsmCancelBatch(TgwxMessage& message);

    TgwxSQLService m_service;
    db::Connection* m_connection = nullptr;
    IDataSetMessageTarget* m_target = nullptr;
    IDataSetRelations* m_relations = nullptr;
    mutable QObject* m_relationSource = nullptr;
    mutable bool m_relationSourceKnown = false;
    bool m_inRelation = false;
    bool m_unsavedChanges = false;
    DetailCascade m_cascade;
    std::unique_ptr<db::RowCache> m_cache;
    QString m_commandText;
    State m_state = dsInactive;
    bool m_inBatch = false;
    bool m_autoFilter = true;
    QString m_filter;
    bool m_filtered = false;
    bool m_loggedOpen = false;
    bool m_relationSync = true;
    bool m_postedOk = false;
    bool m_inControlState = false;
    bool m_copying = false;
    bool m_rowWasUnchanged = false;
    quint32 m_pendingMessage = 0;
    State m_stateAtPost = dsInactive;
    QString m_deletedKey;
    QVariantList m_copyBuffer;
    DataSetNotifier m_notifier;
};

} // namespace qz::data
