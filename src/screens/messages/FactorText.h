#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qz::screens::messages {

// The three texts the factor menu serves: a message item's content, a factor's value and a
// recipient's send condition.
enum class FactorMenuMode { Content = 1, FactorValue = 2, Condition = 3 };

// A factor as the menu offers it (each text trimmed).
struct TMsgFactorRec {
    QString factorId;
    QString factorType;
    QString dataType;
    QString value;
    int order = 0;
};

// The token that names a factor in a text: "[" + code + "]".
QString factorToken(const QString& factorId);

// The menu caption of a factor: "[code] - name - data type".
QString factorCaption(const TMsgFactorRec& factor, const QString& name);

// The operators the menu inserts, as they are inserted.
const QStringList& factorOperators();

// What a factor of `dataType` stands for when a text is tested (case aside): 0 for INT and
// FLOAT, a fixed date for DATE, the empty key for GUID, 'None' otherwise.
QString factorTestValue(const QString& dataType);

// The statement "测试语句" runs for `text`: every factor token replaced by its test value (case
// aside, factors in menu order); then, for a content or a factor value, an empty text becomes
// '' and one that is not of the type SQL (`valueType`, the item's content type or the factor's
// value type) is selected; a condition becomes "select 1 where ..." (1=1 when empty).
QString factorTestStatement(const QString& text, const QList<TMsgFactorRec>& factors,
                            FactorMenuMode mode, const QString& valueType);

// Whether the statement holds DROP, DELETE or TRUNCATE anywhere, inside longer words too: such a
// statement is not even tried.
bool hasDestructiveWord(const QString& statement);

} // namespace qz::screens::messages
