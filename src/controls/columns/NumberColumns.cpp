/*
 * Shapes the cells of two number kinds. Currency cells format their amount and align right unless
 * an alignment is set. Progress cells are drawn as a styled progress bar instead of text.
 */
#include "controls/columns/NumberColumns.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStyleOptionViewItem>

namespace qz::controls {

QVariant TgwxCurrencyEditProperties::cellData(const QVariant& value, int role) const {
    bool isNumber = false;
    const double amount = value.toDouble(&isNumber);
    // A null or non-numeric value falls through to the base. With the C locale the decimal point
    // is a dot, and DecimalPlaces is clamped to 0..15, so 3.14159 with 2 gives "3.14" and with 20
    // uses 15.
    if (role == Qt::DisplayRole && !value.isNull() && isNumber)
        return QLocale::c().toString(amount, 'f', std::clamp(DecimalPlaces, 0, 15));
    // Right alignment applies only while the alignment is at its default.
    if (role == Qt::TextAlignmentRole && alignment()->isDefault())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return AlignedColumnProperties::cellData(value, role);
}

bool TgwxProgressBarProperties::paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QVariant& value) const {
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    // Min and Max are sorted first, so Min 100 and Max 0 draws the same bar as 0..100.
    bar.minimum = std::min(Min, Max);
    bar.maximum = std::max(Min, Max);
    // A null value shows an empty bar with no text. Out-of-range values are clamped, so 150 on
    // 0..100 draws full.
    bar.progress =
        value.isNull() ? bar.minimum : std::clamp(value.toInt(), bar.minimum, bar.maximum);
    bar.textVisible = !value.isNull();
    const int span = bar.maximum - bar.minimum;
    // Integer percent of the span: 0..200 with 50 gives "25%". Equal Min and Max give no text.
    bar.text =
        span > 0 ? QStringLiteral("%1%").arg((bar.progress - bar.minimum) * 100 / span) : QString();
    bar.textAlignment = Qt::AlignCenter;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    // Uses the widget's own style if there is a widget, else the application style.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ProgressBar, &bar, &painter, option.widget);
    // Every call reports the cell as painted.
    return true;
}

} // namespace qz::controls
