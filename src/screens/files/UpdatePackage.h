#pragma once

#include "platform/db/Backend.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QByteArray;

namespace qz::screens::files {

// What "ReadMe.txt" of an update package says.
struct PackageInfo {
    int number = 0;      // 包信息/包号; a package without a number above 0 is not one
    QString timeText;    // 包信息/更新时间, as written
    QDateTime time;      // the same read as a date-time; invalid when it is none
    QString description; // 包信息/说明
    QStringList scripts; // 脚本文件: the file each line with "=" names, in the order of the lines
};

// Reads "ReadMe.txt" (an INI file in the system's ANSI code page).
PackageInfo readPackageInfo(const QByteArray& readMeBytes);

// A date-time as packages write it: "2024-03-05 10:20:30", the seconds, the minutes or the whole
// time may be left out, "/" or "." may part the date, a "T" may part date and time. Invalid
// otherwise.
QDateTime packageTime(const QString& text);

// The file of `files` (names without folders) to run for the script a package lists: its variant
// for the backend ("x.sqlite.sql", "x.pg.sql") when the package has one, else the script itself;
// names match case aside. Empty when the package has neither.
QString scriptFileFor(const QString& listed, db::Backend backend, const QStringList& files);

// The name in `files` equal to `name` case aside; empty when there is none.
QString fileNamed(const QString& name, const QStringList& files);

// The program files of a package, by extension in the order they are stored: libraries ("dll",
// and "so" for this platform's modules), configuration ("xml"), programs ("exe").
QStringList programFilesOf(const QStringList& files);

} // namespace qz::screens::files
