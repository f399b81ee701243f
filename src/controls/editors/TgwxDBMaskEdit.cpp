#include "controls/editors/TgwxDBMaskEdit.h"

#include "controls/editors/LineEditSupport.h"
#include "platform/rtti/PropertyError.h"

namespace qz::controls {

TgwxDBMaskEdit::TgwxDBMaskEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_edit(makeLineEdit()) {
    embedEditor(m_edit);
    resize(121, 21);
    connect(m_edit, &QLineEdit::textEdited, this, &TgwxDBMaskEdit::userChangedValue);
}

void TgwxDBMaskEdit::setEditMask(const QString& mask) {
    const auto translated = EditMask::translate(mask);
    if (!translated)
        throw rtti::PropertyError(QStringLiteral("%1 cannot read the edit mask").arg(objectName()),
                                  mask, QStringLiteral("EditMask"));
    m_editMask = mask;
    m_mask = *translated;
    m_edit->setInputMask(m_mask.inputMask);
}

void TgwxDBMaskEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly || !canModify());
}

void TgwxDBMaskEdit::applyEchoMode(TcxEditEchoMode mode) {
    setLineEditEcho(*m_edit, mode);
}

QString TgwxDBMaskEdit::displayText() const {
    return m_edit->displayText();
}

void TgwxDBMaskEdit::showValue(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString();
    if (editorValue().toString() != text)
        m_edit->setText(text);
    m_edit->setReadOnly(readOnly() || !canModify());
}

// What the user typed, without the mask's blanks, and without its literals unless the mask keeps
// them; an editor without a mask hands its text on as the plain text editor does.
QVariant TgwxDBMaskEdit::editorValue() const {
    if (m_mask.inputMask.isEmpty())
        return formControl() ? cleanInput(m_edit->text()) : m_edit->text();
    QString shown = m_edit->displayText();
    shown.replace(m_mask.blank, u' ');
    return m_mask.storedText(shown);
}

} // namespace qz::controls
