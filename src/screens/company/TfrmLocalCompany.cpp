/*
 * Edits the local company rows held in the dataset named cdsMain, with the layout read from a form
 * resource. Inserting a row fills its key, the next company number and the creator and updater
 * stamps. Posting is refused when the short or Chinese full name repeats another company's.
 * Leaving the company code editor queues a check of the code against the database that only warns.
 * Delete keeps at least one row. The default button saves the current row as default, then walks
 * the loaded rows to clear the flag on the others and returns to the current row; button work runs
 * inside reportingErrors.
 */
#include "screens/company/TfrmLocalCompany.h"

#include "data/dataset/TgwxDataSet.h"
#include "data/sqlhelpers/QzSqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/common/ScreenSupport.h"
#include "screens/common/TreeMoves.h"

#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace qz::screens::company {

using namespace Qt::StringLiterals;

TfrmLocalCompany::TfrmLocalCompany(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmLocalCompany.xml"_s);
    // The filter watches the QLineEdit found inside the edCompanyCode widget; when either is
    // missing, leaving the code never triggers checkCode.
    if (auto* code = child<QWidget>(this, "edCompanyCode"))
        if (auto* line = code->findChild<QLineEdit*>())
            line->installEventFilter(this);
}

data::TgwxDataSet* TfrmLocalCompany::companies() const {
    return child<data::TgwxDataSet>(this, "cdsMain");
}

// The next number after the highest usable company's; made and stamped by this user now.
void TfrmLocalCompany::cdsMainAfterInsert(data::TgwxDataSet* DataSet) {
    const runtime::TgwxFuntionClass& functions = formControl()->functions();
    // Only rows with bUsable=1 count: usable companies numbered 1 and 3 give 4, and with no usable
    // row the max is null and the new company gets 1. The nolock hint lets the read see
    // uncommitted rows.
    const QVariant highest = formControl()->connection()->scalar(
        u"select max(iCompanyID) as iid  from dbo.smLocalCompany with(nolock) where bUsable=1 "_s);
    const QString user = functions.GetUserID();
    const QDateTime now = QDateTime::currentDateTime();
    DataSet->setFieldValue(u"uGUID"_s, functions.NewCombGUID());
    DataSet->setFieldValue(u"iCompanyID"_s, highest.isNull() ? 1 : highest.toInt() + 1);
    DataSet->setFieldValue(u"bUsable"_s, true);
    DataSet->setFieldValue(u"sCreator"_s, user);
    DataSet->setFieldValue(u"sUpdateMan"_s, user);
    DataSet->setFieldValue(u"tCreateTime"_s, now);
    DataSet->setFieldValue(u"tUpdateTime"_s, now);
}

// A hidden or missing editor leaves the focus where it is.
void TfrmLocalCompany::focusEditor(const char* name) {
    if (auto* editor = child<QWidget>(this, name); editor && editor->isVisible())
        editor->setFocus();
}

bool TfrmLocalCompany::refuseDuplicate(data::TgwxDataSet& set, const QString& field,
                                       const QString& messageKey, const char* editor) {
    // Passes the row's uGUID, the field and its value as text; on a reported duplicate the message
    // is shown by its key, the editor is focused and true is returned so the caller refuses the
    // post.
    if (!common::IsDuplicateValue(*formControl()->connection(), u"smLocalCompany"_s,
                                  set.fieldValue(u"uGUID"_s).toString(), field,
                                  set.fieldValue(field).toString()))
        return false;
    formControl()->functions().ShowMessage(messageKey);
    focusEditor(editor);
    return true;
}

// Short and Chinese names are each a company's own.
void TfrmLocalCompany::cdsMainBeforePost(data::TgwxDataSet* DataSet, bool& Accept) {
    // The || stops at the first duplicate, so one post shows at most one message, and the Chinese
    // name is not checked while the short name is already taken.
    if (refuseDuplicate(*DataSet, u"sCompanyName"_s, u"smLocalCompanyExistSameCompanyName"_s,
                        "edCompanyName") ||
        refuseDuplicate(*DataSet, u"sCNCompanyFullName"_s,
                        u"smLocalCompanyExistSameCompanyCNName"_s, "edCNCompanyFullName"))
        Accept = false;
}

