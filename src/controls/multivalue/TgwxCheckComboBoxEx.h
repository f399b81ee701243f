#pragma once

#include "controls/editors/TgwxDBEditor.h"
#include "controls/multivalue/CheckableComboBox.h"
#include "controls/multivalue/TgwxEditCheckComboBoxExProperties.h"

namespace qz::controls {

// What the plain and data-aware check combo boxes share: the list built from the items of their
// Properties, the states a value gives, and the text the box shows for them.
class CheckComboKind {
public:
    // `editor` is the Sender that the conversion events get.
    CheckComboKind(QObject* editor, TgwxEditCheckComboBoxExProperties* properties,
                   CheckableComboBox* combo)
        : m_editor(editor)
        , m_properties(properties)
        , m_combo(combo) {}

    void rebuildList() { m_combo->setCaptions(m_properties->captions()); }
    // Checks the items that `value` names and shows their captions.
    void showValue(const QVariant& value);
    // The value of the items checked now.
    QVariant checkedValue() const;
    void showText() { m_combo->setShownText(m_properties->displayText(m_combo->states())); }

private:
    QObject* m_editor;
    TgwxEditCheckComboBoxExProperties* m_properties;
    CheckableComboBox* m_combo;
};

// The plain check combo box: EditValue holds the keys of the checked items. Its items may come
// from the query of its Properties when it binds at load.
class TgwxCheckComboBoxEx : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ properties)
    Q_PROPERTY(QVariant EditValue READ editValue WRITE setEditValue)

public:
    Q_INVOKABLE explicit TgwxCheckComboBoxEx(QObject* owner = nullptr);

    QObject* properties() const { return m_properties; }
    TgwxEditCheckComboBoxExProperties* checkProperties() const { return m_properties; }
    CheckableComboBox* comboBox() const { return m_combo; }
    const QVariant& editValue() const { return m_value; }
    void setEditValue(const QVariant& value);
    QString displayText() const override { return m_combo->shownText(); }

Q_SIGNALS:
    // The user changed the checked items.
    void OnChange(QObject* Sender);

protected:
    bool droppedDown() const override { return m_combo->droppedDown(); }
    bool blocksInputWhenLocked() const override { return true; }
    void bindLoaded() override;

private:
    void userEdited();

    TgwxEditCheckComboBoxExProperties* m_properties;
    CheckableComboBox* m_combo;
    CheckComboKind m_kind;
    QVariant m_value;
};

// The data-aware check combo box: its text field holds the keys of the checked items. It keeps
// the Edit look when read only, carries no required mark and applies no saved settings.
class TgwxDBCheckComboBoxEx : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ properties)

public:
    Q_INVOKABLE explicit TgwxDBCheckComboBoxEx(QObject* owner = nullptr);

    QObject* properties() const { return m_properties; }
    TgwxEditCheckComboBoxExProperties* checkProperties() const { return m_properties; }
    CheckableComboBox* comboBox() const { return m_combo; }
    QString displayText() const override { return m_combo->shownText(); }
    void windowProc(messages::TgwxMessage& message) override;

Q_SIGNALS:
    // The list has closed; the checked items are in the field.
    void OnCloseUp(QObject* Sender);

protected:
    bool droppedDown() const override { return m_combo->droppedDown(); }
    bool blocksInputWhenLocked() const override { return true; }
    bool showsReadOnlyLook() const override { return false; }
    void bindLoaded() override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    TgwxEditCheckComboBoxExProperties* m_properties;
    CheckableComboBox* m_combo;
    CheckComboKind m_kind;
};

} // namespace qz::controls
