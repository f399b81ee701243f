/*
 * Builds the controls of a lookup pop-up's panels. The filter edit upper-cases what is typed,
 * signals filterChanged after each user edit and turns Enter into enterPressed. The combo box only
 * places its label on the left. The button wraps a push button, forwarding its click and using its
 * text as caption.
 */
#include "controls/lookups/LookupPanelControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qz::controls {

TgwxFilterEdit::TgwxFilterEdit(QObject* owner)
    : TgwxTextEdit(owner) {
    setLabelPosition(lpLeft);
    // Upper case as typed: pinyin initials and codes are compared in upper case.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = lineEdit()->cursorPosition();
            lineEdit()->setText(upper);
            lineEdit()->setCursorPosition(cursor);
        }
        Q_EMIT filterChanged();
    });
    // Lets Enter be caught before the line edit handles it.
    lineEdit()->installEventFilter(this);
}

bool TgwxFilterEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT enterPressed();
            // Returning true stops the event, so the line edit never sees Enter.
            return true;
        }
    }
    return TgwxTextEdit::eventFilter(watched, event);
}

TgwxFilterComboBox::TgwxFilterComboBox(QObject* owner)
    : TgwxSingleLookupEdit(owner) {
    setLabelPosition(lpLeft);
}

TgwxFilterButton::TgwxFilterButton(QObject* owner)
    : vcl::TControl(owner)
    , m_button(new QPushButton) {
    // The button is made without a parent and given to embed; 70 by 24 is its starting size.
    embed(m_button);
    resize(70, 24);
    connect(m_button, &QPushButton::clicked, this, &TgwxFilterButton::clicked);
}

QString TgwxFilterButton::caption() const {
    return m_button->text();
}

void TgwxFilterButton::setCaption(const QString& caption) {
    m_button->setText(caption);
}

} // namespace qz::controls
