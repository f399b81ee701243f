/*
 * A radio-button group editor. Items give the captions; the optional Values list gives what the
 * field stores for each index, and the captions are stored when it is empty. rebuildButtons makes
 * one button per item with id equal to its index, laid out column by column. showValue and
 * editorValue translate between field text and that id.
 */
#include "controls/editors/TgwxDBRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace qz::controls {

TgwxDBRadioGroup::TgwxDBRadioGroup(QObject* owner)
    : TgwxDBEditor(owner, false)
    , m_box(new QGroupBox)
    , m_layout(new QGridLayout(m_box))
    , m_group(new QButtonGroup(this)) {
    m_layout->setContentsMargins(6, 2, 6, 2);
    embedEditor(m_box);
    resize(185, 105);
    connect(m_group, &QButtonGroup::idClicked, this, &TgwxDBRadioGroup::userChangedValue);
}

QString TgwxDBRadioGroup::caption() const {
    return m_box->title();
}

void TgwxDBRadioGroup::setCaption(const QString& caption) {
    m_box->setTitle(caption);
}

void TgwxDBRadioGroup::setItems(const QStringList& items) {
    m_items = items;
    rebuildButtons();
}

void TgwxDBRadioGroup::setValues(const QStringList& values) {
    m_values = values;
    showFieldValue();
}

void TgwxDBRadioGroup::setColumns(int columns) {
    // Fewer than one column is treated as one.
    m_columns = std::max(columns, 1);
    rebuildButtons();
}

QList<QAbstractButton*> TgwxDBRadioGroup::buttons() const {
    return m_group->buttons();
}

int TgwxDBRadioGroup::itemIndex() const {
    return m_group->checkedId();
}

// The buttons are made anew; each is watched like the editor's other parts (Enter, input
// refused while it cannot modify).
void TgwxDBRadioGroup::rebuildButtons() {
    for (QAbstractButton* button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    // The row count is rounded up: 5 items in 2 columns give 3 rows. Item 3 then goes to row 0 of
    // column 1.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int index = 0; index < m_items.size(); ++index) {
        auto* button = new QRadioButton(m_items[index], m_box);
        button->installEventFilter(this);
        m_group->addButton(button, index);
        m_layout->addWidget(button, rows ? index % rows : 0, rows ? index / rows : 0);
        // A layout shows a new child only later, from the event loop.
        button->show();
    }
    // New buttons start unchecked, so the field value is shown again.
    showFieldValue();
}

QString TgwxDBRadioGroup::valueAt(int index) const {
    if (index < 0)
        return {};
    // With Values set, an index past its end gives an empty text; for example, items {"Yes","No"}
    // with values {"Y"} give "" for index 1.
    if (!m_values.isEmpty())
        return index < m_values.size() ? m_values[index] : QString();
    return m_items.value(index);
}

void TgwxDBRadioGroup::check(int index) {
    // An exclusive group keeps one button checked: clearing needs it open for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(m_group->id(button) == index);
    m_group->setExclusive(true);
}

QString TgwxDBRadioGroup::displayText() const {
    // With nothing checked, the index is -1 and the text is empty.
    return m_items.value(itemIndex());
}

void TgwxDBRadioGroup::showValue(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString();
    int found = -1;
    // An empty or null field leaves every button unchecked, even one whose value is empty.
    for (int index = 0; index < m_items.size() && !text.isEmpty(); ++index) {
        if (valueAt(index) == text) {
            found = index;
            break;
        }
    }
    check(found);
}

QVariant TgwxDBRadioGroup::editorValue() const {
    const int index = itemIndex();
    return index < 0 ? QVariant() : QVariant(valueAt(index));
}

} // namespace qz::controls
