#include "data/sqllog/SqlLog.h"

#include "platform/codec/GbkCodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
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

std::unique_ptr<ISqlLog>& moduleLog() {
    static std::unique_ptr<ISqlLog> log;
    return log;
}

} // namespace

// The file the log writes, kept open between writes: opening it for each entry cost more than
// the rest of a logged statement. Every write first asks the open file (one system call) whether
// another program wrote to it (its size is not the one we left) or replaced or removed it (it has
// no name left); the log then writes the file whole instead. A logged statement thus costs four
// system calls: a check and a write for its entry, before it runs, and again for its completion.
class clSqlLog::File {
public:
    explicit File(QString name)
        : m_name(std::move(name)) {}
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The size we left the file at; -1 when unknown (not written yet, or a write failed).
    qint64 size() const { return m_size; }
    bool isAsWeLeftIt() const;
    bool writeAt(qint64 offset, const QByteArray& bytes);
    // Replaces the file by one holding `bytes`, written beside it under another name first.
    bool replaceWith(const QByteArray& bytes);

private:
    void close();

    QString m_name;
    qint64 m_size = -1;
#ifdef Q_OS_UNIX
    int m_handle = -1;
#endif
};

#ifdef Q_OS_UNIX

void clSqlLog::File::close() {
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
    m_size = -1;
}

// statx asks for the size and the links only: a call that reads the file's times would make the
// kernel give the next write a fine-grained time stamp, which costs that write an inode update.
bool clSqlLog::File::isAsWeLeftIt() const {
    if (m_handle < 0)
        return false;
#ifdef STATX_NLINK
    struct statx extended {};
    if (::statx(m_handle, "", AT_EMPTY_PATH, STATX_SIZE | STATX_NLINK, &extended) == 0)
        return extended.stx_nlink > 0 && qint64(extended.stx_size) == m_size;
    if (errno != ENOSYS)
        return false;
#endif
    struct stat status {};
    return ::fstat(m_handle, &status) == 0 && status.st_nlink > 0 &&
           qint64(status.st_size) == m_size;
}

bool clSqlLog::File::writeAt(qint64 offset, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::pwrite(m_handle, bytes.constData() + written,
                                       size_t(bytes.size() - written), off_t(offset + written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            close();
            return false;
        }
        written += count;
    }
    m_size = std::max(m_size, offset + written);
    return true;
}

