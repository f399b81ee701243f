#pragma once

#include "controls/editors/TgwxDBEditor.h"
#include "controls/multivalue/SqlItemSource.h"

class QListWidget;

namespace qz::controls {

// One item of a check list box: the text shown, whether it is checked, and the code that the
// value holds for it.
class TgwxCheckListBoxExItem {
    Q_GADGET
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(bool Checked MEMBER checked)
    Q_PROPERTY(QString Code MEMBER code)

public:
    QString text;
    bool checked = false;
    QString code;
};

// The data-aware check list box: its text field holds the codes of the checked items separated
// by Delimiter. Its items come from the designer or, when it binds at load without items, from
// the query SQL (EditReturnField gives the code, DisplayReturnField or DisplayFormat the text).
// It fills in no default value, takes no part in Enter navigation, shows no look of the style
// set (it only drops its local colours while the style set is in force), carries no required mark
// and applies no saved settings.
//
// Form files write the item texts as Items and their codes as the parallel list Codes:
//   <property name="Items"><item>北京</item><item>上海</item></property>
//   <property name="Codes"><item>01</item><item>02</item></property>
//
// OnEditValueToCheckStates and OnCheckStatesToEditValue replace the two value conversions while a
// handler is connected: the first gets the states all unchecked and sets them, the second gets an
// empty text as the value and sets it.
class TgwxDBCheckListBoxEx : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QStringList SQL READ sql WRITE setSql)
    Q_PROPERTY(QString EditReturnField READ editReturnField WRITE setEditReturnField)
    Q_PROPERTY(QString DisplayReturnField READ displayReturnField WRITE setDisplayReturnField)
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(QString Delimiter READ delimiter WRITE setDelimiter)
    Q_PROPERTY(QStringList Items READ itemTexts WRITE setItemTexts)
    Q_PROPERTY(QStringList Codes READ codes WRITE setCodes)

public:
    Q_INVOKABLE explicit TgwxDBCheckListBoxEx(QObject* owner = nullptr);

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

    QList<TgwxCheckListBoxExItem> items() const;
    void setItems(const QList<TgwxCheckListBoxExItem>& items);
    void addItem(const QString& text, const QString& code, bool checked = false);
    QStringList itemTexts() const;
    void setItemTexts(const QStringList& texts);
    QStringList codes() const;
    void setCodes(const QStringList& codes);
    QListWidget* listWidget() const { return m_list; }

    // The conversions without the events: an item is checked when its code is one of the
    // value's pieces between delimiters (ignoring case); the value of the states is the codes of
    // the checked items, each after a delimiter unless the value so far is blank.
    static QList<bool> statesOfValue(const QStringList& codes, const QVariant& value,
                                     const QString& delimiter);
    static QString valueOfStates(const QStringList& codes, const QList<bool>& states,
                                 const QString& delimiter);

    QString displayText() const override;
    void windowProc(messages::TgwxMessage& message) override;

Q_SIGNALS:
    void OnEditValueToCheckStates(QObject* Sender, const QVariant& AValue,
                                  QList<bool>& ACheckStates);
    void OnCheckStatesToEditValue(QObject* Sender, const QList<bool>& ACheckStates,
                                  QVariant& AEditValue);

protected:
    bool appliesStyles() const override { return false; }
    bool switchesLookOnFocus() const override { return false; }
    bool blocksInputWhenLocked() const override { return true; }
    bool isEnterKey(const QKeyEvent& event) const override;
    bool fillsDefault() const override { return false; }
    bool takesDefaultShortcut() const override { return false; }
    void bindLoaded() override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QList<bool> states() const;
    void setStates(const QList<bool>& states);
    void itemChanged();
    void showFieldStates();

    QListWidget* m_list;
    SqlItemSource m_source;
    QString m_delimiter = QStringLiteral(";");
    bool m_filling = false; // the list is being built or shows a value: no user's change
};

} // namespace qz::controls
