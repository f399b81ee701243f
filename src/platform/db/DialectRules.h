#pragma once

#include "platform/db/Backend.h"
#include "platform/db/SqlTokenizer.h"

// The individual rewrites from T-SQL to SQLite and PostgreSQL. Each works on the tokens of one
// statement in place and leaves statements it does not recognise untouched.
namespace qz::db::rules {

// Table hints: "t WITH(NOLOCK)", "t (NOLOCK)".
void dropTableHints(SqlTokens& tokens);
// The COMB GUID expression CAST(CAST(NEWID() AS BINARY(10))+CAST(GETDATE() AS BINARY(6)) AS
// UNIQUEIDENTIFIER) becomes newcombguid().
void replaceCombGuid(SqlTokens& tokens);
// "DELETE t WHERE" -> "DELETE FROM t WHERE".
void addFromToDelete(SqlTokens& tokens);
// "TRUNCATE TABLE t" -> "DELETE FROM t" (SQLite has no TRUNCATE).
void truncateToDelete(SqlTokens& tokens);
// "IF NOT EXISTS (q) INSERT INTO t (c) VALUES (v)" -> "INSERT INTO t (c) SELECT v WHERE NOT EXISTS
// (q)".
void ifNotExistsToInsertSelect(SqlTokens& tokens);
// "INSERT INTO t (bUsable, ...) VALUES (-1, ...)": SQL Server's bit takes -1 as true, which the
// flag columns ("b") of the other backends refuse; the value becomes 1.
void flagTruthToOne(SqlTokens& tokens);
// "UPDATE t SET ... FROM t WHERE" -> "UPDATE t SET ... WHERE".
void dropSameTableFrom(SqlTokens& tokens);
// "tFileTime-1", "GETDATE()-30": whole days added to or taken from a date-time.
void rewriteDayArithmetic(SqlTokens& tokens, Backend backend);
// "SELECT TOP n ..." -> "SELECT ... LIMIT n" at the end of the query it belongs to.
void topToLimit(SqlTokens& tokens);
// "dbo.t" -> "t" (SQLite has no schemas).
void stripDboSchema(SqlTokens& tokens);
// "SELECT x 'name'" and "x AS 'name'" -> x AS "name" (PostgreSQL reads 'name' as a value).
void quoteLiteralAliases(SqlTokens& tokens);

// Helpers shared by the rules and the dialect.
qsizetype nextSignificant(const SqlTokens& tokens, qsizetype after);
qsizetype previousSignificant(const SqlTokens& tokens, qsizetype before);
qsizetype matchingClose(const SqlTokens& tokens, qsizetype open);
void renumberDepth(SqlTokens& tokens);
SqlTokens tokensOf(const QString& text);

} // namespace qz::db::rules
