#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qz::db {

class Connection;

// T-SQL scripts as update packages and exported menu entries write them: batches ended by a line
// "GO" (any case, blanks around it). A batch is one or more statements, or a guarded block
// "IF [NOT] EXISTS (query) BEGIN statements END".

// The batches of `script`, without their "GO" lines; blank batches are left out.
QStringList splitScriptBatches(const QString& script);

struct ScriptRun {
    int batches = 0;
    // The failed batches: their number (from 1) and the backend's message.
    QList<QPair<int, QString>> failures;
    bool ok() const { return failures.isEmpty(); }
};

// Runs every batch on `connection` through its dialect rewriting, so that one script serves every
// backend. A failing batch is recorded and the next one runs, as a batch tool would; `progress`
// hears (batches done, batches in all) after each.
ScriptRun runScript(Connection& connection, const QString& script,
                    const std::function<void(int, int)>& progress = {});

} // namespace qz::db
