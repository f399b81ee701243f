/*
 * Builds the texts the factor menu inserts and tests: factor tokens, captions, the operator list
 * and a runnable test statement. factorTestStatement swaps each factor token for the
 * factorTestValue of its data type, then wraps the result by mode. hasDestructiveWord screens that
 * final statement before anything runs it.
 */
#include "screens/messages/FactorText.h"

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

QString factorToken(const QString& factorId) {
    return u'[' + factorId + u']';
}

QString factorCaption(const TMsgFactorRec& factor, const QString& name) {
    return factorToken(factor.factorId) + u" - "_s + name + u" - "_s + factor.dataType;
}

// A function-local static, built on the first call and returned by reference after that; the
// spaced operators are inserted with their spaces.
const QStringList& factorOperators() {
    static const QStringList operators{u" + "_s, u" - "_s, u" * "_s, u" / "_s,   u" > "_s, u">="_s,
                                       u" < "_s, u"<="_s,  u"<>"_s,  u" AND "_s, u" OR "_s};
    return operators;
}

QString factorTestValue(const QString& dataType) {
    const QString type = dataType.trimmed().toUpper();
    if (type == u"INT" || type == u"FLOAT")
        return u"0"_s;
    if (type == u"DATE")
        return u"'2060-01-01 00:00:00'"_s;
    if (type == u"GUID")
        return u"'{00000000-0000-0000-0000-000000000000}'"_s;
    return u"'None'"_s;
}

QString factorTestStatement(const QString& text, const QList<TMsgFactorRec>& factors,
                            FactorMenuMode mode, const QString& valueType) {
    // Example: text '[A] > 1' with factor A of type INT becomes '0 > 1'. In Condition mode it
    // returns 'select 1 where 0 > 1'.
    QString statement = text.trimmed();
    for (const TMsgFactorRec& factor : factors)
        statement.replace(factorToken(factor.factorId), factorTestValue(factor.dataType),
                          Qt::CaseInsensitive);
    statement = statement.trimmed();
    if (mode == FactorMenuMode::Condition)
        return u"select 1 where "_s + (statement.isEmpty() ? u"1=1"_s : statement);
    if (statement.isEmpty())
        statement = u"''"_s;
    // A text runs as written only when the value type is SQL (trimmed, any case). Otherwise 'abc'
    // becomes 'select abc', and an empty text becomes select ''.
    if (valueType.trimmed().compare(u"SQL"_s, Qt::CaseInsensitive) != 0)
        statement.prepend(u"select "_s);
    return statement;
}

bool hasDestructiveWord(const QString& statement) {
    const QString upper = statement.toUpper();
    return upper.contains(u"DROP"_s) || upper.contains(u"DELETE"_s) ||
           upper.contains(u"TRUNCATE"_s);
}

} // namespace qz::screens::messages
