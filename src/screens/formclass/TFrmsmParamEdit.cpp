/*
 * Runs the parameter dialog of a form class. prepare binds the parameter dataset to the class, and
 * a menu entry key turns on entry mode, in which the value editor shows and saves that entry's
 * stored value for the current parameter. Scrolling or cancelling reloads that value, and opening
 * the editor's drop-down merges the parameter's offered values into its items. Saving posts the
 * parameter row, then writes the cleaned value to smControlParameterValue. Reading asks the host
 * for the class's declared list, offers to delete stored parameters it lacks, and adds the ticked
 * ones not yet stored.
 */
#include "screens/formclass/TFrmsmParamEdit.h"

#include "controls/multivalue/TgwxCheckComboBoxEx.h"
#include "data/dataset/TgwxDataSet.h"
#include "hostapi/IMainFormControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ModalLoop.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "screens/common/ScreenSupport.h"
#include "screens/formclass/ParameterLists.h"
#include "screens/formclass/TfrmsmSelectParams.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <stdexcept>

namespace qz::screens::formclass {

using namespace Qt::StringLiterals;

namespace {

// Throws with the text, ending the handler at once. It is called only inside reportingErrors here.
[[noreturn]] void refuse(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QList<controls::TgwxCheckComboItem> comboItems(const QList<OfferedValue>& values) {
    QList<controls::TgwxCheckComboItem> items;
    for (const OfferedValue& value : values)
        items.append({value.value, value.text});
    return items;
}

} // namespace

TFrmsmParamEdit::TFrmsmParamEdit(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TFrmsmParamEdit.xml"_s);
    // The offered values are gathered each time the drop-down is about to open, so a List or SQL
    // source is read afresh every time.
    connect(valueEditor()->comboBox(), &controls::CheckableComboBox::aboutToPopUp, this,
            &TFrmsmParamEdit::offerValues);
}

data::TgwxDataSet* TFrmsmParamEdit::parameters() const {
    return child<data::TgwxDataSet>(this, "cdsParameters");
}

controls::TgwxCheckComboBoxEx* TFrmsmParamEdit::valueEditor() const {
    return child<controls::TgwxCheckComboBoxEx>(this, "edValue");
}

void TFrmsmParamEdit::prepare(const QString& classKey, const QString& entryKey) {
    m_classKey = classKey;
    // The entry key is trimmed, so a blank key means no entry mode.
    m_entryKey = entryKey.trimmed();
    data::TgwxDataSet* set = parameters();
    set->oSQLOptions.setSql(
        {u"select a.* from smFormclassParameter a where a.usmFormClassGUID= :classKey"_s});
    // The class key is passed as a "name=value" text for :classKey.
    set->Parameters = {u"classKey="_s + classKey};
    // The value editor shows only in entry mode; outside it the dialog edits the parameter list
    // alone.
    valueEditor()->setVisible(entryMode());
}

void TFrmsmParamEdit::ShowModal() {
    vcl::runModal(this);
}

void TFrmsmParamEdit::open(QObject* owner, const QString& classKey, const QString& entryKey) {
    QPointer<TFrmsmParamEdit> dialog = new TFrmsmParamEdit(owner);
    // The guard frees the dialog with deleteLater however open ends, even by an exception. The
    // QPointer skips this when the dialog is already gone.
    const auto release = qScopeGuard([dialog] {
        if (dialog)
            dialog->deleteLater();
    });
    dialog->prepare(classKey, entryKey);
    dialog->formControl()->SetActive(true);
    dialog->ShowModal();
}

QString TFrmsmParamEdit::parameterKey() const {
    data::TgwxDataSet* set = parameters();
    // Empty when the list is closed or has no current row; callers treat empty as no parameter.
    return set->active() && !set->isEmpty() ? set->fieldValue(u"uGUID"_s).toString().trimmed()
                                            : QString();
}

// The value the entry stores for the current parameter, as ticked items.
void TFrmsmParamEdit::showValue() {
    controls::TgwxCheckComboBoxEx* editor = valueEditor();
    // The editor is cleared first, so a parameter without a stored value, or any parameter outside
    // entry mode, shows nothing rather than the previous row's value.
    editor->checkProperties()->clearItems();
    editor->setEditValue({});
    const QString key = parameterKey();
    if (!entryMode() || key.isEmpty())
        return;
    db::Result rows = formControl()->connection()->query(
        u"select * from smControlParameterValue where usmControlGUID= :entry and "
        "usmFormClassParameterGUID= :parameter"_s,
        {{u"entry"_s, m_entryKey}, {u"parameter"_s, key}});
    // Only the first matching row is used.
    if (!rows.next())
        return;
    const QString stored = rows.value(u"sParameterValue"_s).toString();
    if (stored.trimmed().isEmpty())
        return;
    // Each stored piece becomes an item so that setEditValue can tick it even before the offered
    // values are merged in.
    editor->checkProperties()->setItems(comboItems(storedValueItems(stored)));
    editor->setEditValue(stored);
}

void TFrmsmParamEdit::offerValues() {
    reportingErrors(*this, [this] { offerValuesNow(); });
}

void TFrmsmParamEdit::offerValuesNow() {
    data::TgwxDataSet* set = parameters();
    if (!set->active() || set->isEmpty())
        return;
    const QString type = set->fieldValue(u"sValueType"_s).toString().trimmed();
    QStringList pieces;
    // The type is compared case aside. Any other type offers nothing new, and only the current
    // items are kept.
    if (type.compare(u"List"_s, Qt::CaseInsensitive) == 0) {
        const QString list = set->fieldValue(u"sValueList"_s).toString();
        if (!list.trimmed().isEmpty())
            pieces = list.split(u',');
    } else if (type.compare(u"SQL"_s, Qt::CaseInsensitive) == 0) {
        // The administrator's own query: running it is what the source is for.
        db::Result rows =
            formControl()->connection()->query(set->fieldValue(u"sValueSQL"_s).toString());
        // A two-column query yields "value=text" pieces, so "1" and "是" give "1=是". Any other
        // column count uses the first column alone.
        while (rows.next())
            pieces << (rows.columnCount() == 2
                           ? rows.value(0).toString() + u'=' + rows.value(1).toString()
                           : rows.value(0).toString());
    }
    controls::TgwxCheckComboBoxEx* editor = valueEditor();
    QList<OfferedValue> items;
    // The editor's existing items, including stored values no longer offered, are the base of the
    // merge.
    for (const controls::TgwxCheckComboItem& item : editor->checkProperties()->items())
        items.append({item.effectiveKey(), item.caption});
    // The ticks follow the values by their cleaned text, which a merge may spell anew.
    QSet<QString> ticked;
    // A ticked "1" is kept as key "1", which still finds its item after the merge respells it
    // "1=是".
    for (const QString& value : editor->editValue().toString().split(u',', Qt::SkipEmptyParts))
        ticked.insert(cleanedValue(value).toUpper());
    mergeOfferedValues(items, pieces);
    editor->checkProperties()->setItems(comboItems(items));
    QStringList chosen;
    for (const OfferedValue& item : items)
        if (ticked.contains(cleanedValue(item.value).toUpper()))
            chosen << item.value;
    // With nothing ticked, the value is cleared with a null variant rather than an empty string.
    editor->setEditValue(chosen.isEmpty() ? QVariant() : QVariant(chosen.join(u',')));
}

void TFrmsmParamEdit::btnAddClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = parameters();
        set->Append();
        // Save sets the class key again before posting.
        set->setFieldValue(u"usmFormClassGUID"_s, m_classKey);
    });
}

