/*
 * An amount-of-money editor: a float spin box with the locale's currency symbol as prefix, group
 * separators and no arrows.
 */
#include "controls/editors/TgwxDBCurrencyEdit.h"

#include <QLocale>

namespace qz::controls {

TgwxDBCurrencyEdit::TgwxDBCurrencyEdit(QObject* owner)
    : TgwxDBSpinEdit(owner) {
    setValueType(vtFloat);
    QDoubleSpinBox* box = spinBox();
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setGroupSeparatorShown(true);
    // The symbol comes from the default locale at the time the editor is constructed.
    box->setPrefix(QLocale().currencySymbol(QLocale::CurrencySymbol));
    setDecimalPlaces(2);
}

int TgwxDBCurrencyEdit::decimalPlaces() const {
    return spinBox()->decimals();
}

void TgwxDBCurrencyEdit::setDecimalPlaces(int places) {
    // The value is clamped to 0..8, so 12 gives 8 and -1 gives 0.
    setDecimals(std::clamp(places, 0, 8));
}

} // namespace qz::controls
