/*
 * Lists rows of the key-data update log filtered by user, content and operation time, and deletes
 * them. filter() reads the controls into a KeyDataFilter, keyDataCondition turns it into SQL and
 * values, and load reopens cdsMain with the list statement. Tick boxes enable or disable the user
 * box and the date edits. The delete button either removes everything, optionally keeping the last
 * 30 days, or removes the current or selected rows.
 */
#include "screens/logs/TfrmsmLogKeyDataUpdate.h"

#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDateEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/common/ScreenSupport.h"
#include "screens/logs/LogFilter.h"
#include "screens/logs/LogPurge.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>

namespace qz::screens::logs {

using namespace Qt::StringLiterals;

namespace {

bool ticked(const QObject* form, const char* name) {
    // A missing box counts as unticked.
    const auto* box = child<controls::TgwxCheckBox>(form, name);
    return box && box->checked();
}

} // namespace

TfrmsmLogKeyDataUpdate::TfrmsmLogKeyDataUpdate(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmsmLogKeyDataUpdate.xml"_s);
    // Each tick box's toggle re-runs followTicks, and Enter in the content field runs a query; the
    // final followTicks call sets the initial enabled states.
    for (const char* name : {"cbkUser", "cbkDate", "cbkDelAll"})
        if (auto* box = child<controls::TgwxCheckBox>(this, name))
            connect(box->checkBox(), &QCheckBox::toggled, this, [this] { followTicks(); });
    if (auto* content = child<controls::TgwxTextEdit>(this, "txeContent"))
        connect(content->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { btnQueryClick(nullptr); });
    followTicks();
}

data::TgwxDataSet* TfrmsmLogKeyDataUpdate::list() const {
    return child<data::TgwxDataSet>(this, "cdsMain");
}

KeyDataFilter TfrmsmLogKeyDataUpdate::filter() const {
    KeyDataFilter made;
    made.byUser = ticked(this, "cbkUser");
    // User and content are read whether or not cbkUser is ticked; keyDataCondition ignores them
    // when byUser is false.
    made.user = child<controls::TgwxComboBox>(this, "cboUserID")->text();
    made.content = child<controls::TgwxTextEdit>(this, "txeContent")->text();
    made.byDate = ticked(this, "cbkDate");
    made.from = child<controls::TgwxDateEdit>(this, "edFrom")->date();
    made.to = child<controls::TgwxDateEdit>(this, "edTo")->date();
    return made;
}

void TfrmsmLogKeyDataUpdate::InitForm() {
    forms::TMainBaseForm::InitForm();
    reportingErrors(*this, [this] {
        const QDate today = formControl()->functions().GetServerDate();
        // The range starts as yesterday to today by the server's date; since `to` is exclusive in
        // keyDataCondition, it covers yesterday's rows.
        child<controls::TgwxDateEdit>(this, "edFrom")->setDate(today.addDays(-1));
        child<controls::TgwxDateEdit>(this, "edTo")->setDate(today);
        QStringList users{AllUsers};
        db::Result rows = formControl()->connection()->query(
            u"SELECT sUserId FROM dbo.smUser WITH(NOLOCK)\n WHERE bUsable = 1\n ORDER BY 1"_s);
        while (rows.next())
            users << rows.value(0).toString();
        auto* box = child<controls::TgwxComboBox>(this, "cboUserID");
        box->setItems(users);
        box->setText(AllUsers);
        // The first load uses 1=2, opening the list with no rows until a query is run.
        load({u"1=2"_s, {}});
    });
}

// The user box goes with its tick; the dates go with "操作时间" alone.
void TfrmsmLogKeyDataUpdate::followTicks() {
    if (auto* user = child<QWidget>(this, "cboUserID"))
        user->setEnabled(ticked(this, "cbkUser"));
    for (const char* name : {"edFrom", "edTo"})
        if (auto* date = child<QWidget>(this, name))
            date->setEnabled(ticked(this, "cbkDate"));
}

void TfrmsmLogKeyDataUpdate::cbkClick(QObject*) {
    followTicks();
}

void TfrmsmLogKeyDataUpdate::btnQueryClick(QObject*) {
    reportingErrors(*this, [this] { load(keyDataCondition(filter())); });
}

void TfrmsmLogKeyDataUpdate::load(const KeyDataCondition& condition) {
    reopenWith(*list(),
               keyDataListSql(condition.sql.trimmed().isEmpty() ? u"1=2"_s : condition.sql),
               condition.params);
}

void TfrmsmLogKeyDataUpdate::cdsMainAfterOpen(data::TgwxDataSet* DataSet) {
    if (DataSet->isEmpty())
        formControl()->functions().ShowMessage(u"DataIsEmpty"_s);
}

void TfrmsmLogKeyDataUpdate::btnDeleteClick(QObject*) {
    // cbkDelAll chooses between deleting everything and deleting the current or selected rows.
    reportingErrors(*this, [this] { ticked(this, "cbkDelAll") ? deleteAll() : deleteSelected(); });
}

// Everything, or everything but the last 30 days by the server's clock. Closing the second
// question deletes nothing.
void TfrmsmLogKeyDataUpdate::deleteAll() {
    const runtime::TgwxFuntionClass& functions = formControl()->functions();
    // Any answer but OK to the first question ends here.
    if (functions.ShowQuestion(u"ConfirmDeleteAllData"_s, u"Information"_s, runtime::mbOKCancel) !=
        runtime::idOK)
        return;
    const int keep =
        functions.ShowQuestion(u"SaveNearMonthData"_s, u"Information"_s, runtime::mbYesNoCancel);
    db::Connection& connection = *formControl()->connection();
    // Yes purges, in chunks, the rows whose tOperateTime is at least 30 days before the server
    // time; No truncates the table; any other answer returns without refreshing.
    if (keep == runtime::idYes)
        purgeWithProgress(this, connection, u"smLogKeyDataUpdate"_s,
                          u"tOperateTime <= GETDATE()-30"_s, {});
    else if (keep == runtime::idNo)
        connection.execute(u"Truncate Table smLogKeyDataUpdate"_s);
    else
        return;
    data::TgwxDataSet* set = list();
    // Refresh runs only if the list is open, showing what is left.
    if (set->active())
        set->Refresh();
}

// The current row, or every selected row.
void TfrmsmLogKeyDataUpdate::deleteSelected() {
    data::TgwxDataSet* set = list();
    if (!set->active() || set->isEmpty())
        return;
    if (formControl()->functions().ShowQuestion(u"ConfirmDeleteData"_s, u"Information"_s,
                                                runtime::mbOKCancel) != runtime::idOK)
        return;
    auto* view = child<controls::TgwxGridDBTableView>(this, "tvMain");
    const QList<int> selected = view ? view->selectedRows() : QList<int>{};
    // With fewer than two selected rows, only the current row is deleted.
    if (selected.size() < 2) {
        set->Delete();
        return;
    }
    QStringList keys;
    // Keys are gathered first and located afterwards because each delete shifts the rows'
    // positions, so row numbers taken beforehand could point at other rows. A row that cannot be
    // reached or found is skipped.
    for (const int row : selected)
        if (view->moveToRow(row))
            keys << set->fieldValue(u"uGUID"_s).toString();
    for (const QString& key : std::as_const(keys))
        if (set->Locate(u"uGUID"_s, {key}))
            set->Delete();
}

void TfrmsmLogKeyDataUpdate::btnCloseClick(QObject*) {
    close();
}

} // namespace qz::screens::logs
