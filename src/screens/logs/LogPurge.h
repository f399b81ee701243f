#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace qz::db {
class Connection;
}

namespace qz::screens::logs {

// How a purge ended: the rows it removed, and whether it was stopped before the end.
struct PurgeOutcome {
    qint64 deleted = 0;
    bool stopped = false;
};

// Deletes the rows of the log `table` that meet `condition` (its values bound from `params`) in
// chunks of `chunkRows`, each chunk committed on its own: other programs go on writing log rows
// meanwhile, and a stop keeps every row not yet deleted. `progress` hears the rows deleted so
// far after each chunk and returns false to stop.
PurgeOutcome purgeInChunks(db::Connection& connection, const QString& table,
                           const QString& condition, const QVariantMap& params,
                           const std::function<bool(qint64 deleted)>& progress,
                           int chunkRows = 20000);

// Runs a purge with a progress dialog over `parent` that can stop it; a stopped purge tells how
// many rows went.
PurgeOutcome purgeWithProgress(QWidget* parent, db::Connection& connection, const QString& table,
                               const QString& condition, const QVariantMap& params);

} // namespace qz::screens::logs
