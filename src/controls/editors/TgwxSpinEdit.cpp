/*
 * Constructs the plain and data-aware spin editors around a QDoubleSpinBox handed to their number
 * kind. The data-aware box is kept read-only whenever the editor is read-only or its field cannot
 * be modified.
 */
#include "controls/editors/TgwxSpinEdit.h"

namespace qz::controls {

TgwxSpinEdit::TgwxSpinEdit(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , NumberEditKind(new QDoubleSpinBox) {
    embedEditor(spinBox());
    resize(121, 21);
}

TgwxDBSpinEdit::TgwxDBSpinEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , NumberEditKind(new QDoubleSpinBox) {
    embedEditor(spinBox());
    resize(121, 21);
    // Every valueChanged of the box, whether typed, stepped or set, is passed on to
    // userChangedValue.
    connect(spinBox(), &QDoubleSpinBox::valueChanged, this, &TgwxDBSpinEdit::userChangedValue);
}

void TgwxDBSpinEdit::applyReadOnly(bool readOnly) {
    spinBox()->setReadOnly(readOnly || !canModify());
}

void TgwxDBSpinEdit::showValue(const QVariant& value) {
    NumberEditKind::showValue(value);
    // Read-only is applied again after each shown value, so the box follows canModify as well as
    // the editor's own ReadOnly flag.
    spinBox()->setReadOnly(readOnly() || !canModify());
}

} // namespace qz::controls
