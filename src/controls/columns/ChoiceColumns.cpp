/*
 * Turns the stored values of the choice column kinds into what their cells show and paints check
 * box cells. Combo and radio kinds map a value to its item text through itemTextOf. The check box
 * kind decides ticks with isChecked, which both cellData and paintCell use. The colour kind parses
 * a colour number into a swatch and a text. A value that cannot be mapped yields an invalid
 * QVariant for the role asked.
 */
#include "controls/columns/ChoiceColumns.h"

#include "platform/rtti/ColorText.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <exception>

namespace qz::controls {

QVariant itemTextOf(const QVariant& value, const QStringList& items, const QStringList& values) {
    if (value.isNull())
        return {};
    const QString text = value.toString();
    // When Values is set, the value is looked up there and its position picks the item. For
    // example, Items {"Red","Green"} with Values {"1","2"} and the value 2 give index 1, which is
    // "Green".
    const qsizetype index = values.isEmpty() ? items.indexOf(text) : values.indexOf(text);
    // The bound check covers a Values list longer than Items: a value found past the last item
    // yields an invalid QVariant.
    return index >= 0 && index < items.size() ? QVariant(items[index]) : QVariant();
}

bool TgwxCheckBoxProperties::isChecked(const QVariant& value) const {
    if (value.isNull())
        return false;
    // If either side is a truth value, both are compared as truths, so with the default
    // ValueChecked of true an int 1 is ticked and 0 is not. Otherwise a ValueChecked of "Y" also
    // ticks "y".
    if (value.typeId() == QMetaType::Bool || ValueChecked.typeId() == QMetaType::Bool)
        return value.toBool() == ValueChecked.toBool();
    return value.toString().compare(ValueChecked.toString(), Qt::CaseInsensitive) == 0;
}

QVariant TgwxCheckBoxProperties::cellData(const QVariant& value, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return QString();
    case Qt::CheckStateRole:
        return isChecked(value) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

// The box sits in the middle of the cell.
bool TgwxCheckBoxProperties::paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                       const QVariant& value) const {
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton box;
    // Only the enabled bit of the cell's state is kept, so selection and focus bits do not reach
    // the box.
    box.state = option.state & QStyle::State_Enabled;
    box.state |= isChecked(value) ? QStyle::State_On : QStyle::State_Off;
    const QRect indicator =
        style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    // The style's indicator rect is used only for its size; its position comes from the cell.
    box.rect = QRect(QPoint(), indicator.size());
    box.rect.moveCenter(option.rect.center());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, option.widget);
    return true;
}

QVariant TgwxImageComboBoxProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? itemTextOf(value, Items, Values) : QVariant();
}

void TgwxImageComboBoxProperties::prepareInPlaceEditor(QObject& editor) const {
    auto* combo = qobject_cast<TgwxDBImageComboBox*>(&editor);
    if (!combo)
        return;
    QList<TgwxImageComboItem> entries;
    for (qsizetype i = 0; i < Items.size(); ++i)
        entries.append({Items[i], -1, Values.isEmpty() ? QVariant(Items[i]) : Values.value(i)});
    combo->setItems(entries);
}

QVariant TgwxColorComboBoxProperties::cellData(const QVariant& value, int role) const {
    if (value.isNull() || (role != Qt::DecorationRole && role != Qt::DisplayRole))
        return {};
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber)
        return {};
    QColor colour;
    try {
        // colorFromValue may throw for a number it does not take, and the catch turns that into an
        // invalid QVariant.
        colour = rtti::colorFromValue(number);
    } catch (const std::exception&) {
        return {}; // no colour number: shown as it is
    }
    if (role == Qt::DecorationRole)
        return colour;
    return rtti::colorToText(colour);
}

QVariant TgwxRadioGroupProperties::cellData(const QVariant& value, int role) const {
    return role == Qt::DisplayRole ? itemTextOf(value, Items, Values) : QVariant();
}

} // namespace qz::controls
