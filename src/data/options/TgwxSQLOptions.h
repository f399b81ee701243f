#pragma once

#include "data/options/TgwxOptions.h"

#include <QStringList>

namespace qz::data {

// The SQL configuration of a dataset: its SELECT, the search template, the table written to and
// its alias, and statements that replace the generated INSERT and UPDATE. String-list values
// are lines; their text form ends every line with CR LF.
//
// Assigning SQL, SearchSQL, TableName, InsertSQL, ModifySQL, the search condition or the delete
// text (every assignment, equal or not) tells the owner that its generated statements are
// stale. Assigning SQL also closes the owner (unless it is loading), makes the text its command
// text and clears the pending search statement.
class TgwxSQLOptions : public TgwxOptions {
    Q_OBJECT
    Q_PROPERTY(QStringList SQL READ sql WRITE setSql)
    Q_PROPERTY(QStringList SearchSQL READ searchSql WRITE setSearchSql)
    Q_PROPERTY(QString TableName READ tableName WRITE setTableName)
    Q_PROPERTY(QString Fix READ fix WRITE setFix)
    Q_PROPERTY(QStringList InsertSQL READ insertSql WRITE setInsertSql)
    Q_PROPERTY(QStringList ModifySQL READ modifySql WRITE setModifySql)

public:
    TgwxSQLOptions(IOptionsOwner& owner, QObject* parent);

    QStringList sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    QString sqlText() const;

    // A format whose one "%s" receives a search condition.
    QStringList searchSql() const { return m_searchSql; }
    void setSearchSql(const QStringList& lines);
    QString searchSqlText() const;

    // When blank and not designing, derived from the SQL text and kept from then on.
    QString tableName();
    void setTableName(const QString& name);
    // The table's alias; derived and kept like the table name.
    QString fix();
    void setFix(const QString& alias);

    QStringList insertSql() const { return m_insertSql; }
    void setInsertSql(const QStringList& lines);
    QString insertSqlText() const;
    QStringList modifySql() const { return m_modifySql; }
    void setModifySql(const QStringList& lines);
    QString modifySqlText() const;

    QString searchCondition() const { return m_searchCondition; }
    void setSearchCondition(const QString& condition);
    // Kept with the options, never executed.
    QStringList deleteSql() const { return m_deleteSql; }
    void setDeleteSql(const QStringList& lines);
    // The statement a search opens with next; empty when none is waiting.
    QString pendingSearch() const { return m_pendingSearch; }
    void setPendingSearch(const QString& statement) { m_pendingSearch = statement; }

    // Called by the owner once its form file was read: outside a designer a blank SearchSQL
    // becomes the SQL text followed by " WHERE %s".
    void applyLoadedDefaults();

private:
    QStringList m_sql;
    QStringList m_searchSql;
    QString m_tableName;
    QString m_fix;
    QStringList m_insertSql;
    QStringList m_modifySql;
    QString m_searchCondition;
    QStringList m_deleteSql;
    QString m_pendingSearch;
};

} // namespace qz::data
