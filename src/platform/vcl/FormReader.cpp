/*
 * Reads a form file in two stages: FormElement::parse turns the bytes into a tree, and a
 * FormReading applies that tree to the root. A scope guard rolls the reading back if apply()
 * throws, and it is dismissed only after apply() returns.
 */
#include "platform/vcl/FormReader.h"

#include "platform/vcl/FormElement.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/FormReading.h"

#include <QFile>
#include <QScopeGuard>

namespace qz::vcl {

FormReader::FormReader(QObject* root)
    : m_root(root) {}

void FormReader::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FormFileError(path, 0, 0,
                            QStringLiteral("the file cannot be read: ") + file.errorString());
    read(file.readAll(), path);
}

void FormReader::read(const QByteArray& contents, const QString& fileName) {
    // Cleared first, so that a failed read reports no components from an earlier one.
    m_created.clear();
    if (!m_root)
        throw FormFileError(fileName, 0, 0, QStringLiteral("there is no root object to read into"));
    const FormElement form = FormElement::parse(contents, fileName);
    FormReading reading(m_root, fileName);
    auto rollBack = qScopeGuard([&reading] { reading.rollBack(); });
    reading.apply(form);
    rollBack.dismiss();
    // The components are recorded before finishLoading(), so they are still reported when Loaded()
    // throws.
    m_created = reading.created();
    reading.finishLoading();
}

QList<QObject*> FormReader::createdComponents() const {
    QList<QObject*> components;
    // Components deleted since the read have null QPointers and are left out.
    for (const QPointer<QObject>& component : m_created) {
        if (component)
            components << component.data();
    }
    return components;
}

} // namespace qz::vcl
