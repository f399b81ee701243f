#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <span>

namespace qz::data {

// The running log of statements sent to the server: one line per entry, " --Complete" added when
// the statement returned.
class ISqlLog {
public:
    virtual ~ISqlLog() = default;
    virtual void AddLog(const QString& text) = 0;
    virtual void CompleteLog() = 0;
    // The last `count` lines, newest first, each ending in CR LF; all lines in file order, joined
    // with CR LF, when there are no more than `count`.
    virtual QString GetLastLines(int count) const = 0;
};

// The log kept in a GBK text file with CR LF line ends, at most 2,000 lines. The file always
// holds exactly the lines in memory, after every entry and every completion: an entry is
// appended before its statement runs and a completion rewrites only the end of the file, each
// with one write to the file kept open. The whole file is written only when the oldest lines are
// trimmed or when another program changed it meanwhile (the last writer wins); it is then
// replaced through a temporary file, so that a crash leaves the old or the new file. No error of
// the log ever reaches its caller.
class clSqlLog final : public ISqlLog {
public:
    static constexpr int MaxLines = 2000;
    static constexpr int TrimmedLines = 1001;
    static inline const QString BeginLine =
        QStringLiteral("----------DBManager.BeginLog----------");
    static inline const QString CompleteMark = QStringLiteral(" --Complete");

    // A blank name keeps the log in memory only, without the start line. A name whose folder
    // does not exist is taken relative to `fallbackFolder` (the host executable's folder).
    explicit clSqlLog(const QString& fileName, const QString& fallbackFolder = {});
    ~clSqlLog() override;
    clSqlLog(const clSqlLog&) = delete;
    clSqlLog& operator=(const clSqlLog&) = delete;

    void AddLog(const QString& text) override;
    void CompleteLog() override;
    QString GetLastLines(int count) const override;

    const QString& fileName() const { return m_fileName; }
    const QStringList& lines() const { return m_lines; }

    // The file as this log last wrote it; defined in SqlLog.cpp.
    class File;

private:
    void load();
    // Writes `bytes` at `offset` of the file while it is as we left it; else writes it whole.
    void patchFile(qint64 offset, const QByteArray& bytes);
    void saveWhole();

    QString m_fileName;
    std::unique_ptr<File> m_file;
    QStringList m_lines;
    QByteArray m_bytes; // the bytes of the last write, kept for their room
};

// The module's log, "SQL.log" beside the host executable, created at first use.
ISqlLog& sqlLog();
// Replaces the module's log (at module start, or in tests); returns the previous one.
std::unique_ptr<ISqlLog> replaceSqlLog(std::unique_ptr<ISqlLog> log);

// The statement with its parameter values in place, for the log: NULL, numbers bare, Booleans
// 1/0, binary values as aImage, everything else in apostrophes (not doubled). Longer names are
// replaced before shorter ones they start with; markers match without regard to case. Values of
// password parameters are masked.
QString FormatSQLForLog(const QString& statement, const QVariantMap& parameters);

// FormatSQLForLog for one statement and one set of parameter names, with the work that depends on
// them alone done once: a saved batch logs the same statement for every row. Gives the same text
// as FormatSQLForLog with a map of the same names and values.
class StatementLogFormat {
public:
    StatementLogFormat() = default;
    // Names are unique (exactly); their order only pairs them with the values given to format().
    StatementLogFormat(const QString& statement, const QStringList& names);

    // `values[i]` is the value of the i-th name.
    QString format(std::span<const QVariant> values) const;

private:
    struct Literal;
    Literal literalAt(qsizetype name, const QVariant& value) const;
    bool onePassFits(std::span<const Literal> literals) const;
    QString formatOnePass(std::span<const Literal> literals) const;
    QString formatByReplacing(std::span<const Literal> literals) const;

    QString m_statement;
    QStringList m_names;
    // Indexes of the names in the order of replacement: by name without regard to case, last first.
    QList<qsizetype> m_order;
    QList<bool> m_password;
    // The first characters of the names, case-folded: a literal holding a colon before one of them
    // could start a marker of its own.
    QString m_markerStarts;
    // The names fit the single pass over the statement (none empty or holding a colon).
    bool m_namesFitOnePass = true;
    // The statement cut at its markers: text up to a marker, then the name that marker takes
    // (-1 after the last piece of text).
    struct Piece {
        qsizetype start = 0;
        qsizetype length = 0;
        qsizetype name = -1;
    };
    QList<Piece> m_pieces;
};

} // namespace qz::data
