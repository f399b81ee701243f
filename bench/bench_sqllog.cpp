/*
 * Measures the cost of one SQL log entry (an AddLog followed by CompleteLog) on a log kept near
 * its line limit. Two ISqlLog implementations are compared: clSqlLog, and WholeFileLog, which
 * holds every line in memory and rewrites its whole file on each call. Each log writes its own
 * file in a temporary directory. The same statement text feeds both, and the program prints
 * microseconds per entry and the speed-up.
 */
#include "data/sqllog/SqlLog.h"
#include "platform/codec/GbkCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace qz::data;

namespace {

// Sets the number of timed entries; each entry is one AddLog and one CompleteLog.
constexpr int Entries = 3000;

// The reference: every call writes the whole file, as a plain line list saved to disk does.
class WholeFileLog final : public ISqlLog {
public:
    explicit WholeFileLog(QString fileName)
        : m_fileName(std::move(fileName)) {}

    // Prefixes a fixed timestamp. Once the list exceeds MaxLines it drops TrimmedLines from the
    // front, then rewrites the file.
    void AddLog(const QString& text) override {
        m_lines.append(QStringLiteral("2008-01-05 10:00:00=") + text);
        if (m_lines.size() > clSqlLog::MaxLines)
            m_lines.remove(0, clSqlLog::TrimmedLines);
        save();
    }
    void CompleteLog() override {
        // Appends the mark to the newest line, so at least one AddLog must come first.
        m_lines.last() += clSqlLog::CompleteMark;
        save();
    }
    // Returns nothing for any count; the benchmark never reads lines back.
    QString GetLastLines(int) const override { return {}; }

private:
    // Encodes each line to GBK lossily, ends it with CRLF and truncates the file before writing.
    // If the file cannot be opened, the save is skipped without notice.
    void save() const {
        QByteArray bytes;
        for (const QString& line : m_lines)
            bytes += qz::codec::toGbkLossy(line) + "\r\n";
        QFile file(m_fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QString m_fileName;
    QStringList m_lines;
};

// Microseconds per entry (an AddLog and its CompleteLog) on a log kept near its 2,000 lines.
double microsecondsPerEntry(ISqlLog& log) {
    const QString statement = QStringLiteral(
        "SELECT A.*,H.sEmployeeNo,H.sEmployeeNameCN,P.sDeptName FROM dbo.smUser A WITH(NOLOCK) "
        "LEFT JOIN hrEmployee H WITH(NOLOCK) ON H.uGUID = A.uhrEmployeeGUID WHERE A.sUserID = "
        "'张三'");
    // Pre-fills to MaxLines-2 untimed. By the third timed AddLog the list passes MaxLines, so
    // trimming happens inside the timed loop.
    for (int i = 0; i < clSqlLog::MaxLines - 2; ++i)
        log.AddLog(statement);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Entries; ++i) {
        log.AddLog(statement);
        log.CompleteLog();
    }
    // Converts nanoseconds to microseconds per entry. For example, 1.5e9 ns over 3000 entries
    // gives 500 µs.
    return timer.nsecsElapsed() / 1e3 / Entries;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir directory;
    clSqlLog incremental(directory.filePath(QStringLiteral("SQL.log")));
    WholeFileLog whole(directory.filePath(QStringLiteral("whole.log")));
    // Times the incremental log first. The two logs use separate files, so neither sees the
    // other's lines.
    const double ours = microsecondsPerEntry(incremental);
    const double reference = microsecondsPerEntry(whole);
    std::printf("SQL log, %d entries on a full file (about 2,000 lines)\n", Entries);
    std::printf("  append and complete in place  %10.1f us/entry\n", ours);
    std::printf("  rewrite whole file per call   %10.1f us/entry\n", reference);
    // Reference over ours: for example, 500 µs against 20 µs prints 25.0x.
    std::printf("  speed-up                      %10.1fx\n", reference / ours);
    return 0;
}
