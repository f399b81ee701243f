#pragma once

#include "controls/editors/TgwxDBTextEdit.h"

namespace qz::controls {

// A data-aware text editor with a button at its right edge that raises OnButtonClick
// (Ctrl+Enter presses it from the keyboard).
class TgwxDBButtonEdit : public TgwxDBTextEdit {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBButtonEdit(QObject* owner = nullptr);

    void clickButton(int index = 0);

Q_SIGNALS:
    void OnButtonClick(QObject* Sender, int AButtonIndex);

protected:
    bool isEnterKey(const QKeyEvent& event) const override;
    bool keyAfterEnter(QKeyEvent& event) override;
};

// A data-aware hyperlink: the text is shown as a link; Ctrl+click or a double click opens it with
// the desktop's program for web, mail and file addresses.
class TgwxDBHyperLinkEdit : public TgwxDBTextEdit {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBHyperLinkEdit(QObject* owner = nullptr);

    // The address the text names; invalid for a text that is no web, mail or file address.
    QUrl link() const;

Q_SIGNALS:
    void OnStartClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLink();
};

} // namespace qz::controls
