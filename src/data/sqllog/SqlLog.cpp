#include "SqlLog.h"

#include "codec/GbkCodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace qz::data {

namespace {

const QByteArray LineEnd("\r\n");

QString resolveFileName(const QString& fileName, const QString& fallbackFolder) {
    if (fileName.trimmed().isEmpty())
        return {};
    const QFileInfo info(fileName);
    const bool namesFolder = fileName.contains(u'/') || fileName.contains(u'\\');
    if (namesFolder && info.dir().exists())
        return fileName;
    const QString folder =
        fallbackFolder.isEmpty() ? QCoreApplication::applicationDirPath() : fallbackFolder;
    return QDir(folder).filePath(info.fileName());
}

// Formatting the clock costs more than a short statement's logging otherwise does, so the text
// is kept for the second it names.
QString timestamp() {
    static qint64 shownSecond = -1;
    static QString shown;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != shownSecond) {
        shownSecond = second;
        shown = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return shown;
}

bool isPasswordName(const QString& name) {
    return name.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral("pwd"), Qt::CaseInsensitive);
}

QString literalFor(const QString& name, const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    if (isPasswordName(name))
        return QStringLiteral("'***'");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray:
        return QStringLiteral("aImage");
    case QMetaType::QDateTime:
        return u'\'' + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case QMetaType::QDate:
        return u'\'' + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    default:
        return u'\'' + value.toString() + u'\'';
    }
}

std::unique_ptr<ISqlLog>& moduleLog() {
    static std::unique_ptr<ISqlLog> log;
    return log;
}

} // namespace

clSqlLog::clSqlLog(const QString& fileName, const QString& fallbackFolder)
    : m_fileName(resolveFileName(fileName, fallbackFolder)) {
    if (m_fileName.isEmpty())
        return;
    load();
    AddLog(BeginLine);
}

void clSqlLog::load() {
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = codec::fromGbkLossy(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!text.isEmpty())
        m_lines = text.split(u'\n');
}

void clSqlLog::AddLog(const QString& text) {
    QString flat = text;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString line = timestamp() + u'=' + flat;
    m_lines.append(line);
    if (m_lines.size() > MaxLines) {
        m_lines.remove(0, TrimmedLines);
        saveWhole();
    } else {
        saveAppended(line);
    }
}

void clSqlLog::CompleteLog() {
    if (m_lines.isEmpty())
        return;
    m_lines.last() += CompleteMark;
    saveCompleted();
}

QString clSqlLog::GetLastLines(int count) const {
    if (count < m_lines.size()) {
        QString text;
        for (qsizetype i = m_lines.size() - 1; i >= m_lines.size() - count; --i)
            text += m_lines[i] + QStringLiteral("\r\n");
        return text;
    }
    return m_lines.join(QStringLiteral("\r\n"));
}

bool clSqlLog::fileIsOurs() const {
    const QFileInfo info(m_fileName);
    return m_writtenSize >= 0 && info.exists() && info.size() == m_writtenSize;
}

void clSqlLog::saveAppended(const QString& line) {
    if (m_fileName.isEmpty())
        return;
    patchFile(m_writtenSize, codec::toGbkLossy(line) + LineEnd);
}

void clSqlLog::saveCompleted() {
    if (m_fileName.isEmpty())
        return;
    // The mark goes between the last line and its CR LF.
    patchFile(m_writtenSize - LineEnd.size(), codec::toGbkLossy(CompleteMark) + LineEnd);
}

void clSqlLog::patchFile(qint64 offset, const QByteArray& bytes) {
    if (m_fileName.isEmpty())
        return;
    if (!fileIsOurs()) {
        saveWhole();
        return;
    }
    // The file stays open between entries: opening it for each of them cost more than the rest
    // of a logged statement.
    if (!m_file) {
        m_file = std::make_unique<QFile>(m_fileName);
        if (!m_file->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            m_file.reset();
            m_writtenSize = -1;
            return;
        }
    }
    if (!m_file->seek(offset) || m_file->write(bytes) != bytes.size()) {
        m_file.reset();
        m_writtenSize = -1;
        return;
    }
    m_writtenSize = offset + bytes.size();
}

void clSqlLog::saveWhole() {
    if (m_fileName.isEmpty() || m_lines.isEmpty())
        return;
    m_file.reset(); // the file is replaced, not rewritten in place
    QByteArray bytes;
    for (const QString& line : std::as_const(m_lines))
        bytes += codec::toGbkLossy(line) + LineEnd;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_writtenSize = -1;
        return;
    }
    m_writtenSize = bytes.size();
}

ISqlLog& sqlLog() {
    auto& log = moduleLog();
    if (!log)
        log = std::make_unique<clSqlLog>(QStringLiteral("SQL.log"));
    return *log;
}

std::unique_ptr<ISqlLog> replaceSqlLog(std::unique_ptr<ISqlLog> log) {
    std::swap(moduleLog(), log);
    return log;
}

QString FormatSQLForLog(const QString& statement, const QVariantMap& parameters) {
    if (parameters.isEmpty())
        return statement;
    QStringList names = parameters.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QString text = statement;
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        text.replace(u':' + *name, literalFor(*name, parameters.value(*name)), Qt::CaseInsensitive);
    return text;
}

} // namespace qz::data
