#pragma once

#include "controls/editors/TgwxDBEditor.h"

#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QGridLayout;

namespace qz::controls {

// The data-aware radio group: one button per entry of Items in a framed box titled by its own
// caption (it has no caption label). The field holds the entry of Values at the chosen button's
// index, or the item's text when Values is empty. Its caption names it when its required field
// is left empty.
class TgwxDBRadioGroup : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(QStringList Values READ values WRITE setValues)
    Q_PROPERTY(int Columns READ columns WRITE setColumns)
    Q_PROPERTY(int ItemIndex READ itemIndex)

public:
    Q_INVOKABLE explicit TgwxDBRadioGroup(QObject* owner = nullptr);

    QString caption() const override;
    void setCaption(const QString& caption) override;
    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);
    const QStringList& values() const { return m_values; }
    void setValues(const QStringList& values);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    // The chosen button; -1 when none is.
    int itemIndex() const;
    QGroupBox* groupBox() const { return m_box; }
    QList<QAbstractButton*> buttons() const;

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool blocksInputWhenLocked() const override { return true; }
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;
    QString requiredCaption() const override { return caption().trimmed(); }

private:
    void rebuildButtons();
    void check(int index);
    QString valueAt(int index) const;

    QGroupBox* m_box;
    QGridLayout* m_layout;
    QButtonGroup* m_group;
    QStringList m_items;
    QStringList m_values;
    int m_columns = 1;
};

} // namespace qz::controls
