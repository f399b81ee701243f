#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QFontComboBox;

namespace qz::controls {

// The data-aware font-name combo box: its field holds a font family name.
class TgwxDBFontNameComboBox : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBFontNameComboBox(QObject* owner = nullptr);

    QFontComboBox* comboBox() const { return m_combo; }

protected:
    bool blocksInputWhenLocked() const override { return true; }
    bool droppedDown() const override;
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QFontComboBox* m_combo;
};

} // namespace qz::controls
