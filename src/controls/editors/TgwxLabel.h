#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QLabel;

namespace qz::controls {

// A plain label of the editor family: no caption label of its own, no look of the style set
// (it only drops its local colours when the style set is in force), no Enter handling.
class TgwxLabel : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)

public:
    Q_INVOKABLE explicit TgwxLabel(QObject* owner = nullptr);

    QString caption() const override;
    void setCaption(const QString& caption) override;
    bool wordWrap() const;
    void setWordWrap(bool wrap);
    QLabel* label() const { return m_text; }

protected:
    bool appliesStyles() const override { return false; }
    bool switchesLookOnFocus() const override { return false; }
    bool isEnterKey(const QKeyEvent& event) const override;
    QString displayText() const override { return caption(); }
    void bindLoaded() override;

private:
    QLabel* m_text;
};

// A label that shows its field's value. Its style controller is off by default, it applies no
// look, and it takes none of the data-state messages.
class TgwxDBLabel : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)

public:
    Q_INVOKABLE explicit TgwxDBLabel(QObject* owner = nullptr);

    QString caption() const override;
    void setCaption(const QString& caption) override;
    bool wordWrap() const;
    void setWordWrap(bool wrap);
    QLabel* label() const { return m_text; }
    void windowProc(messages::TgwxMessage& message) override;

protected:
    bool appliesStyles() const override { return false; }
    bool switchesLookOnFocus() const override { return false; }
    bool isEnterKey(const QKeyEvent& event) const override;
    bool fillsDefault() const override { return false; }
    QString displayText() const override { return caption(); }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QLabel* m_text;
};

} // namespace qz::controls