// No fsync: the lines written one by one are not synced either, and a process that dies
// mid-way leaves the old file, as the rename is atomic.
bool clSqlLog::File::replaceWith(const QByteArray& bytes) {
    close();
    const QByteArray name = QFile::encodeName(m_name);
    QByteArray temporary = name + ".XXXXXX";
    const int handle = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat existing {};
    ::fchmod(handle, ::stat(name.constData(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
    m_handle = handle;
    m_size = 0;
    if (!writeAt(0, bytes) || ::rename(temporary.constData(), name.constData()) != 0) {
        close();
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

#else

void clSqlLog::File::close() {
    m_size = -1;
}

bool clSqlLog::File::isAsWeLeftIt() const {
    const QFileInfo info(m_name);
    return m_size >= 0 && info.exists() && info.size() == m_size;
}

bool clSqlLog::File::writeAt(qint64 offset, const QByteArray& bytes) {
    QFile file(m_name);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) ||
        file.write(bytes) != bytes.size()) {
        close();
        return false;
    }
    m_size = std::max(m_size, offset + bytes.size());
    return true;
}

bool clSqlLog::File::replaceWith(const QByteArray& bytes) {
    close();
    QSaveFile file(m_name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    m_size = bytes.size();
    return true;
}

#endif

clSqlLog::clSqlLog(const QString& fileName, const QString& fallbackFolder)
    : m_fileName(resolveFileName(fileName, fallbackFolder)) {
    if (m_fileName.isEmpty())
        return;
    m_file = std::make_unique<File>(m_fileName);
    load();
    AddLog(BeginLine);
}

clSqlLog::~clSqlLog() = default;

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
    QString line = timestamp() + u'=' + text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    m_lines.append(line);
    if (m_lines.size() > MaxLines) {
        m_lines.remove(0, TrimmedLines);
        saveWhole();
        return;
    }
    if (!m_file)
        return;
    m_bytes.clear();
    codec::appendGbkLossy(m_bytes, line);
    m_bytes += LineEnd;
    patchFile(m_file->size(), m_bytes);
}

void clSqlLog::CompleteLog() {
    if (m_lines.isEmpty())
        return;
    m_lines.last() += CompleteMark;
    if (!m_file)
        return;
    // The mark goes between the last line and its CR LF.
    static const QByteArray markBytes = codec::toGbkLossy(CompleteMark) + LineEnd;
    patchFile(m_file->size() - LineEnd.size(), markBytes);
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

void clSqlLog::patchFile(qint64 offset, const QByteArray& bytes) {
    if (m_file->size() < 0 || !m_file->isAsWeLeftIt())
        saveWhole();
    else
        m_file->writeAt(offset, bytes);
}

void clSqlLog::saveWhole() {
    if (!m_file || m_lines.isEmpty())
        return;
    QByteArray bytes;
    for (const QString& line : std::as_const(m_lines)) {
        codec::appendGbkLossy(bytes, line);
        bytes += LineEnd;
    }
    m_file->replaceWith(bytes);
}

namespace {

// "SQL.log" beside the program, when its folder takes it; an installed program's folder does
// not, and the log then goes to the user's data folder, which the error output tells once.
QString moduleLogFileName() {
    const QString name = QStringLiteral("SQL.log");
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QFileInfo beside(QDir(programFolder).filePath(name));
    if (beside.exists() ? beside.isWritable() : QFileInfo(programFolder).isWritable())
        return name;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    const QString moved = QDir(folder).filePath(name);
    qInfo().noquote() << QStringLiteral("%1 cannot be written in %2; the SQL log is kept in %3")
                             .arg(name, QDir::toNativeSeparators(programFolder),
                                  QDir::toNativeSeparators(moved));
    return moved;
}

} // namespace

ISqlLog& sqlLog() {
    auto& log = moduleLog();
    if (!log)
        log = std::make_unique<clSqlLog>(moduleLogFileName());
    return *log;
}

std::unique_ptr<ISqlLog> replaceSqlLog(std::unique_ptr<ISqlLog> log) {
    std::swap(moduleLog(), log);
    return log;
}

namespace {

// Whether a literal could start a marker of its own: a colon followed by the first character of
// a name. Replacing the names one after the other would then replace inside the literal.
bool couldStartMarker(const QString& literal, const QStringList& names) {
    for (qsizetype colon = literal.indexOf(u':'); colon >= 0 && colon + 1 < literal.size();
         colon = literal.indexOf(u':', colon + 1)) {
        const QChar next = literal[colon + 1].toCaseFolded();
        for (const QString& name : names) {
            if (!name.isEmpty() && name.front().toCaseFolded() == next)
                return true;
        }
    }
    return false;
}

} // namespace

QString FormatSQLForLog(const QString& statement, const QVariantMap& parameters) {
    if (parameters.isEmpty())
        return statement;
    QStringList names = parameters.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    std::reverse(names.begin(), names.end());
    QStringList literals;
    literals.reserve(names.size());
    bool onePass = true;
    for (const QString& name : std::as_const(names)) {
        literals.append(literalFor(name, parameters.value(name)));
        onePass = onePass && !name.isEmpty() && !name.contains(u':');
    }
    for (const QString& literal : std::as_const(literals))
        onePass = onePass && !couldStartMarker(literal, names);
    if (!onePass) {
        QString text = statement;
        for (qsizetype i = 0; i < names.size(); ++i)
            text.replace(u':' + names[i], literals[i], Qt::CaseInsensitive);
        return text;
    }
    // One pass over the statement gives the same text: at each colon the longest name wins, as
    // longer names are replaced before the shorter ones they start with.
    QString text;
    text.reserve(statement.size() + 16 * names.size());
    const QStringView source(statement);
    qsizetype at = 0;
    for (qsizetype colon = source.indexOf(u':'); colon >= 0; colon = source.indexOf(u':', at)) {
        text += source.sliced(at, colon - at);
        const QStringView rest = source.sliced(colon + 1);
        qsizetype best = -1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if ((best < 0 || names[i].size() > names[best].size()) &&
                rest.startsWith(names[i], Qt::CaseInsensitive))
                best = i;
        }
        if (best < 0) {
            text += u':';
            at = colon + 1;
        } else {
            text += literals[best];
            at = colon + 1 + names[best].size();
        }
    }
    text += source.sliced(at);
    return text;
}

} // namespace qz::data
