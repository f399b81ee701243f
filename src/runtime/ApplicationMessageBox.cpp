/*
 * Shows a modal QMessageBox built from numeric flags: the low four bits choose a button set, the
 * next four an icon, and a separate bit keeps the box on top. The clicked standard button is
 * turned back into a MessageBoxResult through buttonResults.
 */
#include "runtime/ApplicationMessageBox.h"

#include <QMessageBox>
#include <array>

namespace qz::runtime {

namespace {

constexpr int buttonMask = 0x0F;
constexpr int iconMask = 0xF0;

struct ButtonResult {
    QMessageBox::StandardButton button;
    int result;
};
// Maps each button the box can show to its result; resultOf searches it linearly.
constexpr std::array<ButtonResult, 7> buttonResults = {{
    {QMessageBox::Ok, idOK},
    {QMessageBox::Cancel, idCancel},
    {QMessageBox::Abort, idAbort},
    {QMessageBox::Retry, idRetry},
    {QMessageBox::Ignore, idIgnore},
    {QMessageBox::Yes, idYes},
    {QMessageBox::No, idNo},
}};

QList<QMessageBox::StandardButton> buttonsOf(int flags) {
    // Example: mbTopMost|mbIconWarning|mbYesNoCancel is 262195; & 0x0F leaves 3, Yes/No/Cancel,
    // and & 0xF0 in iconOf leaves 48, Warning. Unknown codes fall back to a single Ok.
    switch (flags & buttonMask) {
    case mbOKCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case mbAbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case mbYesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case mbYesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case mbRetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconOf(int flags) {
    switch (flags & iconMask) {
    case mbIconError:
        return QMessageBox::Critical;
    case mbIconWarning:
        return QMessageBox::Warning;
    case mbIconQuestion:
        return QMessageBox::Question;
    case mbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int resultOf(QMessageBox::StandardButton button) {
    for (const ButtonResult& entry : buttonResults)
        if (entry.button == button)
            return entry.result;
    // Any button not in the table, such as NoButton, answers idCancel.
    return idCancel;
}

} // namespace

int applicationMessageBox(const QString& text, const QString& caption, int flags) {
    QMessageBox box(iconOf(flags), caption, text);
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(flags);
    for (const QMessageBox::StandardButton button : buttons)
        box.addButton(button);
    // The first button is the default one, as the button codes promise.
    box.setDefaultButton(buttons.first());
    if (flags & mbTopMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return resultOf(box.standardButton(box.clickedButton()));
}

} // namespace qz::runtime
