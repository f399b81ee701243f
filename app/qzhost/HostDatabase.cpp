#include "HostDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/DemoData.h"
#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QStandardPaths>

namespace qz::qzhost {

QString embeddedConnectionText() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QStringLiteral("sqlite:") + QDir(folder).filePath(QStringLiteral("qzsm.db"));
}

std::unique_ptr<db::Connection> openHostDatabase(const QString& connectionText) {
    if (!connectionText.isEmpty())
        return db::Connection::open(connectionText);
    auto connection = db::Connection::open(embeddedConnectionText());
    // Both steps leave an existing database as it is.
    db::installSchema(*connection);
    demo::loadDemoData(*connection);
    return connection;
}

} // namespace qz::qzhost
