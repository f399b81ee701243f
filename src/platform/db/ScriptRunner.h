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

// How one batch went: its number (from 1) of how many, the rows its last statement changed (-1
// when a guard let its body be skipped), or the backend's message when it failed.
struct BatchResult {
    int number = 0;
    int count = 0;
    int rows = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct ScriptRun {
    int batches = 0;
    // The failed batches: their number (from 1) and the backend's message.
    QList<QPair<int, QString>> failures;
    // The batch observer asked to stop; the batches after the last one heard did not run.
    bool stopped = false;
    bool ok() const { return failures.isEmpty() && !stopped; }
};

// Hears every batch once it ran; returning false stops the script there.
using BatchObserver = std::function<bool(const BatchResult&)>;

// Runs every batch on `connection` through its dialect rewriting, so that one script serves every
// backend. A failing batch is recorded and the next one runs, as a batch tool would; each batch
// commits on its own.
ScriptRun runScript(Connection& connection, const QString& script,
                    const BatchObserver& observer = {});

} // namespace qz::db
