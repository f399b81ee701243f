/*
 * Builds the display text of each multi-value cell from the settings class it shares with its
 * editor. The check combo kinds map the value to states first, the bit combo kind passes the value
 * as it is, and the fixed-text kind passes the value's column text.
 */
#include "controls/columns/MultiValueColumns.h"

#include "controls/common/ColumnPlaceholders.h"

namespace qz::controls {

QVariant TgwxCheckComboBoxProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? QVariant(displayText(defaultStatesFor(value))) : QVariant();
}

void TgwxCheckComboBoxExProperties::setFormControl(runtime::TgwxFormControl* formControl) {
    ColumnProperties::setFormControl(formControl);
    // Items are loaded only after the column base has the form control.
    loadItems(formControl);
}

QVariant TgwxCheckComboBoxExProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? QVariant(displayText(defaultStatesFor(value))) : QVariant();
}

QVariant TgwxBitComboBoxProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? QVariant(displayText(value)) : QVariant();
}

QVariant TgwxFixTextEditProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? QVariant(displayText(columnValueText(value), false))
                                   : QVariant();
}

} // namespace qz::controls
