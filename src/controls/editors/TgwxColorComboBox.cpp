/*
 * Supplies the colour picker combo shared by the plain and data-aware colour editors. Each entry
 * shows a swatch and a colour name and carries the colour's numeric value as item data. A number
 * not yet in the list is added when shown. Having no current item means no value, which the
 * data-aware editor reads as null.
 */
#include "controls/editors/TgwxColorComboBox.h"

#include "platform/rtti/ColorText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>

namespace qz::controls {

namespace {

constexpr const char* standardColours[] = {
    "clBlack",  "clMaroon", "clGreen", "clOlive",  "clNavy", "clPurple",  "clTeal", "clGray",
    "clSilver", "clRed",    "clLime",  "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite",
};

QIcon swatch(const QColor& colour) {
    QPixmap picture(16, 12);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // The -1 adjustment keeps the right and bottom outline lines inside the 16 by 12 pixmap.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

void addColour(QComboBox& combo, const QString& name, const QColor& colour) {
    combo.addItem(swatch(colour), name, rtti::colorToValue(colour));
}

} // namespace

QComboBox* ColorComboSupport::makeComboBox() {
    auto* combo = new QComboBox;
    combo->setFrame(false);
    combo->setIconSize(QSize(16, 12));
    for (const char* name : standardColours) {
        const QString text = QString::fromLatin1(name);
        addColour(*combo, text, rtti::colorFromText(text));
    }
    // Starts with no item selected, which colorNumber reads as null.
    combo->setCurrentIndex(-1);
    return combo;
}

QVariant ColorComboSupport::colorNumber(const QComboBox& combo) {
    return combo.currentIndex() < 0 ? QVariant() : combo.currentData();
}

void ColorComboSupport::showColorNumber(QComboBox& combo, const QVariant& number) {
    bool isNumber = false;
    const int value = number.toInt(&isNumber);
    // A null or non-integer value clears the selection.
    if (number.isNull() || !isNumber) {
        combo.setCurrentIndex(-1);
        return;
    }
    // An unknown number gets a new entry named by colorToText, and that entry is selected. It
    // stays in the list, so the next lookup of that number finds it.
    int index = combo.findData(value);
    if (index < 0) {
        const QColor colour = rtti::colorFromValue(value);
        addColour(combo, rtti::colorToText(colour), colour);
        index = combo.count() - 1;
    }
    combo.setCurrentIndex(index);
}

bool ColorComboSupport::droppedDown(const QComboBox& combo) {
    return combo.view() && combo.view()->isVisible();
}

TgwxColorComboBox::TgwxColorComboBox(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_combo(ColorComboSupport::makeComboBox()) {
    embedEditor(m_combo);
    resize(145, 21);
}

int TgwxColorComboBox::colorValue() const {
    // A cleared selection gives a null QVariant, which toInt turns into 0.
    return ColorComboSupport::colorNumber(*m_combo).toInt();
}

void TgwxColorComboBox::setColorValue(int number) {
    ColorComboSupport::showColorNumber(*m_combo, number);
}

bool TgwxColorComboBox::droppedDown() const {
    return ColorComboSupport::droppedDown(*m_combo);
}

QString TgwxColorComboBox::displayText() const {
    return m_combo->currentText();
}

TgwxDBColorComboBox::TgwxDBColorComboBox(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_combo(ColorComboSupport::makeComboBox()) {
    embedEditor(m_combo);
    resize(145, 21);
    // activated fires only when the user picks an item, not when showValue calls setCurrentIndex.
    // Showing a field value is therefore not reported as a user change.
    connect(m_combo, &QComboBox::activated, this, &TgwxDBColorComboBox::userChangedValue);
}

bool TgwxDBColorComboBox::droppedDown() const {
    return ColorComboSupport::droppedDown(*m_combo);
}

QString TgwxDBColorComboBox::displayText() const {
    return m_combo->currentText();
}

void TgwxDBColorComboBox::showValue(const QVariant& value) {
    ColorComboSupport::showColorNumber(*m_combo, value);
}

QVariant TgwxDBColorComboBox::editorValue() const {
    return ColorComboSupport::colorNumber(*m_combo);
}

} // namespace qz::controls
