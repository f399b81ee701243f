/*
 * The data-aware layer shared by the editor kinds. A TgwxDataBinding supplies the field. Its
 * valueChanged signal goes through showFieldValue into the kind's showValue, and the kind's change
 * signals go through userChangedValue, which writes editorValue back. bindLoaded must first take
 * the parent's data source and then follow it. Data-centre messages come in through windowProc,
 * which turns them into the five data events, fills defaults on append or copy, marks required
 * labels and reports empty required fields.
 */
#include "controls/editors/TgwxDBEditor.h"

#include "controls/common/IDataSourceProvider.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "hostapi/IMainFormControl.h"
#include "platform/db/Field.h"
#include "runtime/FormatText.h"

#include <QDate>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScopeGuard>

namespace qz::controls {

using namespace messages;

TgwxDBEditor::TgwxDBEditor(QObject* owner, bool withLabel)
    : TgwxCustomEditor(owner, withLabel)
    , m_binding(new TgwxDataBinding(this)) {
    // Every value change of the binding is shown again in the editor.
    connect(m_binding, &TgwxDataBinding::valueChanged, this, &TgwxDBEditor::showFieldValue);
}

bool TgwxDBEditor::canModify() const {
    // The editor must not be read-only, and the binding must also allow the change.
    return !readOnly() && m_binding->canModify();
}

bool TgwxDBEditor::showsField(const QString& fieldName) const {
    // An editor bound to no field matches no name. The comparison ignores case, so "Name" matches
    // "NAME".
    return !m_binding->dataField().isEmpty() &&
           m_binding->dataField().compare(fieldName, Qt::CaseInsensitive) == 0;
}

QString TgwxDBEditor::fieldCaption(const QString& fieldName) const {
    // The name is not checked here; showsField decides whether this editor is the one meant.
    Q_UNUSED(fieldName)
    return requiredCaption();
}

QString TgwxDBEditor::requiredCaption() const {
    // The label's caption is trimmed; the editor's own caption is used as it is.
    return editLabel() ? editLabel()->caption().trimmed() : caption();
}

// An editor without a data source of its own takes the one of the container it sits on
// directly; containers further up are not asked.
void TgwxDBEditor::takeParentDataSource() {
    if (m_binding->dataSource())
        return;
    if (const auto* provider = dynamic_cast<const IDataSourceProvider*>(parentWidget()))
        m_binding->setDataSource(provider->providedDataSource());
}

void TgwxDBEditor::bindLoaded() {
    // The data source has to be in place before follow, so that the binding follows the right
    // source. The value is then shown at once rather than waiting for a change.
    takeParentDataSource();
    m_binding->follow();
    showFieldValue();
}

void TgwxDBEditor::showFieldValue() {
    // While the binding writes, the editor already holds the value being written, so it is not
    // shown again.
    if (m_binding->isWriting())
        return;
    m_showing = true;
    // The scope guard resets the flag even if showValue throws.
    const auto shown = qScopeGuard([this] { m_showing = false; });
    showValue(m_binding->value());
}

void TgwxDBEditor::userChangedValue() {
    // Change signals raised by showValue itself are not user edits; writing them would loop back
    // into the field.
    if (m_showing)
        return;
    bool written = false;
    try {
        written = m_binding->write(editorValue());
    } catch (const std::exception&) {
        written = false; // a refused edit: the field keeps its value
    }
    if (!written)
        showFieldValue();
}

bool TgwxDBEditor::concernsMe(const TgwxMessage& message) const {
    // A message's lParam carries its data source; messages about other sources, or arriving while
    // no source is set, are ignored.
    return m_binding->dataSource() &&
           message.lParam == TgwxMessage::objectParam(m_binding->dataSource());
}

void TgwxDBEditor::raise(void (TgwxDBEditor::*event)(QObject*, TgwxMessage&),
                         TgwxMessage& message) {
    // The signal goes out with the dataset as sender and the message by reference, so handlers can
    // change the message.
    Q_EMIT(this->*event)(dataSet(), message);
}

void TgwxDBEditor::windowProc(TgwxMessage& message) {
    // These three kinds are handled whatever the source: each handler checks for itself whether
    // the editor is concerned.
    switch (message.number) {
    case DSM_OPEN:
        refreshRequiredMark();
        return;
    case DSM_FIELDCANTNULL:
        reportEmptyRequired(message);
        return;
    case DSM_APPLYSETTINGS:
        applySavedSettings();
        return;
    default:
        break;
    }
    if (!concernsMe(message))
        return;
    switch (message.number) {
    case DSM_CUSTOM:
        raise(&TgwxDBEditor::OnCustom, message);
        break;
    case DSM_APPEND:
    case DSM_COPY:
        // The default is filled before OnAppend, so handlers already see it.
        fillDefault(message);
        raise(&TgwxDBEditor::OnAppend, message);
        break;
    case DSM_CANCEL:
    case DSM_DELETE:
    case DSM_SAVE:
    // Cancel, delete, save and browse all raise OnBrowse.
    case DSM_BROWSE:
        raise(&TgwxDBEditor::OnBrowse, message);
        break;
    case DSM_EDIT:
        raise(&TgwxDBEditor::OnEdit, message);
        break;
    case DSM_NORECORD:
        raise(&TgwxDBEditor::OnNoRecord, message);
        break;
    default:
        break;
    }
}

bool TgwxDBEditor::acceptsDefault(const QVariant& value) const {
    // A null or empty default is not written; a default of 0 gives "0" and is accepted.
    return !value.toString().isEmpty();
}

// Any failure is swallowed so that OnAppend is still raised.
void TgwxDBEditor::fillDefault(TgwxMessage& message) {
    Q_UNUSED(message)
    if (!fillsDefault())
        return;
    try {
        const auto field = m_binding->field();
        // Only an empty field whose binding allows changes is filled, so a copied row that already
        // holds a value keeps it.
        if (!field || !field->value().toString().isEmpty() || !m_binding->canModify())
            return;
        if (!acceptsDefault(DefaultValue))
            return;
        m_binding->write(defaultToWrite(DefaultValue));
        // The value is shown after the write, since showFieldValue does nothing while the binding
        // is writing.
        showFieldValue();
    } catch (const std::exception&) {
    }
}

void TgwxDBEditor::refreshRequiredMark() {
    if (!editLabel())
        return;
    const auto field = m_binding->field();
    // The label is marked as required only when a field exists and that field is required.
    editLabel()->setCanNull(!(field && field->isRequired()));
}

void TgwxDBEditor::reportEmptyRequired(const TgwxMessage& message) {
    // wParam holds the Field that is empty. It is matched by cache and index, not by pointer,
    // because the message's Field object need not be the one the binding holds.
    const auto* field = reinterpret_cast<const db::Field*>(message.wParam);
    const auto mine = m_binding->field();
    if (!field || !mine || field->cache() != mine->cache() || field->index() != mine->index())
        return;
    // Focus is moved only when the inner widget can take it.
    if (innerWidget() && innerWidget()->isEnabled() && innerWidget()->isVisible())
        innerWidget()->setFocus(Qt::OtherFocusReason);
    runtime::TgwxFormControl* control = formControl();
    if (!control || !control->dataCenter())
        return;
    bool answer = false;
    // The text comes from the user message "FieldCantNull", with the required caption as its first
    // argument.
    const QString text = runtime::formatText(
        control->GetUserMessage(QStringLiteral("FieldCantNull")), {requiredCaption()});
    control->ShowUserMessage(text, answer, false);
}

void TgwxDBEditor::applySavedSettings() {
    if (runtime::TgwxFormControl* control = formControl())
        control->configManage().LoadControlSettings(GetOwnerForm(), this);
}

bool TgwxDBEditor::keyAfterEnter(QKeyEvent& event) {
    runtime::TgwxFormControl* control = formControl();
    host::IMainFormControl* host = control ? control->mainFormControl() : nullptr;
    if (!host || !takesDefaultShortcut())
        return false;
    const QKeySequence shortcut = host->DefaultValueShortcut();
    // The keypad modifier is stripped, so a shortcut on a digit also matches the keypad digit.
    // Only the first key of the shortcut sequence is compared.
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
    if (shortcut.isEmpty() || shortcut[0] != pressed)
        return false;
    DefaultValue = editorValue();
    control->configManage().SaveDefaultValue(GetOwnerForm(), this, DefaultValue);
    // The key is not consumed, so it still reaches the editor.
    return false;
}

bool TgwxDBEditor::enterOnLast() {
    // Only a LastEdit editor with a data source handles Enter here; it returns true even when no
    // data centre is there to be told.
    if (!LastEdit || !m_binding->dataSource())
        return false;
    runtime::TgwxFormControl* control = formControl();
    if (control && control->dataCenter())
        control->dataCenter()->SendMessage(DSM_ENTERONLAST, 0,
                                           TgwxMessage::objectParam(m_binding->dataSource()));
    return true;
}

} // namespace qz::controls
