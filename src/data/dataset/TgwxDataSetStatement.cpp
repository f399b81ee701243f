// What the dataset's recordset properties mean over the row cache: the statement Open runs, its
// parameter values, opening through Active, and the lock types.

#include "data/dataset/TgwxDataSet.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace qz::data {

namespace {

// A table, view or procedure name, possibly qualified and bracketed: nothing else may follow
// FROM or EXEC.
QString checkedObjectName(const QString& text, const char* commandType) {
    // Accepts one or more dot-separated parts, each either a bracketed name or an identifier
    // starting with a letter, underscore or #: "dbo.[Order Lines]" matches, "Orders WHERE 1=1"
    // does not, so no further SQL can follow FROM or EXEC.
    static const QRegularExpression name(QStringLiteral(
        R"(^(\[[^\]]+\]|[A-Za-z_#][A-Za-z0-9_$#]*)(\.(\[[^\]]+\]|[A-Za-z_#][A-Za-z0-9_$#]*))*$)"));
    const QString trimmed = text.trimmed();
    if (!name.match(trimmed).hasMatch())
        throw db::DbError(QStringLiteral("CommandType %1 needs the name of a table, view or "
                                         "procedure, not \"%2\"")
                              .arg(QLatin1String(commandType), trimmed));
    return trimmed;
}

} // namespace

// Whatever extended type is given, the plain LockType is always set to batch optimistic.
void TgwxDataSet::setLockTypeEx(TgwxLockType lockType) {
    LockTypeEx = lockType;
    LockType = ltBatchOptimistic;
}

void TgwxDataSet::setActive(bool active) {
    // While loading, the requested state is only remembered in m_activeWhenLoaded, so nothing
    // opens or closes before loading ends.
    if (isLoading()) {
        m_activeWhenLoaded = active;
        return;
    }
    if (active)
        Open();
    else
        Close();
}

QString TgwxDataSet::openStatement() const {
    switch (CommandType) {
    case cmdTable:
    case cmdTableDirect:
        return QStringLiteral("SELECT * FROM ") + checkedObjectName(m_commandText, "cmdTable");
    case cmdStoredProc: {
        QStringList arguments;
        // Each "name=value" line gives ":name": lines "Id=5" and "Kind=" make "EXEC proc :Id,
        // :Kind", and with no lines only the name follows EXEC.
        for (const QString& line : Parameters)
            arguments << u':' + line.section(u'=', 0, 0).trimmed();
        return QStringLiteral("EXEC ") + checkedObjectName(m_commandText, "cmdStoredProc") +
               (arguments.isEmpty() ? QString() : u' ' + arguments.join(QStringLiteral(", ")));
    }
    case cmdFile:
        throw db::DbError(QStringLiteral("CommandType cmdFile: a saved recordset file cannot be "
                                         "opened; give a SELECT statement"));
    // For these two types the command text runs unchanged.
    case cmdUnknown:
    case cmdText:
        break;
    }
    return m_commandText;
}

QVariantMap TgwxDataSet::openParameters() const {
    QVariantMap values;
    for (const QString& line : Parameters) {
        // A line without "=" gives its trimmed name a null value, and a blank name is skipped. The
        // value is the untrimmed rest, so "Id = 5" maps Id to " 5", and a repeated name keeps its
        // last value.
        const qsizetype equals = line.indexOf(u'=');
        const QString name = line.left(equals < 0 ? line.size() : equals).trimmed();
        if (!name.isEmpty())
            values.insert(name, equals < 0 ? QVariant() : QVariant(line.mid(equals + 1)));
    }
    return values;
}

} // namespace qz::data
