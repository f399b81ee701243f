#pragma once

#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/multivalue/TgwxEditFixTextEditProperties.h"

namespace qz::controls {

// A data-aware text editor that shows the FixText of its Properties behind the value (12 公斤)
// while the user is not in it, and the value alone while he is. The field holds what the user
// typed, exactly: the fixed text is never part of it.
class TgwxDBFixTextEdit : public TgwxDBTextEdit {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ properties)

public:
    Q_INVOKABLE explicit TgwxDBFixTextEdit(QObject* owner = nullptr);

    QObject* properties() const { return m_properties; }
    TgwxEditFixTextEditProperties* fixProperties() const { return m_properties; }
    // Whether the user is in the editor (the fixed text is hidden then).
    bool editing() const { return m_editing; }

protected:
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText();

    TgwxEditFixTextEditProperties* m_properties;
    QString m_value; // the value shown, without the fixed text
    bool m_editing = false;
};

} // namespace qz::controls
