#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QComboBox;

namespace qz::controls {

// A combo box of the standard colours, each with its swatch. Its value is a colour number
// ($00BBGGRR, red in the low byte); a number that is not in the list is added as its own entry.
class ColorComboSupport {
public:
    static QComboBox* makeComboBox();
    // The chosen colour's number; null when none is chosen.
    static QVariant colorNumber(const QComboBox& combo);
    static void showColorNumber(QComboBox& combo, const QVariant& number);
    static bool droppedDown(const QComboBox& combo);
};

// The plain colour combo box.
class TgwxColorComboBox : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(int ColorValue READ colorValue WRITE setColorValue USER true)

public:
    Q_INVOKABLE explicit TgwxColorComboBox(QObject* owner = nullptr);

    int colorValue() const;
    void setColorValue(int number);
    QComboBox* comboBox() const { return m_combo; }

protected:
    bool blocksInputWhenLocked() const override { return true; }
    bool droppedDown() const override;
    QString displayText() const override;

private:
    QComboBox* m_combo;
};

// The data-aware colour combo box: its field holds the colour number.
class TgwxDBColorComboBox : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBColorComboBox(QObject* owner = nullptr);

    QComboBox* comboBox() const { return m_combo; }

protected:
    bool blocksInputWhenLocked() const override { return true; }
    bool droppedDown() const override;
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QComboBox* m_combo;
};

} // namespace qz::controls
