#include "platform/db/SchemaInstaller.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QFile>

namespace qz::db {

void installSchema(Connection& connection) {
    const QString path =
        QStringLiteral(":/schema/%1/schema.sql").arg(backendName(connection.backend()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("No schema script for %1").arg(backendName(connection.backend())));
    Transaction transaction(connection);
    connection.executeScript(QString::fromUtf8(file.readAll()));
    transaction.commit();
    connection.schema().clear();
}

} // namespace qz::db