void TFrmsmParamEdit::btnSaveClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = parameters();
        if (!set->active())
            return;
        // The value is cleaned to keys before the row is posted, so ticks "1=是,2=否" store "1,2".
        const QString value = cleanedValue(valueEditor()->editValue().toString());
        // A row that is not being edited is put into edit, so Post always runs and the class key
        // is written even on an unchanged row.
        if (!set->isEditingRow())
            set->Edit();
        set->setFieldValue(u"usmFormClassGUID"_s, m_classKey);
        set->Post();
        // A failed post, or the lack of a menu entry, stores no value.
        if (!set->postedOk() || !entryMode())
            return;
        db::Connection& db = *formControl()->connection();
        const db::Params keys{{u"entry"_s, m_entryKey}, {u"parameter"_s, parameterKey()}};
        // The scalar is invalid when no row matches, which chooses insert over update.
        const bool stored =
            db.scalar(u"SELECT TOP 1 usmControlGuid from smControlParameterValue WITH(NOLOCK) "
                      "where usmControlGuid= :entry and usmFormClassParameterGuid= :parameter "_s,
                      keys)
                .isValid();
        // Both statements use the same two keys, with the value added.
        db::Params values = keys;
        values.insert(u"value"_s, value);
        db.execute(stored ? u"update smControlParameterValue set sParameterValue= :value where "
                            "usmControlGuid= :entry and usmFormClassParameterGuid= :parameter "_s
                          : u"INSERT INTO smControlParameterValue (usmControlGuid,"
                            "usmFormClassParameterGuid,sParameterValue) VALUES(:entry,:parameter,"
                            ":value)"_s,
                   values);
    });
}

