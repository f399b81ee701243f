#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QPlainTextEdit;

namespace qz::controls {

// The plain memo: Enter moves on, a typed line feed (Ctrl+Enter) is dropped.
class TgwxMemo : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)

public:
    Q_INVOKABLE explicit TgwxMemo(QObject* owner = nullptr);

    QString text() const;
    void setText(const QString& text);
    QStringList lines() const;
    void setLines(const QStringList& lines);
    QPlainTextEdit* memo() const { return m_memo; }

protected:
    void applyReadOnly(bool readOnly) override;
    QString displayText() const override;
    bool isEnterKey(const QKeyEvent& event) const override;
    bool keyAfterEnter(QKeyEvent& event) override;

private:
    QPlainTextEdit* m_memo;
};

// The data-aware memo: Enter starts a new line; Ctrl+Enter moves on.
class TgwxDBMemo : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBMemo(QObject* owner = nullptr);

    QString text() const;
    QPlainTextEdit* memo() const { return m_memo; }

protected:
    void applyReadOnly(bool readOnly) override;
    QString displayText() const override;
    bool isEnterKey(const QKeyEvent& event) const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QPlainTextEdit* m_memo;
};

} // namespace qz::controls
