/*
 * An image combo box. Each item supplies the text, an icon index into the images list and the
 * value written to the field. fillList rebuilds the entries one per item, in order, so a combo
 * index is an item index. showValue and editorValue translate between field values and that index.
 */
#include "controls/editors/TgwxDBImageComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace qz::controls {

namespace {

// Values from a dataset come typed by the backend (a number as text or as integer): they are
// compared as text.
bool sameValue(const QVariant& left, const QVariant& right) {
    // A null never matches, so a null field selects no entry. Both values are compared as text, so
    // 3 and "3" match.
    return !left.isNull() && !right.isNull() && left.toString() == right.toString();
}

} // namespace

TgwxDBImageComboBox::TgwxDBImageComboBox(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_combo(new QComboBox) {
    m_combo->setFrame(false);
    embedEditor(m_combo);
    resize(145, 21);
    connect(m_combo, &QComboBox::activated, this, &TgwxDBImageComboBox::userChangedValue);
}

void TgwxDBImageComboBox::setItems(const QList<TgwxImageComboItem>& items) {
    m_items = items;
    fillList();
}

void TgwxDBImageComboBox::setImages(const QList<QIcon>& images) {
    m_images = images;
    fillList();
}

void TgwxDBImageComboBox::fillList() {
    m_combo->clear();
    for (const TgwxImageComboItem& item : m_items)
        m_combo->addItem(m_images.value(item.imageIndex), item.description);
    // Clearing the combo drops the selection; showing the field value selects the entry again.
    showFieldValue();
}

int TgwxDBImageComboBox::itemIndex() const {
    return m_combo->currentIndex();
}

bool TgwxDBImageComboBox::droppedDown() const {
    return m_combo->view() && m_combo->view()->isVisible();
}

QString TgwxDBImageComboBox::displayText() const {
    return m_combo->currentText();
}

void TgwxDBImageComboBox::showValue(const QVariant& value) {
    int found = -1;
    // When several items share a value, the first one wins.
    for (int index = 0; index < m_items.size(); ++index) {
        if (sameValue(m_items[index].value, value)) {
            found = index;
            break;
        }
    }
    m_combo->setCurrentIndex(found);
}

QVariant TgwxDBImageComboBox::editorValue() const {
    const int index = m_combo->currentIndex();
    // An index of -1 gives null, so an unselected box empties the field.
    return index < 0 ? QVariant() : m_items.value(index).value;
}

} // namespace qz::controls
