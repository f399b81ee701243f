#pragma once

#include "platform/vcl/TComponent.h"
#include "runtime/search/SearchItemList.h"

#include <QList>
#include <QStringList>

namespace qz::runtime {

// One searchable field of a search panel: the column expression written into the condition
// (FieldName, which may carry a table alias), the text shown for it and the kind of value it
// takes, which decides the value editor, the checks and the SQL form of a condition row.
class TgwxSearchFieldItem : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE setDescription)
    Q_PROPERTY(TSearchPanelEditType EditType MEMBER EditType)
    Q_PROPERTY(QStringList ListItems MEMBER ListItems)
    Q_PROPERTY(QStringList ListKeyValues MEMBER ListKeyValues)
    Q_PROPERTY(QStringList ListSQL MEMBER ListSQL)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(QStringList DefaultValueSQL MEMBER DefaultValueSQL)
    Q_PROPERTY(bool Visible MEMBER Visible)

public:
    enum TSearchPanelEditType {
        seString,
        seNumeric,
        seDate,
        seDateTime,
        seStringList,
        seNumericList
    };
    Q_ENUM(TSearchPanelEditType)

    Q_INVOKABLE explicit TgwxSearchFieldItem(QObject* owner = nullptr);

    TSearchPanelEditType EditType = seString;
    QStringList ListItems;
    QStringList ListKeyValues;
    QStringList ListSQL;
    QString FieldName;
    QStringList DefaultValueSQL;
    bool Visible = true;

    // The stored description, FieldName while it is empty.
    QString Description() const;
    void setDescription(const QString& description) { m_description = description; }
    // Copies everything but DefaultValueSQL.
    void assign(const TgwxSearchFieldItem& source);

    // Kinds whose empty value means "no value" (NULL) rather than an empty text.
    bool takesEmptyAsNull() const;
    bool isNumeric() const { return EditType == seNumeric || EditType == seNumericList; }
    bool isDate() const { return EditType == seDate || EditType == seDateTime; }
    bool isList() const { return EditType == seStringList || EditType == seNumericList; }

private:
    QString m_description;
};

// The fields of a search panel in their order; the panel owns them.
class TgwxSearchFieldItems : public SearchItemList<TgwxSearchFieldItem> {
public:
    using SearchItemList::SearchItemList;

    // The first field whose FieldName equals `fieldName` without regard to case.
    TgwxSearchFieldItem* FindItem(const QString& fieldName) const;
    // Replaces the fields by copies of `source`'s.
    void assign(const TgwxSearchFieldItems& source);
};

} // namespace qz::runtime
