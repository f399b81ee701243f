#include "hostapi/IMainFormControl.h"

#include <QVariant>

namespace qz::host {

IMainFormControl* mainFormControlOf(const QObject* mainForm) {
    if (!mainForm)
        return nullptr;
    // Looked up by interface name, so that an object of the host's own class is found although
    // host and module each carry their own copy of the interface.
    QObject* object = mainForm->property("MainFormControl").value<QObject*>();
    return qobject_cast<IMainFormControl*>(object);
}

QDomElement lookupDefinition(const QDomElement& definitions, const QString& name) {
    for (QDomElement definition = definitions.firstChildElement(); !definition.isNull();
         definition = definition.nextSiblingElement()) {
        if (definition.attribute(QStringLiteral("Value")).compare(name, Qt::CaseInsensitive) == 0)
            return definition;
    }
    return {};
}

} // namespace qz::host
