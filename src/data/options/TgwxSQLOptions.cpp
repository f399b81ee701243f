/*
 * Keeps a dataset's SQL statements as line lists and tells the owner after each change. Assigning
 * the SELECT is the only setter that closes the owner, resets its command text and drops the
 * waiting search. The table name and alias are derived from the SELECT text on demand and cached.
 * Once loading ends, applyLoadedDefaults builds the search template from the SELECT.
 */
#include "data/options/TgwxSQLOptions.h"

#include "data/sqlservice/SqlText.h"
#include "platform/common/TextLines.h"

#include <QRegularExpression>

namespace qz::data {

namespace {

using common::isBlank;
using common::linesOf;
using common::textOf;

} // namespace

TgwxSQLOptions::TgwxSQLOptions(IOptionsOwner& owner, QObject* parent)
    : TgwxOptions(owner, parent) {}

void TgwxSQLOptions::setSql(const QStringList& lines) {
    m_sql = lines;
    // While the form file loads the owner is not closed, but the command text is still set.
    if (!owner().isLoading())
        owner().closeForNewSql();
    owner().setCommandText(sqlText());
    m_pendingSearch.clear();
    owner().optionsChanged();
}

QString TgwxSQLOptions::sqlText() const {
    return textOf(m_sql);
}

void TgwxSQLOptions::setSearchSql(const QStringList& lines) {
    m_searchSql = lines;
    owner().optionsChanged();
}

QString TgwxSQLOptions::searchSqlText() const {
    return textOf(m_searchSql);
}

QString TgwxSQLOptions::tableName() {
    if (isBlank(m_tableName) && !owner().isDesigning())
        m_tableName = sqltext::deriveTableName(sqlText());
    return m_tableName;
}

void TgwxSQLOptions::setTableName(const QString& name) {
    m_tableName = name;
    owner().optionsChanged();
}

QString TgwxSQLOptions::fix() {
    // Derived and cached like the table name, and likewise not derived again when the SQL changes.
    if (isBlank(m_fix) && !owner().isDesigning())
        m_fix = sqltext::deriveAlias(sqlText());
    return m_fix;
}

void TgwxSQLOptions::setFix(const QString& alias) {
    // Unlike the other setters, assigning the alias does not tell the owner its statements are
    // stale.
    m_fix = alias;
}

void TgwxSQLOptions::setInsertSql(const QStringList& lines) {
    m_insertSql = lines;
    owner().optionsChanged();
}

QString TgwxSQLOptions::insertSqlText() const {
    return textOf(m_insertSql);
}

void TgwxSQLOptions::setModifySql(const QStringList& lines) {
    m_modifySql = lines;
    owner().optionsChanged();
}

QString TgwxSQLOptions::modifySqlText() const {
    return textOf(m_modifySql);
}

void TgwxSQLOptions::setSearchCondition(const QString& condition) {
    m_searchCondition = condition;
    owner().optionsChanged();
}

void TgwxSQLOptions::setDeleteSql(const QStringList& lines) {
    m_deleteSql = lines;
    owner().optionsChanged();
}

void TgwxSQLOptions::applyLoadedDefaults() {
    // Skipped when designing, or when SearchSQL already holds non-blank text.
    if (owner().isDesigning() || !isBlank(searchSqlText()))
        return;
    // The text form ends the last SQL line with CR LF, so " WHERE %s" follows it; going through
    // setSearchSql also tells the owner.
    setSearchSql(linesOf(sqlText() + QLatin1String(" WHERE %s")));
}

} // namespace qz::data
