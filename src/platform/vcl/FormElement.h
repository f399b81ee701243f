#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace qz::vcl {

// One element of a form file, read completely before anything is created: its name, its
// attributes, the character data directly inside it, its child elements and the line of its
// start tag (where the tag ends).
struct FormElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    bool hasText = false; // some of the character data is not blank
    std::vector<FormElement> children;
    qint64 line = 0;

    std::optional<QString> attribute(const QString& attributeName) const;

    // The document element of `contents`. Throws FormFileError, naming `fileName`, line and
    // column, for a text that is not well-formed XML, that declares a document type, or that
    // nests elements deeper than a form file ever does.
    static FormElement parse(const QByteArray& contents, const QString& fileName);
};

} // namespace qz::vcl
