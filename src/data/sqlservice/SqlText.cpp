/*
 * Works on SQL as plain text: the table and alias come from the word after the first FROM, INSERT
 * and UPDATE texts are generated from column names with same-named parameters, and the delete
 * statements are built by joining pieces. An INSERT is trimmed by cutting out its column and value
 * lists, splitting them at top-level commas with the SQL tokenizer and dropping column-value pairs
 * together. An UPDATE is trimmed by plain text replacement of its "name=:name" pairs.
 */
#include "data/sqlservice/SqlText.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlTokenizer.h"

#include <QRegularExpression>
#include <optional>

namespace qz::data::sqltext {

namespace {

// The text after the first FROM (found without regard to case), or none.
std::optional<QString> textAfterFrom(const QString& select) {
    const qsizetype from = select.indexOf(QStringLiteral("FROM"), 0, Qt::CaseInsensitive);
    if (from < 0)
        return std::nullopt;
    // Skips the four letters of FROM; the rest is returned untrimmed.
    return select.mid(from + 4);
}

// The first blank of `text`. Line breaks count as blanks: SELECTs are kept as lines, and a table
// name that ran into the next line would name no table at all.
qsizetype firstBlank(const QString& text) {
    // isSpace also matches tabs, CR and LF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace())
            return i;
    }
    return -1;
}

QStringList withColons(const QStringList& names) {
    QStringList parameters;
    for (const QString& name : names)
        parameters.append(u':' + name);
    return parameters;
}

// Splits a parenthesised list at its top-level commas.
QStringList splitList(const QString& list) {
    QStringList items;
    QString item;
    int depth = 0;
    for (const db::SqlToken& token : db::tokenizeSql(list)) {
        // Commas inside nested parentheses, such as CONVERT(varchar, x), do not split. "a,(b,c)"
        // gives "a" and "(b,c)".
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        if (token.isSymbol(u",") && depth == 0) {
            items.append(item.trimmed());
            item.clear();
            continue;
        }
        item += token.text;
    }
    // The text after the last comma is always added, so an empty list yields one empty item.
    items.append(item.trimmed());
    return items;
}

struct InsertParts {
    QString head; // through the "(" of the column list
    QStringList columns;
    QString between; // from the column list's ")" through the value list's "("
    QStringList values;
    QString tail; // from the last ")" on
};

// The first whole word VALUES, without regard to case; -1 without one.
qsizetype valuesWord(const QString& insert) {
    // The checks on each side keep VALUES from matching inside a longer word, such as MYVALUES.
    static const QRegularExpression word(QStringLiteral("(?<![[:alnum:]])VALUES(?![[:alnum:]])"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = word.match(insert);
    return match.hasMatch() ? match.capturedStart() : -1;
}

QStringList splitInsertList(QString list) {
    // Each "#13" and "#10" in the list becomes a blank before splitting.
    list.replace(QStringLiteral("#13"), QStringLiteral(" "));
    list.replace(QStringLiteral("#10"), QStringLiteral(" "));
    return splitList(list);
}

// "INSERT INTO t (c1,c2) VALUES (v1,v2)" taken apart at its two parenthesised lists: the first
// "(" of the text and the last ")" before VALUES hold the columns, the first "(" after VALUES and
// the text's last ")" the values. None when a list is missing or out of order.
std::optional<InsertParts> splitInsert(const QString& insert) {
    const qsizetype values = valuesWord(insert);
    if (values < 0)
        return std::nullopt;
    const qsizetype columnsOpen = insert.indexOf(u'(');
    // The guard keeps lastIndexOf from getting a start of -1, which Qt reads as the text's last
    // character. For "INSERT INTO t (a,b) VALUES (:a,:b)": columnsOpen 14, VALUES at 20,
    // columnsClose 18, valuesOpen 27, valuesClose 33.
    const qsizetype columnsClose = values == 0 ? -1 : insert.lastIndexOf(u')', values - 1);
    const qsizetype valuesOpen = insert.indexOf(u'(', values);
    const qsizetype valuesClose = insert.lastIndexOf(u')');
    if (columnsOpen < 0 || columnsClose <= columnsOpen || valuesOpen < 0 ||
        valuesClose <= valuesOpen)
        return std::nullopt;
    // With those positions, head is "INSERT INTO t (", between is ") VALUES (" and tail is ")".
    InsertParts parts{insert.left(columnsOpen + 1),
                      splitInsertList(insert.mid(columnsOpen + 1, columnsClose - columnsOpen - 1)),
                      insert.mid(columnsClose, valuesOpen - columnsClose + 1),
                      splitInsertList(insert.mid(valuesOpen + 1, valuesClose - valuesOpen - 1)),
                      insert.mid(valuesClose)};
    if (parts.columns.size() != parts.values.size())
        throw db::DbError(QStringLiteral("字段和值个数不匹配！"), insert);
    return parts;
}

} // namespace

QString deriveTableName(const QString& select) {
    const std::optional<QString> rest = textAfterFrom(select);
    if (!rest)
        return {};
    QString name = rest->trimmed();
    const qsizetype blank = firstBlank(name);
    // "FROM smUser\nWHERE x=1" gives smUser, because the line break counts as a blank.
    if (blank >= 0)
        name = name.left(blank).trimmed();
    if (name.startsWith(QStringLiteral("dbo."), Qt::CaseInsensitive))
        name.remove(0, 4);
    return name;
}

QString deriveAlias(const QString& select) {
    const std::optional<QString> rest = textAfterFrom(select);
    if (!rest)
        return {};
    const QString text = rest->trimmed();
    const qsizetype blank = firstBlank(text);
    if (blank < 0)
        return text;
    // The appended blank keeps left(1) from ever acting on an empty string. "FROM smUser ab" gives
    // "a": only the first character is kept.
    const QString afterTable = text.mid(blank).trimmed() + u' ';
    return afterTable.left(1);
}

QString generateInsert(const QString& table, const QStringList& columns) {
    if (table.isEmpty() || columns.isEmpty())
        return {};
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(u','), withColons(columns).join(u','));
}

QString generateUpdate(const QString& table, const QStringList& columns, const QString& keyField) {
    if (table.isEmpty() || columns.isEmpty())
        return {};
    QStringList pairs;
    for (const QString& column : columns)
        pairs.append(column + QStringLiteral("=:") + column);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3")
        .arg(table, pairs.join(u','), keyField);
}

QString trimInsert(const QString& insert, const std::function<bool(const QString&)>& keep) {
    const std::optional<InsertParts> parts = splitInsert(insert);
    if (!parts)
        return {};
    QStringList columns;
    QStringList values;
    for (qsizetype i = 0; i < parts->columns.size(); ++i) {
        const QString& value = parts->values[i];
        // A lone ":" is not taken as a parameter. Values that are not parameters, such as literals
        // or function calls, always keep their column.
        const bool isParameter = value.startsWith(u':') && value.size() > 1;
        if (isParameter && !keep(value.mid(1)))
            continue;
        columns.append(parts->columns[i]);
        values.append(value);
    }
    if (columns.isEmpty())
        return {};
    return parts->head + columns.join(u',') + parts->between + values.join(u',') + parts->tail;
}

QString trimUpdate(const QString& update, const QStringList& unchangedFields) {
    QString text = update;
    for (const QString& field : unchangedFields) {
        // "pair," removes a pair followed by another, ",pair" one that ends the list. With
        // unchanged a, "SET a=:a,b=:b WHERE" becomes "SET b=:b WHERE". A SET with only that pair
        // keeps it.
        const QString pair = field + QStringLiteral("=:") + field;
        text.replace(pair + u',', QString(), Qt::CaseInsensitive);
        text.replace(u',' + pair, QString(), Qt::CaseInsensitive);
    }
    return text;
}

namespace {

QString deleteWhere(const QString& table, const QString& keyField, const QString& valueText) {
    // The statement has no FROM after DELETE, a form T-SQL accepts.
    return QStringLiteral("DELETE ") + table + QStringLiteral(" WHERE ") + keyField + u'=' +
           valueText;
}

QString markWhere(const QString& table, const QString& usableField, const QString& keyField,
                  const QString& valueText) {
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + usableField +
           QStringLiteral(" = 0 ") + QStringLiteral(" WHERE ") + keyField + u'=' + valueText;
}

} // namespace

QString deleteByKey(const QString& table, const QString& keyField, const QString& keyValue) {
    return deleteWhere(table, keyField, quotedLiteral(keyValue));
}

QString markDeletedByKey(const QString& table, const QString& usableField, const QString& keyField,
                         const QString& keyValue) {
    return markWhere(table, usableField, keyField, quotedLiteral(keyValue));
}

QString deleteByKeyParameter(const QString& table, const QString& keyField) {
    // The value becomes the parameter ":KeyValue", bound once for each key.
    return deleteWhere(table, keyField, u':' + KeyValueParameter);
}

QString markDeletedByKeyParameter(const QString& table, const QString& usableField,
                                  const QString& keyField) {
    return markWhere(table, usableField, keyField, u':' + KeyValueParameter);
}

QString quotedLiteral(QString value) {
    // "O'Brien" gives 'O''Brien'.
    value.replace(u'\'', QStringLiteral("''"));
    return u'\'' + value + u'\'';
}

} // namespace qz::data::sqltext
