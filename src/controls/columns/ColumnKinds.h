#pragma once

#include <QList>
#include <QString>

namespace qz::controls {

// A column editor properties class as the designer offers it: its class name and its
// description ("kind|what it is"; the framework's kinds start with "A" so that they sort first).
struct ColumnKindEntry {
    QString className;
    QString description;
};

// Registers every column editor properties class and in-place editor for form files.
void registerColumnKinds();
// The properties classes by description.
const QList<ColumnKindEntry>& columnKindRepository();
// The description of a properties class; empty for one that is not in the repository.
QString columnKindDescription(const QString& className);

} // namespace qz::controls
