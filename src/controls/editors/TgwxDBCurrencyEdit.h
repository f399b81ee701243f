#pragma once

#include "controls/editors/TgwxSpinEdit.h"

namespace qz::controls {

// An amount of money: the locale's currency symbol, group separators and DecimalPlaces decimals
// (2 unless set), no stepping arrows.
class TgwxDBCurrencyEdit : public TgwxDBSpinEdit {
    Q_OBJECT
    Q_PROPERTY(int DecimalPlaces READ decimalPlaces WRITE setDecimalPlaces)

public:
    Q_INVOKABLE explicit TgwxDBCurrencyEdit(QObject* owner = nullptr);

    int decimalPlaces() const;
    void setDecimalPlaces(int places);
};

} // namespace qz::controls
