/*
 * Adds two text-edit kinds. The button edit emits OnButtonClick with index 0 from its trailing
 * action or from Ctrl+Enter. The hyperlink edit is drawn underlined in the link colour, and on
 * Ctrl+click or double-click it emits OnStartClick and opens its text as a URL. isEnterKey leaves
 * Ctrl+Enter out of the Enter that moves on, so keyAfterEnter can take it as a button click.
 */
#include "controls/editors/TgwxDBButtonEdit.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QUrl>

namespace qz::controls {

TgwxDBButtonEdit::TgwxDBButtonEdit(QObject* owner)
    : TgwxDBTextEdit(owner) {
    QAction* button = lineEdit()->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    button->setToolTip(QStringLiteral("…"));
    connect(button, &QAction::triggered, this, [this] { clickButton(0); });
}

void TgwxDBButtonEdit::clickButton(int index) {
    Q_EMIT OnButtonClick(this, index);
}

bool TgwxDBButtonEdit::isEnterKey(const QKeyEvent& event) const {
    // With Ctrl held this is not the Enter that moves on, so the base's Enter handling leaves it
    // to keyAfterEnter.
    return TgwxDBTextEdit::isEnterKey(event) && !(event.modifiers() & Qt::ControlModifier);
}

bool TgwxDBButtonEdit::keyAfterEnter(QKeyEvent& event) {
    // The data-aware layer's own key handling goes first; only keys it leaves can click the
    // button.
    if (TgwxDBTextEdit::keyAfterEnter(event))
        return true;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter || !(event.modifiers() & Qt::ControlModifier))
        return false;
    clickButton(0);
    return true;
}

TgwxDBHyperLinkEdit::TgwxDBHyperLinkEdit(QObject* owner)
    : TgwxDBTextEdit(owner) {
    QLineEdit* edit = lineEdit();
    QFont font = edit->font();
    font.setUnderline(true);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::Link));
    edit->setPalette(palette);
}

QUrl TgwxDBHyperLinkEdit::link() const {
    const QString text = lineEdit()->text().trimmed();
    if (text.isEmpty())
        return {};
    // fromUserInput turns text without a scheme, such as "host.example", into an http URL; only
    // http, https, mailto and file are opened, anything else gives an empty URL.
    QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    const bool known = scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
                       scheme == QStringLiteral("mailto") || scheme == QStringLiteral("file");
    return known ? url : QUrl();
}

void TgwxDBHyperLinkEdit::openLink() {
    // The signal goes out even when the text gives no URL to open.
    Q_EMIT OnStartClick(this);
    const QUrl url = link();
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

bool TgwxDBHyperLinkEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        const auto type = event->type();
        const bool ctrlClick =
            type == QEvent::MouseButtonRelease &&
            (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier);
        // Both events are consumed, so a Ctrl+click or double-click does not also reach the line
        // edit.
        if (ctrlClick || type == QEvent::MouseButtonDblClick) {
            openLink();
            return true;
        }
    }
    return TgwxDBTextEdit::eventFilter(watched, event);
}

} // namespace qz::controls
