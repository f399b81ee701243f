#pragma once

#include "controls/editors/TgwxDBEditor.h"
#include "controls/multivalue/TgwxEditBitComboBoxProperties.h"

class QComboBox;

namespace qz::controls {

// The data-aware bit combo box: a fixed list of the combinations of Properties that edits the
// governed bits of its integer field. It remembers the value it shows last, and a choice changes
// only the governed bits of that value. Typed characters are ignored; the list is changed by
// choosing from it (arrow keys or the drop-down). With ImmediatePost off the choice reaches the
// field when the editor loses the focus. It carries no required mark.
class TgwxDBBitComboBox : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ properties)

public:
    Q_INVOKABLE explicit TgwxDBBitComboBox(QObject* owner = nullptr);

    QObject* properties() const { return m_properties; }
    TgwxEditBitComboBoxProperties* bitProperties() const { return m_properties; }
    QComboBox* comboBox() const { return m_combo; }
    // The value shown last, with the choices made since.
    qint64 currentValue() const { return m_current; }
    QString displayText() const override;
    void windowProc(messages::TgwxMessage& message) override;

protected:
    bool droppedDown() const override;
    bool blocksInputWhenLocked() const override { return true; }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void choose(int index);

    TgwxEditBitComboBoxProperties* m_properties;
    QComboBox* m_combo;
    qint64 m_current = 0;
    bool m_pending = false; // a choice waits for the focus to leave (ImmediatePost off)
};

} // namespace qz::controls
