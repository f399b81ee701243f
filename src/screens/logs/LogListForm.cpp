/*
 * Base form for the login and use log screens, parameterised by a LogTable, plus the two screens
 * that each read their own form file. InitForm fills the user box and runs the first query. Each
 * query opens the list and keeps the LogQuery it used. The delete button purges by that kept query
 * and then reopens the list.
 */
#include "screens/logs/LogListForm.h"

#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDateEdit.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "screens/common/ScreenSupport.h"
#include "screens/logs/LogPurge.h"

#include <QDateTime>
#include <utility>

namespace qz::screens::logs {

using namespace Qt::StringLiterals;

LogListForm::LogListForm(const LogTable& log, QObject* owner)
    : forms::TMainBaseForm(owner)
    , m_log(log) {}

data::TgwxDataSet* LogListForm::list() const {
    return child<data::TgwxDataSet>(this, "cds1");
}

controls::TgwxComboBox* LogListForm::userBox() const {
    return child<controls::TgwxComboBox>(this, "cbxUserID");
}

controls::TgwxDateEdit* LogListForm::fromEdit() const {
    return child<controls::TgwxDateEdit>(this, "edFrom");
}

controls::TgwxDateEdit* LogListForm::toEdit() const {
    return child<controls::TgwxDateEdit>(this, "edTo");
}

void LogListForm::InitForm() {
    forms::TMainBaseForm::InitForm();
    reportingErrors(*this, [this] {
        // 所有 heads the list, followed by every user ID in ID order.
        QStringList users{AllUsers};
        db::Result rows = formControl()->connection()->query(
            u"select sUserID from smUser with (nolock) order by sUserID"_s);
        while (rows.next())
            users << rows.value(0).toString();
        userBox()->setItems(users);
        userBox()->setText(AllUsers);
        query();
    });
}

void LogListForm::btnQueryClick(QObject*) {
    reportingErrors(*this, [this] { query(); });
}

// The list and the purge of the same rows; a list that cannot open leaves no purge.
void LogListForm::query() {
    m_purge.reset();
    const LogQuery made = logQuery(m_log, userBox()->text(), fromEdit()->date(), toEdit()->date());
    reopenWith(*list(), made.list, made.params);
    // The stored query is the one just listed, so a later delete uses the conditions the user saw,
    // not the controls' current values.
    m_purge = made;
}

void LogListForm::btnDeleteClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = list();
        if (!m_purge || !set->active() || set->isEmpty())
            return;
        const int answer = runtime::applicationMessageBox(u"确信要删除当前所有数据吗？"_s,
                                                          u"提示"_s, runtime::mbOKCancel);
        // The guard is set up before the answer is acted on, so it reopens the list on OK, on
        // Cancel and when the purge throws.
        const auto again = qScopeGuard([this] { reopen(); });
        if (answer == runtime::idOK)
            purge();
    });
}

void LogListForm::purge() {
    db::Connection& connection = *formControl()->connection();
    // A query without conditions empties the table with a truncate; otherwise rows go in chunks
    // under a progress dialog that can stop.
    if (m_purge->everything)
        connection.execute(u"truncate table "_s + m_log.table);
    else
        purgeWithProgress(this, connection, m_log.table, m_purge->condition, m_purge->params);
}

// The list again, whatever the answer; a failure is told, not thrown from the guard, and leaves
// no delete to run.
void LogListForm::reopen() {
    reportingErrors(*this, [this] {
        // The kept query is taken out during Close and Open and put back only after Open succeeds.
        const std::optional<LogQuery> kept = std::exchange(m_purge, std::nullopt);
        data::TgwxDataSet* set = list();
        set->Close();
        set->Open();
        m_purge = kept;
    });
}

void LogListForm::btnCloseClick(QObject*) {
    close();
}

// The form file is read once the object is of its own class.
TfrmLoginLog::TfrmLoginLog(QObject* owner)
    : LogListForm(loginLog(), owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmLoginLog.xml"_s);
}

TfrmUseLog::TfrmUseLog(QObject* owner)
    : LogListForm(useLog(), owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmUseLog.xml"_s);
}

} // namespace qz::screens::logs