void TFrmsmParamEdit::deleteParameter(bool confirm) {
    data::TgwxDataSet* set = parameters();
    const QString key = parameterKey();
    if (key.isEmpty())
        return;
    if (confirm) {
        // When the user declines the confirmation, nothing else is deleted.
        if (!set->deleteWithConfirmation())
            return;
    } else {
        set->Delete();
    }
    if (!entryMode())
        return; // the values menu entries stored for it stay
    db::Connection& db = *formControl()->connection();
    // Only this entry's value is removed; values that other entries stored for the parameter stay.
    db.execute(u"delete from smControlParameterValue where usmControlGuid= :entry and "
               "usmFormClassParameterGuid= :parameter"_s,
               {{u"entry"_s, m_entryKey}, {u"parameter"_s, key}});
    // After the dataset's own delete, the parameter row is also deleted by its key directly in the
    // database.
    db.execute(u"delete from smFormClassParameter where uguid= :parameter"_s,
               {{u"parameter"_s, key}});
}

void TFrmsmParamEdit::btnDeleteClick(QObject*) {
    reportingErrors(*this, [this] { deleteParameter(true); });
}

void TFrmsmParamEdit::addListedParameter(const QString& name, const QString& values) {
    data::TgwxDataSet* set = parameters();
    set->Append();
    set->setFieldValue(u"usmFormClassGUID"_s, m_classKey);
    // The declared name serves as name, caption and description, and its values become a List
    // source.
    for (const char* field : {"sParameterName", "sParameterCaption", "sParameterDescription"})
        set->setFieldValue(QLatin1String(field), name);
    set->setFieldValue(u"sValueType"_s, u"List"_s);
    set->setFieldValue(u"sValueList"_s, values);
    // Saving posts the new row at once. In entry mode it also stores whatever value the editor
    // then holds for the new parameter.
    btnSaveClick(nullptr);
}

void TFrmsmParamEdit::btnReadClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = parameters();
        if (!set->active())
            return;
        // An open edit is saved first, so the read works on posted rows.
        if (set->isEditingRow())
            btnSaveClick(nullptr);
        QString list;
        host::IMainFormControl* host = formControl()->mainFormControl();
        // No host, or a host that reports failure, stops the read with a message.
        if (!host || !host->OnReadParameter(m_classKey, list))
            refuse(u"不能读取到FORM参数信息!"_s);
        const QList<ListedParameter> listed = parseParameterList(list);
        if (listed.isEmpty())
            refuse(u"FORM没有相关参数!"_s);
        QStringList stored;
        db::RowCache& cache = set->rowCache();
        const int nameColumn = cache.indexOf(u"sParameterName"_s);
        // Names are read through visibleRow, in the order the rows show.
        for (int row = 0; row < cache.recordCount(); ++row)
            stored << cache.valueAt(cache.visibleRow(row), nameColumn).toString();
        const QStringList missing = parametersMissingFrom(stored, listed);
        if (!missing.isEmpty() &&
            runtime::applicationMessageBox(
                u"以下参数在FORM中未发现，是否删除？\n"_s + missing.join(u'\n'), u"提示"_s,
                runtime::mbYesNo + runtime::mbIconWarning) == runtime::idYes)
            for (const QString& name : missing)
                if (set->Locate(u"sParameterName"_s, {name}))
                    deleteParameter(false);
        QStringList items;
        for (const ListedParameter& parameter : listed)
            items << parameter.item;
        TfrmsmSelectParams dialog(items, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QStringList ticked = dialog.ticked();
        // stored holds the names from before any deletions, and the check against it is exact,
        // case included.
        for (const ListedParameter& parameter : listed)
            if (ticked.contains(parameter.item) && !stored.contains(parameter.name))
                addListedParameter(parameter.name, parameter.values);
    });
}

void TFrmsmParamEdit::btnCloseClick(QObject*) {
    close();
}

void TFrmsmParamEdit::cdsParametersAfterScroll(data::TgwxDataSet*) {
    // Moving to another parameter reloads the value stored for it.
    reportingErrors(*this, [this] { showValue(); });
}

void TFrmsmParamEdit::cdsParametersAfterCancel(data::TgwxDataSet*) {
    // Cancelling throws away changes in the editor by reloading the stored value.
    reportingErrors(*this, [this] { showValue(); });
}

void TFrmsmParamEdit::cdsParametersAfterSetControlState(data::TgwxDataSet* DataSet) {
    // In entry mode the value can be changed only while the parameter row is being edited, because
    // Save writes the value together with the row.
    if (entryMode())
        valueEditor()->setEnabled(DataSet->isEditingRow());
}

} // namespace qz::screens::formclass
