/*
 * Declares the plain and data-aware progress-bar editors, each owning a QProgressBar and exposing
 * Min and Max as properties. The plain bar also has a writable Position. The data-aware one makes
 * Position read-only, since its value comes from the field, and it also turns off default filling
 * and handles no messages.
 */
#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QProgressBar;

namespace qz::controls {

// The plain progress bar: range and position, the Edit look only (never Editting or ReadOnly),
// no Enter handling.
class TgwxProgressBar : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Position READ position WRITE setPosition)

public:
    Q_INVOKABLE explicit TgwxProgressBar(QObject* owner = nullptr);

    int minimum() const;
    void setMinimum(int value);
    int maximum() const;
    void setMaximum(int value);
    int position() const;
    void setPosition(int value);
    QProgressBar* progressBar() const { return m_bar; }

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool showsReadOnlyLook() const override { return false; }
    bool isEnterKey(const QKeyEvent& event) const override;
    QString displayText() const override;

private:
    QProgressBar* m_bar;
};

// The progress bar that shows its field's number. It takes no data-state message.
class TgwxDBProgressBar : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Position READ position)

public:
    Q_INVOKABLE explicit TgwxDBProgressBar(QObject* owner = nullptr);

    int minimum() const;
    void setMinimum(int value);
    int maximum() const;
    void setMaximum(int value);
    // Read-only: the position changes only when showValue shows the field's value.
    int position() const;
    QProgressBar* progressBar() const { return m_bar; }
    void windowProc(messages::TgwxMessage& message) override;

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool showsReadOnlyLook() const override { return false; }
    bool isEnterKey(const QKeyEvent& event) const override;
    // Turned off for the bar, which only shows its field and is not edited.
    bool fillsDefault() const override { return false; }
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QProgressBar* m_bar;
};

} // namespace qz::controls
