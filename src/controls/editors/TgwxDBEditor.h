#pragma once

#include "controls/editors/TgwxCustomEditor.h"
#include "controls/editors/TgwxDataBinding.h"
#include "data/fields/IFieldCaptionSource.h"

namespace qz::controls {

// The data-aware layer of an editor: the field it shows and edits (DataBinding), the value filled
// in when a row is appended or copied (DefaultValue), the required mark of its label, the report
// of an empty required field, LastEdit and the five data events raised on the data-state
// messages of its own data source.
class TgwxDBEditor : public TgwxCustomEditor, public data::IFieldCaptionSource {
    Q_OBJECT
    Q_INTERFACES(qz::data::IFieldCaptionSource)
    Q_PROPERTY(QObject* DataBinding READ dataBinding)
    Q_PROPERTY(QVariant DefaultValue MEMBER DefaultValue)
    Q_PROPERTY(bool LastEdit MEMBER LastEdit)

public:
    QVariant DefaultValue;
    bool LastEdit = false;

    TgwxDataBinding* dataBinding() const { return m_binding; }
    data::TgwxDataSet* dataSet() const { return m_binding->dataSet(); }
    bool canModify() const override;

    // IFieldCaptionSource: its label's caption, else its own.
    bool showsField(const QString& fieldName) const override;
    QString fieldCaption(const QString& fieldName) const override;

    void windowProc(messages::TgwxMessage& message) override;

Q_SIGNALS:
    void OnAppend(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnBrowse(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnCustom(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnEdit(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnNoRecord(QObject* DataSet, qz::messages::TgwxMessage& Message);

protected:
    TgwxDBEditor(QObject* owner, bool withLabel);

    // The kind shows `value` (the field's, or null without a field).
    virtual void showValue(const QVariant& value) = 0;
    // The value the kind holds now, as the field takes it.
    virtual QVariant editorValue() const = 0;
    // Whether a default value is written for this kind at all, and whether this one.
    virtual bool fillsDefault() const { return true; }
    virtual bool acceptsDefault(const QVariant& value) const;
    // The default value as the field takes it.
    virtual QVariant defaultToWrite(const QVariant& value) const { return value; }

    // The kind calls this when the user changed the value: the field takes it, putting the
    // dataset into edit; a refusal shows the field's value again.
    void userChangedValue();
    void showFieldValue();
    bool enterOnLast() override;
    // The host's default-value shortcut: the value shown becomes DefaultValue and is saved as the
    // user's default for this editor; the key then goes on to the editor.
    bool keyAfterEnter(QKeyEvent& event) override;
    // Whether the kind takes part in the default-value shortcut.
    virtual bool takesDefaultShortcut() const { return true; }
    void bindLoaded() override;
    // The caption that "FieldCantNull" names.
    virtual QString requiredCaption() const;

private:
    bool concernsMe(const messages::TgwxMessage& message) const;
    void takeParentDataSource();
    void raise(void (TgwxDBEditor::*event)(QObject*, messages::TgwxMessage&),
               messages::TgwxMessage& message);
    void fillDefault(messages::TgwxMessage& message);
    void reportEmptyRequired(const messages::TgwxMessage& message);
    void refreshRequiredMark();
    void applySavedSettings();

    TgwxDataBinding* m_binding;
    bool m_showing = false; // the kind's change signals while a value is shown are no user's
};

} // namespace qz::controls
