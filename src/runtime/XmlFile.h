#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

namespace qz::runtime {

// The one way configuration XML files are read and written. Files declare GB2312 and are read
// as GBK, its superset; files declaring another encoding (or none) are read as they declare.
namespace XmlFile {

// The declaration that every file written here starts with.
inline constexpr const char* declaration = R"(<?xml version="1.0" encoding="GB2312"?>)";

// The document held by `contents`. Throws vcl::FormFileError naming `fileName` with the line
// and column for a text that is not well-formed, or for GB2312 text that is not GBK.
QDomDocument parse(const QByteArray& contents, const QString& fileName);
// The document in the file. Throws vcl::FormFileError as parse() does, and for a file that
// cannot be read.
QDomDocument load(const QString& path);
// Writes the document in GBK under the GB2312 declaration, replacing any declaration it had.
// Throws std::runtime_error for a character GBK cannot hold or a file that cannot be written;
// the file is then left as it was.
void save(const QDomDocument& document, const QString& path);
// Writes `lines` as they are, each ended by CR LF, in GBK. Throws as save() does.
void writeLines(const QStringList& lines, const QString& path);

} // namespace XmlFile

} // namespace qz::runtime
