#include "data/sqllog/SqlLog.h"

#include "platform/codec/GbkCodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    if (info.isAbsolute())
        return QDir(folder).filePath(info.fileName());
    // A relative name keeps its folder part below the program's folder, which is made for it.
    const QString resolved = QDir::cleanPath(QDir(folder).filePath(fileName));
    QDir().mkpath(QFileInfo(resolved).path());
    return resolved;
}

// Formatting the clock costs more than a short statement's logging otherwise does, so the text
// is kept for the second it names.
QString timestamp() {
    static qint64 shownSecond = -1;
    static QString shown;
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != shownSecond) {
        shownSecond = second;
        shown =
            QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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

// Writes at a position with one system call where the platform has one.
bool writeAt(QFile& file, qint64 offset, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::pwrite(file.handle(), bytes.constData() + written,
                                       size_t(bytes.size() - written), off_t(offset + written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
#else
    return file.seek(offset) && file.write(bytes) == bytes.size();
#endif
}

std::unique_ptr<ISqlLog>& moduleLog() {
    static std::unique_ptr<ISqlLog> log;
    return log;
}

} // namespace

clSqlLog::clSqlLog(const QString& fileName, const QString& fallbackFolder)
    : m_fileName(resolveFileName(fileName, fallbackFolder))
    , m_path(m_fileName.toStdU16String()) {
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

// Every statement asks this twice, and system calls are most of what an entry costs: while the
// file is open, one fstat of it tells whether another program wrote to it (its size changed) or
// replaced or removed it (it has no name left).
bool clSqlLog::fileIsOurs() const {
    if (m_writtenSize < 0)
        return false;
#ifdef Q_OS_UNIX
    if (m_file) {
        struct stat status {};
        return ::fstat(m_file->handle(), &status) == 0 && status.st_nlink > 0 &&
               qint64(status.st_size) == m_writtenSize;
    }
#endif
    std::error_code error;
    const auto size = std::filesystem::file_size(m_path, error);
    return !error && qint64(size) == m_writtenSize;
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
    if (!m_file && !openFile())
        return;
    if (!writeAt(*m_file, offset, bytes)) {
        m_file.reset();
        m_writtenSize = -1;
        return;
    }
    m_writtenSize = offset + bytes.size();
}

// The file stays open between entries: opening it for each of them cost more than the rest of a
// logged statement, and the open file tells whether another program wrote to it or replaced it.
bool clSqlLog::openFile() {
    m_file = std::make_unique<QFile>(m_fileName);
    if (m_file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return true;
    m_file.reset();
    m_writtenSize = -1;
    return false;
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
    openFile();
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
