// Uploading a large program file and applying an update package, next to the raw Qt SQL work
// they need: a blob bound whole into one UPDATE, and the package's statements executed one by one
// in a plain loop.
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "platform/codec/GbkCodec.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "screens/files/PackageInstaller.h"
#include "screens/files/ProgramFileStore.h"
#include "screens/files/UpdateLog.h"
#include "screens/files/UpdatePackage.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace qz;
using qz::bench::check;
using qz::bench::seconds;

namespace {

// Two hundred MiB: writeBigFile writes it as 50 pieces of 4 MiB, and the report prints FileSize >>
// 20, that is 200, as the MB figure.
constexpr qint64 FileSize = 200LL * 1024 * 1024;
// Scripts × StatementsPerScript gives 100,000 INSERT statements, spread over the files s000.sql to
// s099.sql.
constexpr int Scripts = 100;
constexpr int StatementsPerScript = 1000;

// Peak resident memory since the last reset, in bytes (Linux).
qint64 peakResident() {
    // Takes a line such as "VmHWM:   12345 kB", cuts the label, keeps the first word and scales kB
    // to bytes (12345 × 1024 = 12,641,280). Returns -1 when the file cannot be opened or holds no
    // such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

qint64 resident() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts a new peak from the memory in use now.
void resetPeak() {
    // Writing 5 to clear_refs asks the kernel to reset VmHWM to the current RSS. When the file
    // cannot be opened, nothing is reset and the old peak stays.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Measured {
    double seconds = 0;
    qint64 extraMemory = 0; // peak above what was resident before
};

// The peak is reset before resident memory is sampled, or an older, higher peak would be read. The
// difference then leaves out memory held before the call.
Measured measure(const std::function<void()>& work) {
    resetPeak();
    const qint64 before = resident();
    Measured measured;
    measured.seconds = seconds(work);
    measured.extraMemory = peakResident() - before;
    return measured;
}

void writeBigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw db::DbError(QStringLiteral("cannot write %1").arg(path));
    QByteArray piece(4 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed makes every run write the same bytes. fillRange writes piece.size() / 4 =
    // 1,048,576 words, which covers the whole piece before each write.
    QRandomGenerator generator(17);
    // FileSize is a multiple of the piece size, so the loop stops after exactly 50 writes and the
    // file is exactly FileSize bytes.
    for (qint64 written = 0; written < FileSize; written += piece.size()) {
        generator.fillRange(reinterpret_cast<quint32*>(piece.data()), piece.size() / 4);
        file.write(piece);
    }
}

QString statement(int script, int line) {
    const int number = script * StatementsPerScript + line;
    return QStringLiteral("INSERT INTO smLinkAddress (uGUID,sLinkCode,sLinkName,iOrderNo) VALUES "
                          "('%1','C%2','链接%2',%2)")
        .arg(db::newSequentialGuid())
        .arg(number);
}

void uploadBenchmark(db::Connection& connection, QSqlDatabase& raw, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("qzbig.dll"));
    writeBigFile(path);
    const QString key = db::newSequentialGuid();
    // The table is emptied so the single row inserted here is the one both uploads write into by
    // key.
    connection.execute(QStringLiteral("DELETE FROM smFileManage"));
    connection.execute(
        QStringLiteral("INSERT INTO smFileManage (uGUID, sFileName) VALUES (:k, 'qzbig.dll')"),
        {{QStringLiteral("k"), key}});
    screens::files::ProgramFileStore store(connection, QStringLiteral("admin"));
    const Measured ours = measure([&] { store.upload(key, path); });
    // Clears the blob ours wrote, so the raw UPDATE starts from the same row state.
    connection.execute(QStringLiteral("UPDATE smFileManage SET gFile = NULL"));
    const Measured plain = measure([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QSqlQuery query(raw);
        check(query, query.prepare(QStringLiteral(
                         "UPDATE smFileManage SET gFile = ?, tUploadTime = ?, sUploadMan = ?, "
                         "tFileTime = ? WHERE uGUID = ?")));
        query.addBindValue(bytes);
        query.addBindValue(QStringLiteral("2026-12-16 10:00:00"));
        query.addBindValue(QStringLiteral("admin"));
        query.addBindValue(QStringLiteral("2026-12-16 09:00:00"));
        query.addBindValue(key);
        check(query, query.exec());
    });
    // Raw seconds come before ours, and the ratio is ours over raw. Memory is shown in MB and as a
    // multiple of the file: 300 MB extra over a 200 MB file prints 1.50x.
    std::printf("  upload of %lld MB      %8.2f s  %8.2f s  %6.2fx   memory above start: %lld MB "
                "(%.2fx the file), raw %lld MB (%.2fx)\n",
                FileSize >> 20, plain.seconds, ours.seconds, ours.seconds / plain.seconds,
                ours.extraMemory >> 20, double(ours.extraMemory) / FileSize,
                plain.extraMemory >> 20, double(plain.extraMemory) / FileSize);
    connection.execute(QStringLiteral("DELETE FROM smFileManage"));
    QFile::remove(path);
}

// Each script is written as CRLF-joined lines in GBK, every statement followed by a GO line, while
// the same texts are kept in order for the raw loop. The package installs them; then smLinkAddress
// is emptied and the raw side executes them one by one.
void packageBenchmark(db::Connection& connection, QSqlDatabase& raw, const QString& folder) {
    QStringList names;
    QStringList statements;
    for (int script = 0; script < Scripts; ++script) {
        QStringList lines;
        for (int line = 0; line < StatementsPerScript; ++line) {
            statements << statement(script, line);
            lines << statements.last() << QStringLiteral("GO");
        }
        // Zero-padded to three digits: script 7 becomes s007.sql.
        names << QStringLiteral("s%1.sql").arg(script, 3, 10, QLatin1Char('0'));
        QFile file(QDir(folder).filePath(names.last()));
        file.open(QIODevice::WriteOnly);
        file.write(codec::toGbk(lines.join(QStringLiteral("\r\n"))));
    }
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
    connection.execute(QStringLiteral("DELETE FROM smUpdateHistory"));
    screens::files::PackageInfo info;
    info.number = 1;
    info.time = QDateTime::currentDateTime();
    info.scripts = names;
    const Measured ours = measure([&] {
        screens::files::UpdateLog log(QDir(folder).filePath(QStringLiteral("package.zip")));
        screens::files::PackageInstaller(connection, QStringLiteral("admin"), log)
            .install(info, folder, names, false);
    });
    // The raw loop runs the very texts the package held, keys included, so the rows the install
    // inserted are removed first.
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
    const Measured plain = measure([&] {
        QSqlQuery query(raw);
        for (const QString& text : statements)
            check(query, query.exec(text));
    });
    std::printf("  package, %d x %d      %8.2f s  %8.2f s  %6.2fx\n", Scripts, StatementsPerScript,
                plain.seconds, ours.seconds, ours.seconds / plain.seconds);
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

// The raw connection opens from the same connection text. The temporary folder and the files in it
// are removed when folder goes out of scope at the end.
void benchmark(const QString& connectionText) {
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    test::RawDatabase rawDatabase(connectionText);
    QTemporaryDir folder;
    std::printf("%s\n  %-22s %10s %10s %8s\n", qPrintable(connection->description()), "", "raw Qt",
                "ours", "ratio");
    uploadBenchmark(*connection, rawDatabase.database(), folder.path());
    packageBenchmark(*connection, rawDatabase.database(), folder.path());
}

} // namespace

int main(int argc, char* argv[]) {
    return qz::bench::runBenchmark(argc, argv, benchmark);
}
