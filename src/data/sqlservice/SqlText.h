#pragma once

#include <QStringList>
#include <functional>

// The text operations of a dataset's SQL service: deriving the table and its alias from the
// SELECT, generating the INSERT and UPDATE with parameters, trimming them to a row, and the
// statements that delete a row by its key. Texts stay in the dialect the program writes (T-SQL);
// the connection rewrites them for the backend.
namespace qz::data::sqltext {

// The table a SELECT reads: the word after the first FROM, without a leading "dbo.".
// "SELECT * FROM dbo.smLocalCompany WITH(NOLOCK)" gives smLocalCompany. Empty without FROM.
QString deriveTableName(const QString& select);

// The alias of that table: the first character of the word after it ("FROM smUser a" gives
// "a"), or the table name itself when nothing follows it. Empty without FROM.
QString deriveAlias(const QString& select);

// "INSERT INTO t (a,b) VALUES (:a,:b)"; empty for no table or no columns.
QString generateInsert(const QString& table, const QStringList& columns);

// "UPDATE t SET a=:a,b=:b WHERE key = :OLD_key"; empty for no table or no columns.
QString generateUpdate(const QString& table, const QStringList& columns, const QString& keyField);

// Removes from an INSERT every column whose value is a parameter for which `keep` says no (a
// field the row lacks or that is null), so that the server's defaults apply. Empty when no
// column is left or the text has no column and value lists; lists of different lengths throw
// DbError "字段和值个数不匹配！". The lists split at their top-level commas, so a value such as
// CONVERT(varchar, x) or 'a b' stays one value.
QString trimInsert(const QString& insert,
                   const std::function<bool(const QString& parameter)>& keep);

// Removes "name=:name" from the SET list of an UPDATE for every unchanged field (names compare
// without case), leaving the changed columns. Other spellings (blanks around "=") stay.
QString trimUpdate(const QString& update, const QStringList& unchangedFields);

// The text as a SQL string literal: in apostrophes, with its own apostrophes doubled.
QString quotedLiteral(QString value);

// "DELETE t WHERE key='value'" with apostrophes in the value doubled.
QString deleteByKey(const QString& table, const QString& keyField, const QString& keyValue);

// "UPDATE t SET usable = 0  WHERE key='value'": deleting by marking the row unusable.
QString markDeletedByKey(const QString& table, const QString& usableField, const QString& keyField,
                         const QString& keyValue);

// The two statements above with the key as the parameter :KeyValue instead of a literal: the
// form in which they run, prepared once for all keys.
inline const QString KeyValueParameter = QStringLiteral("KeyValue");
QString deleteByKeyParameter(const QString& table, const QString& keyField);
QString markDeletedByKeyParameter(const QString& table, const QString& usableField,
                                  const QString& keyField);

} // namespace qz::data::sqltext
