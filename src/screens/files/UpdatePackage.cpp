/*
 * Turns the contents of an update package into what a run needs. readPackageInfo parses ReadMe.txt
 * into a PackageInfo, and packageTime reads its time text. scriptFileFor picks the file to run for
 * each listed script, with fileNamed doing the lookups case aside. programFilesOf picks the files
 * to install, grouped by extension.
 */
#include "screens/files/UpdatePackage.h"

#include "platform/common/IniText.h"

#include <QFileInfo>

namespace qz::screens::files {

using namespace Qt::StringLiterals;

PackageInfo readPackageInfo(const QByteArray& readMeBytes) {
    const common::IniText ini = common::IniText::fromFileBytes(readMeBytes);
    PackageInfo info;
    bool isNumber = false;
    info.number = ini.value(u"包信息"_s, u"包号"_s).toInt(&isNumber);
    // A missing or non-numeric 包号 leaves number at 0.
    if (!isNumber)
        info.number = 0;
    info.timeText = ini.value(u"包信息"_s, u"更新时间"_s);
    info.time = packageTime(info.timeText);
    info.description = ini.value(u"包信息"_s, u"说明"_s);
    for (const common::IniLine& line : ini.lines(u"脚本文件"_s))
        if (line.hasValue)
            info.scripts << line.value;
    return info;
}

QDateTime packageTime(const QString& text) {
    QString normal = text.trimmed();
    // Normalising first lets one set of formats cover every separator: "2024/3/5T10:20" becomes
    // "2024-3-5 10:20" and matches the second format.
    normal.replace(u'T', u' ');
    normal.replace(u'/', u'-');
    normal.replace(u'.', u'-');
    // A time with milliseconds, such as "10:20:30.123", has become "10:20:30-123" after the "."
    // replacement, so only the last format reads it.
    for (const QString& format :
         {u"yyyy-M-d H:m:s"_s, u"yyyy-M-d H:m"_s, u"yyyy-M-d"_s, u"yyyy-M-d H:m:s-zzz"_s}) {
        const QDateTime time = QDateTime::fromString(normal, format);
        if (time.isValid())
            return time;
    }
    return {};
}

QString fileNamed(const QString& name, const QStringList& files) {
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return file;
    return {};
}

QString scriptFileFor(const QString& listed, db::Backend backend, const QStringList& files) {
    QString path = listed.trimmed();
    path.replace(u'\\', u'/');
    const QString name = path.section(u'/', -1);
    // A listed path that ends in a separator names no file.
    if (name.isEmpty())
        return {};
    const QString base = QFileInfo(name).completeBaseName();
    const QString suffix = QFileInfo(name).suffix();
    QStringList variants;
    // For "db\x.sql" on PostgreSQL the candidates are "x.pg.sql", then "x.postgresql.sql", then
    // "x.sql". Any other backend tries only the plain name.
    if (backend == db::Backend::SQLite)
        variants << u"sqlite"_s;
    else if (backend == db::Backend::PostgreSQL)
        variants << u"pg"_s << u"postgresql"_s;
    for (const QString& variant : variants) {
        const QString found = fileNamed(base + u'.' + variant + u'.' + suffix, files);
        if (!found.isEmpty())
            return found;
    }
    return fileNamed(name, files);
}

QStringList programFilesOf(const QStringList& files) {
    QStringList programs;
    // Looping over the extensions outside the files groups the result by extension, and within a
    // group keeps the order of files.
    for (const QString& extension : {u"dll"_s, u"so"_s, u"xml"_s, u"exe"_s})
        for (const QString& file : files)
            if (QFileInfo(file).suffix().compare(extension, Qt::CaseInsensitive) == 0)
                programs << file;
    return programs;
}

} // namespace qz::screens::files
