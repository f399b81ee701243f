#pragma once

#include <QStringList>
#include <QTextStream>

namespace qz::tool {

// The commands of qzdb; returns the process exit code. Output goes to `out`, errors to `err`.
// Without --db it works on the database qzhost uses by default (db::defaultConnectionText).
int runDatabaseTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace qz::tool
