/*
 * A calculator pop-up for a floating-point spin editor. Down or Alt+Down calls openCalculator,
 * which fills a pop-up line with the current number and shows it below the editor. The event
 * filter on that line sends Enter to calculate, which writes the result into the spin box and
 * hides the pop-up.
 */
#include "controls/editors/TgwxDBCalcEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace qz::controls {

// The pop-up is a Qt::Popup frame that is a child of the editor, and the line inside it is
// filtered by this editor.
TgwxDBCalcEdit::TgwxDBCalcEdit(QObject* owner)
    : TgwxDBSpinEdit(owner)
    , m_popup(new QFrame(this, Qt::Popup))
    , m_line(new QLineEdit(m_popup)) {
    setValueType(vtFloat);
    // Stepping arrows are hidden, so Down is free to open the calculator.
    spinBox()->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_popup->setFrameShape(QFrame::Box);
    auto* layout = new QHBoxLayout(m_popup);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_line);
    m_line->setPlaceholderText(QStringLiteral("= "));
    m_line->installEventFilter(this);
}

bool TgwxDBCalcEdit::droppedDown() const {
    return m_popup->isVisible();
}

void TgwxDBCalcEdit::openCalculator() {
    if (!canModify())
        return;
    // cleanText leaves out any prefix or suffix, so the line starts with the bare number;
    // selecting it all below means typing replaces it.
    m_line->setText(spinBox()->cleanText());
    // The pop-up is at least 160 pixels wide, and its height is the line's height plus the 2-pixel
    // margins above and below.
    m_popup->resize(std::max(width(), 160), m_line->sizeHint().height() + 4);
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_line->setFocus(Qt::PopupFocusReason);
    m_line->selectAll();
}

// The base class gets the key first. Only a plain Down or Alt+Down opens the pop-up; while it is
// already open, the key is passed on.
bool TgwxDBCalcEdit::keyAfterEnter(QKeyEvent& event) {
    if (TgwxDBSpinEdit::keyAfterEnter(event))
        return true;
    const bool down = event.key() == Qt::Key_Down &&
                      (event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::AltModifier);
    if (!down || droppedDown())
        return false;
    openCalculator();
    return true;
}

bool TgwxDBCalcEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_line && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here so that the spin editor's own Enter handling does not also run.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            calculate();
            return true;
        }
    }
    return TgwxDBSpinEdit::eventFilter(watched, event);
}

// A text that is no expression keeps the pop-up open with the text selected, so it can be
// corrected.
void TgwxDBCalcEdit::calculate() {
    // For example, "12*3+4" gives 40 and the pop-up closes; "12*" gives no result.
    const auto result = evaluateArithmetic(m_line->text());
    if (!result) {
        m_line->selectAll();
        return;
    }
    m_popup->hide();
    spinBox()->setValue(*result);
    // Focus goes back to the spin box, because hiding the pop-up would otherwise leave it on no
    // part of the editor.
    spinBox()->setFocus(Qt::PopupFocusReason);
}

} // namespace qz::controls
