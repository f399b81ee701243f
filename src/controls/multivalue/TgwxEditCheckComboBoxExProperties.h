#pragma once

#include "controls/multivalue/SqlItemSource.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace qz::db {
class Connection;
}

namespace qz::controls {

// One item of a check combo box: the key that the value holds and the caption shown. An item
// without a key is keyed by its caption.
struct TgwxCheckComboItem {
    QString key;
    QString caption;

    QString effectiveKey() const { return key.isEmpty() ? caption : key; }
};

// The settings of a check combo box and its conversions, shared by the editors and a grid column.
// The value is a text of keys separated by Delimiter; each item is checked when its key is among
// them (ignoring case); the box shows the captions of the checked items separated by Delimiter.
//
// Items come from the designer or from the query SQL when the editor binds at load. Form files
// write the captions as Items and the keys as the parallel list Keys (an item without an entry
// there, or with an empty one, is keyed by its caption):
//   <property name="Properties">
//     <property name="Items"><item>北京</item><item>上海</item></property>
//     <property name="Keys"><item>01</item><item>02</item></property>
//     <property name="Delimiter">,</property>
//   </property>
// or the query and its columns:
//   <property name="SQL"><item>SELECT sCode, sName FROM ...</item></property>
//   <property name="EditReturnField">sCode</property>
//   <property name="DisplayFormat">&lt;sCode&gt; - &lt;sName&gt;</property>
//
// OnEditValueToStates and OnStatesToEditValue replace the two value conversions while a handler
// is connected: the first gets the states all unchecked and sets them, the second gets an empty
// text as the value and sets it.
class TgwxEditCheckComboBoxExProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList SQL READ sql WRITE setSql)
    Q_PROPERTY(QString EditReturnField READ editReturnField WRITE setEditReturnField)
    Q_PROPERTY(QString DisplayReturnField READ displayReturnField WRITE setDisplayReturnField)
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(QString Delimiter READ delimiter WRITE setDelimiter)
    Q_PROPERTY(bool ShowEmptyText READ showEmptyText WRITE setShowEmptyText)
    Q_PROPERTY(QString EmptySelectionText READ emptySelectionText WRITE setEmptySelectionText)
    Q_PROPERTY(QStringList Items READ captions WRITE setCaptions)
    Q_PROPERTY(QStringList Keys READ keys WRITE setKeys)

public:
    Q_INVOKABLE explicit TgwxEditCheckComboBoxExProperties(QObject* owner = nullptr);

    const QStringList& sql() const { return m_source.sql; }
    void setSql(const QStringList& sql) { m_source.sql = sql; }
    QString editReturnField() const { return m_source.columns.keyField; }
    void setEditReturnField(const QString& field) { m_source.columns.keyField = field; }
    QString displayReturnField() const { return m_source.columns.displayField; }
    void setDisplayReturnField(const QString& field) { m_source.columns.displayField = field; }
    QString displayFormat() const { return m_source.columns.displayFormat; }
    void setDisplayFormat(const QString& format) { m_source.columns.displayFormat = format; }
    const QString& delimiter() const { return m_delimiter; }
    void setDelimiter(const QString& delimiter);
    bool showEmptyText() const { return m_showEmptyText; }
    void setShowEmptyText(bool show);
    const QString& emptySelectionText() const { return m_emptySelectionText; }
    void setEmptySelectionText(const QString& text);

    const QList<TgwxCheckComboItem>& items() const { return m_items; }
    void setItems(const QList<TgwxCheckComboItem>& items);
    void addItem(const QString& key, const QString& caption);
    void clearItems() { setItems({}); }
    QStringList captions() const;
    void setCaptions(const QStringList& captions);
    QStringList keys() const;
    void setKeys(const QStringList& keys);

    // Fills the items from SQL on the connection that `formControl` reaches, when there are no
    // items yet and SQL is not blank, once the form control has loaded; see loadItemsAtBinding().
    void loadItems(runtime::TgwxFormControl* formControl);
    // Replaces the items with the rows of SQL on `connection`; the key and caption columns used
    // are kept as EditReturnField and DisplayReturnField. Query errors reach the caller and leave
    // the items empty.
    void loadItemsFrom(db::Connection& connection);

    // The check states the value gives (OnEditValueToStates when connected). `sender` is the
    // editor or column asking; handlers get it as Sender.
    QList<bool> statesFor(const QVariant& value, QObject* sender);
    // The value the states give (OnStatesToEditValue when connected).
    QVariant valueFor(const QList<bool>& states, QObject* sender);
    // The text the box shows for the states.
    QString displayText(const QList<bool>& states) const;

    // The conversions without the events.
    QList<bool> defaultStatesFor(const QVariant& value) const;
    QString defaultValueFor(const QList<bool>& states) const;

Q_SIGNALS:
    void OnEditValueToStates(QObject* Sender, const QVariant& AValue, QList<bool>& ACheckStates);
    void OnStatesToEditValue(QObject* Sender, const QList<bool>& ACheckStates, QVariant& AValue);
    // The items changed: editors rebuild their lists.
    void itemsChanged();
    // How the states show changed: editors show their text again.
    void displayChanged();

private:
    SqlItemSource m_source;
    QString m_delimiter = QStringLiteral(";");
    bool m_showEmptyText = false;
    QString m_emptySelectionText;
    QList<TgwxCheckComboItem> m_items;
};

} // namespace qz::controls
