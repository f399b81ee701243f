#include "controls/editors/TgwxDBMaskEdit.h"

#include "platform/rtti/PropertyError.h"

#include <QLineEdit>

namespace qz::controls {

TgwxDBMaskEdit::TgwxDBMaskEdit(QObject* owner)
    : TgwxDBTextEdit(owner) {}

void TgwxDBMaskEdit::setEditMask(const QString& mask) {
    const auto translated = EditMask::translate(mask);
    if (!translated)
        throw rtti::PropertyError(QStringLiteral("%1 cannot read the edit mask").arg(objectName()),
                                  mask, QStringLiteral("EditMask"));
    m_editMask = mask;
    m_mask = *translated;
    lineEdit()->setInputMask(m_mask.inputMask);
}

QString TgwxDBMaskEdit::displayText() const {
    return lineEdit()->displayText();
}

void TgwxDBMaskEdit::showValue(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString();
    if (editorValue().toString() != text)
        lineEdit()->setText(text);
    lineEdit()->setReadOnly(!canModify());
}

// What the user typed, without the mask's blanks, and without its literals unless the mask keeps
// them; an editor without a mask hands its text on as the plain text editor does.
QVariant TgwxDBMaskEdit::editorValue() const {
    if (m_mask.inputMask.isEmpty())
        return TgwxDBTextEdit::editorValue();
    QString shown = lineEdit()->displayText();
    shown.replace(m_mask.blank, u' ');
    return m_mask.storedText(shown);
}

} // namespace qz::controls
