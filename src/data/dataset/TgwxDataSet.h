#pragma once

#include "dataset/DataSetSupport.h"
#include "messages/TgwxMessageComponent.h"
#include "options/IOptionsOwner.h"
#include "options/TgwxFieldsOptions.h"
#include "options/TgwxSQLOptions.h"
#include "sqlservice/ISqlServiceHost.h"
#include "sqlservice/TgwxSQLService.h"

#include <functional>
#include <memory>

namespace qz::db {
class Connection;
class RowCache;
} // namespace qz::db

namespace qz::data {

// The dataset of a form: a client-side row cache read from its SELECT, an editing state around
// the current row, and every write through its SQL service. Refusable Before hooks, messages to
// its data center and the framework's command messages sit around that life cycle.
class TgwxDataSet : public TgwxMessageComponent, public IOptionsOwner, public ISqlServiceHost {
    Q_OBJECT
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
    // A refusable event: Accept starts true.
    using BeforeEvent = std::function<void(TgwxDataSet&, bool& accept)>;
    using NotifyEvent = std::function<void(TgwxDataSet&)>;

    explicit TgwxDataSet(QObject* owner = nullptr);
    ~TgwxDataSet() override;

    // Configuration.
    void setConnection(db::Connection* connection) { m_connection = connection; }
    void setMessageTarget(IDataSetMessageTarget* target) { m_target = target; }
    // Commands are accepted only when their second parameter carries this object (0 for none).
    void setRelationDataSource(QObject* source) { m_relationSource = source; }
    TgwxLockType LockTypeEx = ltOptimisticEx;
    TgwxDataSetDeleteType DeleteType = ddtDefault;
    bool UpdateAllFields = false;
    bool DeletingConfirmation = true;
    bool ShowHint = false;
    int CommandTimeout = 100;
    QString commandText() const { return m_commandText; }

    TgwxSQLOptions oSQLOptions;
    TgwxFieldsOptions oFieldsOptions;
    TgwxSQLService& sqlService() { return m_service; }

    BeforeEvent BeforeAppend, BeforeCancel, BeforeCopy, BeforeDelete, BeforeEdit, BeforePost;
    BeforeEvent BeforeUpdateBatch;
    NotifyEvent AfterSetControlState;
    std::function<void(TgwxDataSet&, bool)> OnChangeInBatch;

    // Life cycle.
    void Open();
    void Close();
    void Refresh();
    State state() const { return m_state; }
    bool active() const { return m_cache != nullptr; }
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Copy();
    void Next();
    void Prior();
    void AcceptCacheChanges();
    bool InBatch() const { return m_inBatch; }
    void setInBatch(bool inBatch);
    bool postedOk() const { return m_postedOk; }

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
    bool isLoading() const override { return false; }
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
    bool updateAllFields() const override { return UpdateAllFields; }
    void setRelationSync(bool enabled) override { m_relationSync = enabled; }
    void detachControls() override {}
    void attachControls() override {}
    void saveDetails() override {}

private:
    void requireOpen(const char* operation) const;
    void refuseUnless(const BeforeEvent& event, const char* abortText);
    void setState(State state);
    void raiseControlState();
    void sendDataSetMessage(quint32 number);
    void userMessage(const QString& key);
    void fillFromCopyBuffer();
    void recordPost();
    bool savePost();
    bool savePostInTransaction();
    void finishPost(bool ok);
    bool recordAndSaveDelete();
    bool saveDelete();
    void restoreEditedRow();
    bool wantsRequiredCheck() const;
    void checkBatchRequired();
    void applyBatch(bool accept);
    void finishBatch();

    // Command handlers.
    bool accepts(const TgwxMessage& message) const;
    void runCommand(TgwxMessage& message, const std::function<bool()>& command);
    bool deleteWithConfirmation();
    bool warn(const QString& text);
    bool search();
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
    QObject* m_relationSource = nullptr;
    std::unique_ptr<db::RowCache> m_cache;
    QString m_commandText;
    State m_state = dsInactive;
    bool m_inBatch = false;
    bool m_relationSync = true;
    bool m_postedOk = false;
    bool m_inControlState = false;
    bool m_copying = false;
    bool m_rowWasUnchanged = false;
    quint32 m_pendingMessage = 0;
    State m_stateAtPost = dsInactive;
    QString m_deletedKey;
    QVariantList m_copyBuffer;
};

} // namespace qz::data