bool TfrmLocalCompany::checkCode() {
    data::TgwxDataSet* set = companies();
    // With no row being inserted or edited there is nothing unsaved to check, so the code counts
    // as valid.
    if (!set->isEditingRow())
        return true;
    const QString code = set->fieldValue(u"sCompanyCode"_s).toString();
    // The row's own uGUID is excluded, so a company keeps its own code; TOP 1 1 only tests whether
    // any other row has it.
    db::Result found = formControl()->connection()->query(
        u"SELECT TOP 1 1 FROM smLocalCompany WHERE uGUID<> :key AND sCompanyCode= :code"_s,
        {{u"key"_s, set->fieldValue(u"uGUID"_s).toString()}, {u"code"_s, code}});
    if (!found.next())
        return true;
    runtime::applicationMessageBox(u"公司代码:"_s + code + u" 已存在,请重新输入!"_s, u"提示"_s,
                                   runtime::mbIconInformation);
    focusEditor("edCompanyCode");
    return false;
}

// Leaving the code for anything but closing or cancelling checks it.
bool TfrmLocalCompany::eventFilter(QObject* watched, QEvent* event) {
    // Only the focus going to another control of the form counts, not to another window or a
    // pop-up such as a message box.
    const auto* focus = static_cast<QFocusEvent*>(event);
    // The cast is read only after the type test has passed, because && stops at a false first
    // operand.
    if (event->type() == QEvent::FocusOut && focus->reason() != Qt::ActiveWindowFocusReason &&
        focus->reason() != Qt::PopupFocusReason) {
        const QWidget* next = QApplication::focusWidget();
        // True when the new focus is the named button or lies inside it; a null focus widget or a
        // missing button counts as neither.
        const auto isButton = [this, next](const char* name) {
            const auto* button = child<QWidget>(this, name);
            return next && button && (next == button || button->isAncestorOf(next));
        };
        // Queued, so checkCode runs from the event loop after this filter returns, not during the
        // focus-out; its result is dropped, so the code is pointed out but the edit is not
        // blocked.
        if (!isButton("btnClose") && !isButton("btnCancel"))
            QMetaObject::invokeMethod(
                this, [this] { reportingErrors(*this, [this] { checkCode(); }); },
                Qt::QueuedConnection);
    }
    // The event is never consumed here, so the base filter still sees every event.
    return forms::TMainBaseForm::eventFilter(watched, event);
}

// One company always stays.
void TfrmLocalCompany::btnDeleteClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = companies();
        // The count is taken from the row cache; an inactive set and a set with one row both get
        // the message instead of a delete.
        if (!set->active() || set->rowCache().recordCount() < 2) {
            runtime::applicationMessageBox(u"请保留一条记录为系统使用！"_s, u"提示"_s,
                                           runtime::mbIconInformation);
            return;
        }
        set->deleteWithConfirmation();
    });
}

// The current company becomes the default and every other one stops being it.
void TfrmLocalCompany::btnDefaultClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = companies();
        if (!set->active() || set->isEmpty())
            return;
        // The key is read before Post and the loop move the current row, and it is what the guard
        // returns to.
        const QString key = set->fieldValue(u"uGUID"_s).toString();
        set->Edit();
        set->setFieldValue(u"bDefault"_s, true);
        // The current row is saved first, so its flag stays set even if clearing another row later
        // throws.
        set->Post();
        {
            // The guard returns the set to row `key` when this block ends, normally or while an
            // exception unwinds, before the success box is shown.
            const auto back = qScopeGuard([set, key] { TreeMoves::returnToRow(*set, key); });
            // The count is read once, and the loop steps with Next that many times starting from
            // First.
            const int count = set->rowCache().recordCount();
            set->First();
            for (int row = 0; row < count; ++row, set->Next()) {
                // By key: a company made unusable may share its number with a new one.
                if (set->fieldValue(u"uGUID"_s).toString() == key ||
                    !set->fieldValue(u"bDefault"_s).toBool())
                    continue;
                set->Edit();
                set->setFieldValue(u"bDefault"_s, false);
                set->Post();
            }
        }
        runtime::applicationMessageBox(u"设置成功!"_s, u"提示"_s, runtime::mbIconInformation);
    });
}

} // namespace qz::screens::company
