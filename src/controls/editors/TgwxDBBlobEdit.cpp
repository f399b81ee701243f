/*
 * Shows a text field on a read-only line and edits it in a pop-up memo. showValue stores the whole
 * text in m_text and shows it on the line with line breaks as blanks. The trailing button or the
 * Down arrow calls openPopup, which loads m_text into the memo and places the pop-up under the
 * editor. The pop-up's Hide event, caught by this object's filter, runs popupClosed, which writes
 * the memo back to m_text and the line and reports the change. editorValue returns m_text, so the
 * field keeps the line breaks the line hides.
 */
#include "controls/editors/TgwxDBBlobEdit.h"

#include "controls/editors/LineEditSupport.h"

#include <QAction>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace qz::controls {

namespace {

// The line shows the text with its line breaks as blanks.
QString oneLine(QString text) {
    // CRLF is replaced first so one break gives one blank: "a\r\nb" becomes "a b", not "a  b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

} // namespace

TgwxDBBlobEdit::TgwxDBBlobEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_line(makeLineEdit())
    , m_popup(new QFrame(this, Qt::Popup))
    , m_memo(new QPlainTextEdit(m_popup)) {
    // The text is changed in the pop-up only.
    m_line->setReadOnly(true);
    QAction* open = m_line->addAction(m_line->style()->standardIcon(QStyle::SP_ArrowDown),
                                      QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, &TgwxDBBlobEdit::openPopup);
    embedEditor(m_line);
    m_popup->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_memo);
    m_popup->resize(240, 140);
    m_popup->installEventFilter(this);
    resize(121, 21);
}

// The pop-up goes with the editor: it must not write back while the editor is being destroyed.
TgwxDBBlobEdit::~TgwxDBBlobEdit() {
    m_popup->removeEventFilter(this);
}

bool TgwxDBBlobEdit::popupOpen() const {
    return m_popup->isVisible();
}

void TgwxDBBlobEdit::openPopup() {
    if (popupOpen())
        return;
    m_memo->setPlainText(m_text);
    // A locked editor still opens the memo for reading; popupClosed then writes nothing back.
    m_memo->setReadOnly(!canModify());
    // At least 240 wide, or the editor's width when that is larger, and placed just below the
    // editor.
    m_popup->resize(std::max(width(), 240), m_popup->height());
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_memo->setFocus(Qt::PopupFocusReason);
}

void TgwxDBBlobEdit::closePopup() {
    m_popup->close();
}

// The memo's text goes back to the field once, when the pop-up closes.
void TgwxDBBlobEdit::popupClosed() {
    const QString edited = m_memo->toPlainText();
    // Unchanged text or a locked editor writes nothing, so closing without edits does not mark the
    // field changed.
    if (edited == m_text || !canModify())
        return;
    m_text = edited;
    m_line->setText(oneLine(m_text));
    userChangedValue();
}

bool TgwxDBBlobEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_popup) {
        if (event->type() == QEvent::Hide)
            popupClosed();
        return TgwxDBEditor::eventFilter(watched, event);
    }
    // Down opens the pop-up only while it is closed; other keys go on to the base filter for Enter
    // and locked-input handling.
    if (watched == m_line && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && !popupOpen()) {
        openPopup();
        return true;
    }
    return TgwxDBEditor::eventFilter(watched, event);
}

QString TgwxDBBlobEdit::displayText() const {
    return m_line->text();
}

void TgwxDBBlobEdit::showValue(const QVariant& value) {
    m_text = value.isNull() ? QString() : value.toString();
    showLineText(*m_line, oneLine(m_text));
}

QVariant TgwxDBBlobEdit::editorValue() const {
    return m_text;
}

} // namespace qz::controls
