#pragma once

#include "controls/editors/TgwxDBEditor.h"
#include "controls/lookups/ILookupClient.h"
#include "controls/lookups/TgwxEditLookupEditProperties.h"

class QComboBox;

namespace qz::controls {

// The data-aware grid lookup: the field holds a key, the editor shows the text its lookup
// definition gives for it, and the value comes only from the pop-up grid (typing changes
// nothing). Choosing a row also copies the row's DisplayReturnFields into the DisplayFields of
// the edited record.
class TgwxDBLookupEdit : public TgwxDBEditor, public ILookupClient {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ propertiesObject)

public:
    Q_INVOKABLE explicit TgwxDBLookupEdit(QObject* owner = nullptr);

    TgwxEditLookupEditProperties* properties() const { return m_properties; }
    QObject* propertiesObject() const { return m_properties; }
    QComboBox* comboBox() const { return m_combo; }
    // Opens the pop-up (as the drop-down button and Alt+Down do); false when the editor cannot
    // change its value now or has no lookup definition.
    bool dropDown();

    // ILookupClient
    data::TgwxDataSet* lookupDataSet() const override { return dataSet(); }
    QString lookupField() const override { return dataBinding()->dataField(); }
    QVariant lookupValue() const override { return m_value; }
    void setLookupValue(const QVariant& value) override;
    QWidget* lookupAnchor() const override { return const_cast<TgwxDBLookupEdit*>(this); }
    QObject* lookupSender() override { return this; }

protected:
    bool droppedDown() const override { return m_properties->isPoppedUp(); }
    QString displayText() const override;
    bool blocksInputWhenLocked() const override { return true; }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override { return m_value; }
    void bindLoaded() override;

private:
    void showText(const QString& text);

    TgwxEditLookupEditProperties* m_properties;
    QComboBox* m_combo;
    QVariant m_value;
};

} // namespace qz::controls
