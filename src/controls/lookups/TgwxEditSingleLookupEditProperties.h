#pragma once

#include "controls/common/ControlTypes.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

// The settings of a single lookup: a fixed list of shown texts (Items) with a parallel list of
// keys (KeyValues), filled once from a query when the form control is handed over, and the
// conversions between a stored key and the text shown for it. The editors and the grid column
// use the same object.
class TgwxEditSingleLookupEditProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList SQL MEMBER SQL)
    Q_PROPERTY(QString EditReturnField MEMBER EditReturnField)
    Q_PROPERTY(QString DisplayReturnField MEMBER DisplayReturnField)
    Q_PROPERTY(QString DisplayFormat MEMBER DisplayFormat)
    Q_PROPERTY(QStringList KeyValues READ keyValues WRITE setKeyValues)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(QString NameField MEMBER NameField)
    Q_PROPERTY(bool AddEmptyItem MEMBER AddEmptyItem)
    Q_PROPERTY(qz::controls::TcxEditDropDownListStyle DropDownListStyle READ dropDownListStyle WRITE
                   setDropDownListStyle)
    Q_PROPERTY(bool ImmediatePost MEMBER ImmediatePost)

public:
    Q_INVOKABLE explicit TgwxEditSingleLookupEditProperties(QObject* owner = nullptr);

    QStringList SQL;
    QString EditReturnField;
    QString DisplayReturnField;
    QString DisplayFormat;
    QString NameField;
    bool AddEmptyItem = true;
    bool ImmediatePost = true;

    const QStringList& keyValues() const { return m_keyValues; }
    void setKeyValues(const QStringList& keys);
    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);
    TcxEditDropDownListStyle dropDownListStyle() const { return m_style; }
    void setDropDownListStyle(TcxEditDropDownListStyle style);

    runtime::TgwxFormControl* formControl() const { return m_formControl; }
    // Keeps the form control and loads the list from SQL on its connection, unless the list
    // was given (KeyValues not empty) or SQL is blank. A failing query is reported to the user
    // (naming the control) and leaves the list empty apart from the empty item.
    void setFormControl(runtime::TgwxFormControl* formControl);

    // The text shown for a stored value: its item, or the value itself when it is no key.
    QString displayTextOf(const QVariant& value) const;
    // The value of a shown or typed text: the key of its item (or the text itself when it is a
    // key), trimmed, null when empty; a text in neither list gives null, except in the
    // editable-list style on a field that is no GUID field, where it is the text.
    QVariant valueOfText(const QString& text, bool guidField) const;
    // Whether `text` may be taken: null, an item, a key, or any text where valueOfText keeps it.
    bool isValidText(const QString& text, bool guidField) const;

Q_SIGNALS:
    // Items, KeyValues or the list style changed: editors show the list again.
    void listChanged();

private:
    void loadList();

    QStringList m_keyValues;
    QStringList m_items;
    TcxEditDropDownListStyle m_style = lsFixedList;
    QPointer<runtime::TgwxFormControl> m_formControl;
};

} // namespace qz::controls
