#include "controls/editors/TgwxDBButtonEdit.h"

#include "controls/editors/LineEditSupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QUrl>

namespace qz::controls {

TgwxDBButtonEdit::TgwxDBButtonEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_edit(makeLineEdit()) {
    embedEditor(m_edit);
    resize(121, 21);
    QAction* button = m_edit->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                        QLineEdit::TrailingPosition);
    button->setToolTip(QStringLiteral("…"));
    connect(button, &QAction::triggered, this, [this] { clickButton(0); });
    connect(m_edit, &QLineEdit::textEdited, this, &TgwxDBButtonEdit::userChangedValue);
}

void TgwxDBButtonEdit::clickButton(int index) {
    Q_EMIT OnButtonClick(this, index);
}

void TgwxDBButtonEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly || !canModify());
}

void TgwxDBButtonEdit::applyEchoMode(TcxEditEchoMode mode) {
    setLineEditEcho(*m_edit, mode);
}

QString TgwxDBButtonEdit::displayText() const {
    return m_edit->text();
}

bool TgwxDBButtonEdit::isEnterKey(const QKeyEvent& event) const {
    return TgwxDBEditor::isEnterKey(event) && !(event.modifiers() & Qt::ControlModifier);
}

bool TgwxDBButtonEdit::keyAfterEnter(QKeyEvent& event) {
    if (TgwxDBEditor::keyAfterEnter(event))
        return true;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter || !(event.modifiers() & Qt::ControlModifier))
        return false;
    clickButton(0);
    return true;
}

void TgwxDBButtonEdit::showValue(const QVariant& value) {
    showLineText(*m_edit, value.isNull() ? QString() : value.toString());
    m_edit->setReadOnly(readOnly() || !canModify());
}

QVariant TgwxDBButtonEdit::editorValue() const {
    return formControl() ? cleanInput(m_edit->text()) : m_edit->text();
}

TgwxDBHyperLinkEdit::TgwxDBHyperLinkEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_edit(makeLineEdit()) {
    embedEditor(m_edit);
    resize(121, 21);
    QFont font = m_edit->font();
    font.setUnderline(true);
    m_edit->setFont(font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::Link));
    m_edit->setPalette(palette);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, &TgwxDBHyperLinkEdit::userChangedValue);
}

QUrl TgwxDBHyperLinkEdit::link() const {
    const QString text = m_edit->text().trimmed();
    if (text.isEmpty())
        return {};
    QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    const bool known = scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
                       scheme == QStringLiteral("mailto") || scheme == QStringLiteral("file");
    return known ? url : QUrl();
}

void TgwxDBHyperLinkEdit::openLink() {
    Q_EMIT OnStartClick(this);
    const QUrl url = link();
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

bool TgwxDBHyperLinkEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        const auto type = event->type();
        const bool ctrlClick =
            type == QEvent::MouseButtonRelease &&
            (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier);
        if (ctrlClick || type == QEvent::MouseButtonDblClick) {
            openLink();
            return true;
        }
    }
    return TgwxDBEditor::eventFilter(watched, event);
}

void TgwxDBHyperLinkEdit::applyReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly || !canModify());
}

QString TgwxDBHyperLinkEdit::displayText() const {
    return m_edit->text();
}

void TgwxDBHyperLinkEdit::showValue(const QVariant& value) {
    showLineText(*m_edit, value.isNull() ? QString() : value.toString());
    m_edit->setReadOnly(readOnly() || !canModify());
}

QVariant TgwxDBHyperLinkEdit::editorValue() const {
    return formControl() ? cleanInput(m_edit->text()) : m_edit->text();
}

} // namespace qz::controls
