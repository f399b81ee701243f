#pragma once

#include <QStringList>
#include <QTextStream>

namespace qz::tool {

// The commands of qzdb; returns the process exit code. Output goes to `out`, errors to `err`.
int runDatabaseTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The embedded database that the program uses when it is given none.
QString defaultConnectionText();

} // namespace qz::tool
