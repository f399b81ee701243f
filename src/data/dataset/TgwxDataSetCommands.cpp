// The command messages a TgwxDataSet answers: each gives 1 when carried out and 0 otherwise.
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/RowCache.h"

#include <QScopeGuard>

namespace qz::data {

using namespace qz::messages;

bool TgwxDataSet::accepts(const TgwxMessage& message) const {
    return message.lParam == TgwxMessage::objectParam(relationDataSource());
}

// A refusal (DataSetAbort) becomes the result 0; any other error propagates.
void TgwxDataSet::runCommand(TgwxMessage& message, const std::function<bool()>& command) {
    if (!accepts(message))
        return;
    try {
        message.result = command() ? 1 : 0;
    } catch (const DataSetAbort&) {
        message.result = 0;
    }
    if (message.result == 1 && DataSetEditType == detGrid)
        followGridCommand(message);
}

// A grid in batch editing learns that editing began or ended: the form's controls through the
// data center, the related datasets through the relay. The command's own record goes on, only
// its number replaced.
void TgwxDataSet::followGridCommand(const TgwxMessage& message) {
    quint32 number = 0;
    if (message.number == DSM_GRIDEDIT)
        number = DSM_GRIDEDIT;
    else if (message.number == DSM_GRIDBROWSE || message.number == DSM_UPDATEBATCH ||
             message.number == DSM_CANCELBATCH)
        number = DSM_GRIDBROWSE;
    IDataSetMessageTarget* target = messageTarget();
    if (number == 0 || !target)
        return;
    TgwxMessage followUp = message;
    followUp.number = number;
    target->sendAbout(*this, followUp);
    relayDataSetMessage(number);
}

bool TgwxDataSet::deleteWithConfirmation() {
    IDataSetMessageTarget* target = messageTarget();
    const QString question =
        m_relations ? m_relations->deleteQuestion() : QStringLiteral("DeleteSingle");
    if (target && target->hasMessageRoutine() && DeletingConfirmation && !m_inBatch &&
        !target->ask(question))
        return false;
    Delete();
    return true;
}

bool TgwxDataSet::Search() {
    try {
        if (oSQLOptions.pendingSearch().isEmpty())
            oSQLOptions.setPendingSearch(oSQLOptions.searchSqlText().replace(
                QStringLiteral("%s"), oSQLOptions.searchCondition()));
        Close();
        setCommandText(oSQLOptions.pendingSearch());
        oSQLOptions.setPendingSearch({});
        Open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TgwxDataSet::openCommand() {
    m_service.ClearPending();
    if (active())
        return true;
    // A pending message set by the caller (opening all datasets) outlasts the command.
    const quint32 before = m_pendingMessage;
    m_pendingMessage = DSM_OPEN;
    {
        const auto restore = qScopeGuard([this, before] { m_pendingMessage = before; });
        Open();
    }
    // Skipped inside the open while the command was pending: the details follow the first row.
    afterScroll();
    return true;
}

void TgwxDataSet::DsmAppend(TgwxMessage& message) {
    runCommand(message, [this] { return Append(), true; });
}

void TgwxDataSet::DsmCancel(TgwxMessage& message) {
    runCommand(message, [this] { return Cancel(), true; });
}

void TgwxDataSet::DsmCopy(TgwxMessage& message) {
    runCommand(message, [this] { return Copy(); });
}

void TgwxDataSet::DsmDelete(TgwxMessage& message) {
    runCommand(message, [this] { return deleteWithConfirmation(); });
}

void TgwxDataSet::DsmEdit(TgwxMessage& message) {
    runCommand(message, [this] { return Edit(), true; });
}

void TgwxDataSet::DsmSave(TgwxMessage& message) {
    runCommand(message, [this] {
        if (active() && isEditingRow())
            Post();
        return true;
    });
}

void TgwxDataSet::DsmFind(TgwxMessage& message) {
    runCommand(message, [this] { return Search(); });
}

void TgwxDataSet::DsmOpen(TgwxMessage& message) {
    runCommand(message, [this] { return openCommand(); });
}

void TgwxDataSet::DsmClose(TgwxMessage& message) {
    runCommand(message, [this] { return Close(), true; });
}

void TgwxDataSet::DsmRefresh(TgwxMessage& message) {
    runCommand(message, [this] {
        m_service.ClearPending();
        Close();
        return openCommand();
    });
}

void TgwxDataSet::DsmNext(TgwxMessage& message) {
    runCommand(message, [this] { return Next(), true; });
}

void TgwxDataSet::DsmPrior(TgwxMessage& message) {
    runCommand(message, [this] { return Prior(), true; });
}

void TgwxDataSet::DsmGridEdit(TgwxMessage& message) {
    runCommand(message, [this] { return setInBatch(true), true; });
}

void TgwxDataSet::DsmGridBrowse(TgwxMessage& message) {
    runCommand(message, [] { return true; });
}

bool TgwxDataSet::warn(const QString& text) {
    if (IDataSetMessageTarget* target = messageTarget())
        target->showWarning(text);
    return false;
}

// A failed save shows its error as a warning and gives 0.
void TgwxDataSet::DsmUpdateBatch(TgwxMessage& message) {
    runCommand(message, [this] {
        try {
            return UpdateBatch(true);
        } catch (const DataSetAbort&) {
            throw;
        } catch (const db::DbError& error) {
            return warn(error.message());
        } catch (const std::exception& error) {
            return warn(QString::fromUtf8(error.what()));
        }
    });
}

void TgwxDataSet::DsmCancelBatch(TgwxMessage& message) {
    runCommand(message, [this] { return CancelBatch(); });
}

} // namespace qz::data
