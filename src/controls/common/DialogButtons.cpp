/*
 * Builds an OK/Cancel button box parented to `dialog`, with OK as its default button and its roles
 * wired to accept and reject the dialog; the caller places the returned box in a layout.
 */
#include "controls/common/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace qz::controls {

QDialogButtonBox* okCancelButtons(QDialog& dialog, const QString& okText,
                                  const QString& cancelText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(okText, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace qz::controls
