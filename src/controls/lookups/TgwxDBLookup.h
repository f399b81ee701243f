#pragma once

#include "controls/editors/TgwxDBEditor.h"

#include <QPointer>

class QComboBox;

namespace qz::controls {

// The settings of a lookup over another dataset of the form: the rows of ListSource's dataset
// offer their ListFieldNames, and the chosen row gives its KeyFieldNames value.
class TgwxEditLookupComboBoxProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* ListSource READ listSource WRITE setListSource)
    Q_PROPERTY(QString KeyFieldNames MEMBER KeyFieldNames)
    Q_PROPERTY(QString ListFieldNames MEMBER ListFieldNames)
    Q_PROPERTY(int ListFieldIndex MEMBER ListFieldIndex)

public:
    Q_INVOKABLE explicit TgwxEditLookupComboBoxProperties(QObject* owner = nullptr);

    QString KeyFieldNames;
    QString ListFieldNames; // separated by ";"
    int ListFieldIndex = 0;

    QObject* listSource() const { return m_listSource; }
    void setListSource(QObject* source);

    struct Items {
        QStringList keys;
        QStringList texts;
    };
    // The keys and shown texts of the list dataset's rows, in its order; none while it is
    // closed or lacks the fields.
    Items items() const;

Q_SIGNALS:
    // The list dataset's rows may have changed.
    void listChanged();

private:
    QPointer<QObject> m_listSource;
    QMetaObject::Connection m_watch;
};

// The data-aware lookup over a dataset of the form (ListSource): the field holds the key of the
// chosen row, the editor shows its list field.
class TgwxDBLookup : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QObject* Properties READ propertiesObject)

public:
    Q_INVOKABLE explicit TgwxDBLookup(QObject* owner = nullptr);

    TgwxEditLookupComboBoxProperties* properties() const { return m_properties; }
    QObject* propertiesObject() const { return m_properties; }
    QComboBox* comboBox() const { return m_combo; }

protected:
    bool droppedDown() const override;
    QString displayText() const override;
    bool blocksInputWhenLocked() const override { return true; }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    void refreshList();

    TgwxEditLookupComboBoxProperties* m_properties;
    QComboBox* m_combo;
    TgwxEditLookupComboBoxProperties::Items m_items;
    bool m_listDirty = true;
};

} // namespace qz::controls
