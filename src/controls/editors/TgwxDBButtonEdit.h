#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QLineEdit;

namespace qz::controls {

// A data-aware text editor with a button at its right edge that raises OnButtonClick
// (Ctrl+Enter presses it from the keyboard).
class TgwxDBButtonEdit : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBButtonEdit(QObject* owner = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    void clickButton(int index = 0);

Q_SIGNALS:
    void OnButtonClick(QObject* Sender, int AButtonIndex);

protected:
    void applyReadOnly(bool readOnly) override;
    void applyEchoMode(TcxEditEchoMode mode) override;
    QString displayText() const override;
    bool isEnterKey(const QKeyEvent& event) const override;
    bool keyAfterEnter(QKeyEvent& event) override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QLineEdit* m_edit;
};

// A data-aware hyperlink: the text is shown as a link; Ctrl+click or a double click opens it with
// the desktop's program for web, mail and file addresses.
class TgwxDBHyperLinkEdit : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBHyperLinkEdit(QObject* owner = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    // The address the text names; invalid for a text that is no web, mail or file address.
    QUrl link() const;

Q_SIGNALS:
    void OnStartClick(QObject* Sender);

protected:
    void applyReadOnly(bool readOnly) override;
    QString displayText() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    void openLink();

    QLineEdit* m_edit;
};

} // namespace qz::controls
