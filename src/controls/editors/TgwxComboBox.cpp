/*
 * Builds the plain and data-aware combo-box editors around one QComboBox each, with a ComboBoxKind
 * doing the item, list-style and text work on that widget. Each constructor creates the widget
 * with makeComboBox, hands it to the kind, embeds it so the editor base watches its keys and
 * focus, and sizes it to 145 by 21. The data-aware editor reports each change of current text
 * through userChangedValue and is filled from the field through showValue. Its editorValue and the
 * plain editor's text() clean the text only when a form control is bound.
 */
#include "controls/editors/TgwxComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace qz::controls {

namespace {

QComboBox* makeComboBox() {
    auto* combo = new QComboBox;
    // Editable with NoInsert: typed text stays as edit text and is never added to the list, so the
    // items change only through setItems.
    combo->setEditable(true);
    combo->setFrame(false);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

QStringList ComboBoxKind::items() const {
    QStringList texts;
    for (int i = 0; i < m_combo->count(); ++i)
        texts.append(m_combo->itemText(i));
    return texts;
}

void ComboBoxKind::setItems(const QStringList& items) {
    // The text is read before clear() empties the box and shown again afterwards, so replacing the
    // items keeps what was shown when it is still an item or the box is editable.
    const QString shown = text();
    m_combo->clear();
    m_combo->addItems(items);
    showText(shown);
}

void ComboBoxKind::setDropDownListStyle(TcxEditDropDownListStyle style) {
    m_style = style;
    const QString shown = text();
    m_combo->setEditable(style != lsFixedList);
    if (m_combo->lineEdit())
        m_combo->lineEdit()->setFrame(false);
    showText(shown);
}

bool ComboBoxKind::droppedDown() const {
    return m_combo->view() && m_combo->view()->isVisible();
}

QString ComboBoxKind::text() const {
    return m_combo->currentText();
}

void ComboBoxKind::showText(const QString& text) {
    const int index = m_combo->findText(text);
    // findText gives -1 when no item matches, so a fixed list then shows nothing rather than text
    // that is not an item.
    if (index >= 0 || !m_combo->isEditable()) {
        m_combo->setCurrentIndex(index);
        return;
    }
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
    // A text too long for the box shows its beginning unless the user is in it.
    if (m_combo->lineEdit() && !m_combo->hasFocus())
        m_combo->lineEdit()->setCursorPosition(0);
}

TgwxComboBox::TgwxComboBox(QObject* owner)
    : TgwxCustomEditor(owner, true)
    , m_combo(makeComboBox())
    , m_kind(m_combo) {
    embedEditor(m_combo);
    resize(145, 21);
}

QString TgwxComboBox::text() const {
    return formControl() ? cleanInput(m_kind.text()) : m_kind.text();
}

TgwxDBComboBox::TgwxDBComboBox(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_combo(makeComboBox())
    , m_kind(m_combo) {
    embedEditor(m_combo);
    resize(145, 21);
    connect(m_combo, &QComboBox::currentTextChanged, this, &TgwxDBComboBox::userChangedValue);
}

void TgwxDBComboBox::showValue(const QVariant& value) {
    m_kind.showText(value.isNull() ? QString() : value.toString());
}

QVariant TgwxDBComboBox::editorValue() const {
    return formControl() ? cleanInput(m_kind.text()) : m_kind.text();
}

} // namespace qz::controls
