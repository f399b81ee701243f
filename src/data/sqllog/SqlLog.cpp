#include "data/sqllog/SqlLog.h"

#include "platform/codec/GbkCodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVarLengthArray>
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
    const QString stamp = timestamp();
    QString line;
    // Room for the completion mark too, which then needs no new allocation.
    line.reserve(stamp.size() + 1 + text.size() + CompleteMark.size());
    line += stamp;
    line += u'=';
    line += text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    m_lines.append(std::move(line));
    if (m_lines.size() > MaxLines) {
        m_lines.remove(0, TrimmedLines);
        saveWhole();
        return;
    }
    if (!m_file)
        return;
    m_bytes.clear();
    codec::appendGbkLossy(m_bytes, std::as_const(m_lines).last());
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

// A parameter's value as the log shows it: `text`, in apostrophes when `quoted` (a text value is
// kept as it is until it is written).
struct StatementLogFormat::Literal {
    QString text;
    bool quoted = false;

    QString whole() const { return quoted ? u'\'' + text + u'\'' : text; }
    qsizetype size() const { return text.size() + (quoted ? 2 : 0); }
    void appendTo(QString& out) const {
        if (quoted)
            out += u'\'';
        out += text;
        if (quoted)
            out += u'\'';
    }
};

StatementLogFormat::StatementLogFormat(const QString& statement, const QStringList& names)
    : m_statement(statement)
    , m_names(names) {
    m_order.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        m_order.append(i);
    std::sort(m_order.begin(), m_order.end(), [&](qsizetype a, qsizetype b) {
        return names[a].compare(names[b], Qt::CaseInsensitive) < 0;
    });
    std::reverse(m_order.begin(), m_order.end());
    for (const QString& name : names) {
        m_password.append(isPasswordName(name));
        m_namesFitOnePass = m_namesFitOnePass && !name.isEmpty() && !name.contains(u':');
        if (!name.isEmpty())
            m_markerStarts += name.front().toCaseFolded();
    }
    if (!m_namesFitOnePass)
        return;
    // At each colon the longest name wins, as longer names are replaced before the shorter ones
    // they start with.
    const QStringView source(statement);
    qsizetype start = 0;
    for (qsizetype colon = source.indexOf(u':'); colon >= 0;
         colon = source.indexOf(u':', colon + 1)) {
        const QStringView rest = source.sliced(colon + 1);
        qsizetype best = -1;
        for (const qsizetype i : std::as_const(m_order)) {
            if ((best < 0 || names[i].size() > names[best].size()) &&
                rest.startsWith(names[i], Qt::CaseInsensitive))
                best = i;
        }
        if (best < 0)
            continue;
        m_pieces.append({start, colon - start, best});
        start = colon + 1 + names[best].size();
        colon = start - 1;
    }
    m_pieces.append({start, source.size() - start, -1});
}

StatementLogFormat::Literal StatementLogFormat::literalAt(qsizetype name,
                                                          const QVariant& value) const {
    if (value.isNull())
        return {QStringLiteral("NULL")};
    if (m_password[name])
        return {QStringLiteral("***"), true};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return {value.toString()};
    case QMetaType::Double:
    case QMetaType::Float:
        return {QString::number(value.toDouble(), 'g', 15)};
    case QMetaType::Bool:
        return {value.toBool() ? QStringLiteral("1") : QStringLiteral("0")};
    case QMetaType::QByteArray:
        return {QStringLiteral("aImage")};
    case QMetaType::QDateTime:
        return {value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), true};
    case QMetaType::QDate:
        return {value.toDate().toString(QStringLiteral("yyyy-MM-dd")), true};
    default:
        return {value.toString(), true};
    }
}

// Whether no literal could start a marker of its own (a colon followed by the first character of
// a name): replacing the names one after the other would then replace inside the literal, which
// the single pass does not.
bool StatementLogFormat::onePassFits(std::span<const Literal> literals) const {
    if (!m_namesFitOnePass)
        return false;
    for (const Literal& literal : literals) {
        const QString& text = literal.text;
        for (qsizetype colon = text.indexOf(u':'); colon >= 0;
             colon = text.indexOf(u':', colon + 1)) {
            if (colon + 1 == text.size() && !literal.quoted)
                break;
            const QChar next = colon + 1 < text.size() ? text[colon + 1] : QChar(u'\'');
            if (m_markerStarts.contains(next.toCaseFolded()))
                return false;
        }
    }
    return true;
}

QString StatementLogFormat::formatOnePass(std::span<const Literal> literals) const {
    qsizetype size = m_statement.size();
    for (const Literal& literal : literals)
        size += literal.size();
    QString text;
    text.reserve(size);
    const QStringView source(m_statement);
    for (const Piece& piece : m_pieces) {
        text += source.sliced(piece.start, piece.length);
        if (piece.name >= 0)
            literals[size_t(piece.name)].appendTo(text);
    }
    return text;
}

QString StatementLogFormat::formatByReplacing(std::span<const Literal> literals) const {
    QString text = m_statement;
    for (const qsizetype i : m_order)
        text.replace(u':' + m_names[i], literals[size_t(i)].whole(), Qt::CaseInsensitive);
    return text;
}

QString StatementLogFormat::format(std::span<const QVariant> values) const {
    if (m_names.isEmpty())
        return m_statement;
    QVarLengthArray<Literal, 16> literals;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        literals.append(literalAt(i, values[size_t(i)]));
    return onePassFits(literals) ? formatOnePass(literals) : formatByReplacing(literals);
}

QString FormatSQLForLog(const QString& statement, const QVariantMap& parameters) {
    if (parameters.isEmpty())
        return statement;
    const QList<QVariant> values = parameters.values();
    return StatementLogFormat(statement, parameters.keys()).format(values);
}

} // namespace qz::data
