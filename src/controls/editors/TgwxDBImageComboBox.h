#pragma once

#include "controls/editors/TgwxDBEditor.h"

#include <QIcon>

class QComboBox;

namespace qz::controls {

// One entry of an image combo box: the text shown, the index of its picture among the box's
// images (-1 for none) and the value the field takes.
struct TgwxImageComboItem {
    QString description;
    int imageIndex = -1;
    QVariant value;
};

// The data-aware image combo box: its field holds the value of the chosen entry. It fills in no
// default value (an append raises OnAppend only).
class TgwxDBImageComboBox : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ itemIndex)

public:
    Q_INVOKABLE explicit TgwxDBImageComboBox(QObject* owner = nullptr);

    const QList<TgwxImageComboItem>& items() const { return m_items; }
    void setItems(const QList<TgwxImageComboItem>& items);
    const QList<QIcon>& images() const { return m_images; }
    void setImages(const QList<QIcon>& images);
    int itemIndex() const;
    QComboBox* comboBox() const { return m_combo; }

protected:
    bool blocksInputWhenLocked() const override { return true; }
    bool droppedDown() const override;
    bool fillsDefault() const override { return false; }
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    void fillList();

    QComboBox* m_combo;
    QList<TgwxImageComboItem> m_items;
    QList<QIcon> m_images;
};

} // namespace qz::controls
