#pragma once

#include "controls/editors/TgwxComboBox.h"
#include "controls/lookups/TgwxEditSingleLookupEditProperties.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace qz::controls {

class LookupListCombo;

// What the plain and data-aware single lookups share: a combo box showing the Items of their
// properties, kept in step with the list as it loads or changes.
class SingleLookupKind {
public:
    SingleLookupKind(LookupListCombo* combo, TgwxEditSingleLookupEditProperties* properties);

    TgwxEditSingleLookupEditProperties* properties() const { return m_properties; }
    // Calls `take` (on `receiver`'s thread and life) when the user chose an item or finished
    // typing in an editable list.
    void watchChoice(QObject* receiver, std::function<void()> take);
    // Shows the list again, keeping the shown text.
    void refreshList();
    // Shows the item of `value`; a value that is no key shows as it is, in a fixed list too.
    void showValue(const QVariant& value);
    QString text() const;
    bool droppedDown() const { return m_combo.droppedDown(); }
    bool editable() const;

private:
    void watchTyping();

    LookupListCombo* m_qcombo;
    ComboBoxKind m_combo;
    TgwxEditSingleLookupEditProperties* m_properties;
    QObject* m_receiver = nullptr;
    std::function<void()> m_take;
    QPointer<QLineEdit> m_watchedEdit;
};

// The plain single lookup: EditValue is the key of the chosen item.
class TgwxSingleLookupEdit : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ propertiesObject)
    Q_PROPERTY(QVariant EditValue READ editValue WRITE setEditValue)

public:
    Q_INVOKABLE explicit TgwxSingleLookupEdit(QObject* owner = nullptr);

    TgwxEditSingleLookupEditProperties* properties() const { return m_kind.properties(); }
    QObject* propertiesObject() const { return properties(); }
    QVariant editValue() const { return m_value; }
    void setEditValue(const QVariant& value);
    QComboBox* comboBox() const;

Q_SIGNALS:
    // The user chose another item (or typed another text) and EditValue took it.
    void editValueChanged();

protected:
    bool droppedDown() const override { return m_kind.droppedDown(); }
    QString displayText() const override { return m_kind.text(); }
    bool blocksInputWhenLocked() const override { return true; }
    // Hands the form control to the properties, which load the list.
    void bindLoaded() override;

private:
    void takeText();

    LookupListCombo* m_combo;
    SingleLookupKind m_kind;
    QVariant m_value;
};

// The data-aware single lookup: the field holds the key, the editor shows its item; NameField
// receives the shown text while the row is edited.
class TgwxDBSingleLookupEdit : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ propertiesObject)

public:
    Q_INVOKABLE explicit TgwxDBSingleLookupEdit(QObject* owner = nullptr);

    TgwxEditSingleLookupEditProperties* properties() const { return m_kind.properties(); }
    QObject* propertiesObject() const { return properties(); }
    QComboBox* comboBox() const;

protected:
    bool droppedDown() const override { return m_kind.droppedDown(); }
    QString displayText() const override { return m_kind.text(); }
    bool blocksInputWhenLocked() const override { return true; }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;
    // A GUID field takes the default as a GUID in canonical form; an invalid one is skipped.
    bool acceptsDefault(const QVariant& value) const override;
    QVariant defaultToWrite(const QVariant& value) const override;
    void bindLoaded() override;

private:
    bool onGuidField() const;
    // The user chose an item or left a typed text: a valid one is written, any other shows
    // the field's value again.
    void takeText();
    void fillNameField();

    LookupListCombo* m_combo;
    SingleLookupKind m_kind;
};

} // namespace qz::controls
