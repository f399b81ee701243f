// Unpacking update packages: every format into one folder, and the entries that are refused.
#include "ArchiveWriter.h"
#include "platform/archive/FlatExtraction.h"
#include "platform/codec/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using namespace qz::test;
using namespace Qt::StringLiterals;

// Lets PackageFormat values stand in QTest data columns.
Q_DECLARE_METATYPE(qz::test::PackageFormat)

namespace {

// Uses the fixed seed 7, so a given size always yields the same bytes and a failure repeats.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A missing file reads as a marker text, so comparing it with the expected contents fails
    // instead of matching empty data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_FlatExtraction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFormatLandsInOneFolder_data();
    void everyFormatLandsInOneFolder();
    void refusedEntries_data();
    void refusedEntries();
    void zipNamesInGbk();
    void brokenArchiveIsReported();
    void progressCanStopTheWork();

private:
    QString package(PackageFormat format, const QList<PackageEntry>& entries) {
        const QString path = m_dir.filePath(u"package"_s);
        // The package path is reused between tests, so the old file is removed first. A package
        // that cannot be written ends the run.
        QFile::remove(path);
        if (!writePackage(path, format, entries))
            qFatal("the test package could not be written");
        return path;
    }
    QString freshFolder() {
        // Each call makes a new numbered folder (out1, out2, and so on) inside the temporary
        // directory, so no test sees another test's files.
        const QString folder = m_dir.filePath(u"out%1"_s.arg(++m_folders));
        QDir().mkpath(folder);
        return folder;
    }

    QTemporaryDir m_dir;
    int m_folders = 0;
};

void tst_FlatExtraction::everyFormatLandsInOneFolder_data() {
    QTest::addColumn<PackageFormat>("format");
    QTest::newRow("ZIP") << PackageFormat::Zip;
    QTest::newRow("7z") << PackageFormat::SevenZip;
    QTest::newRow("RAR 4") << PackageFormat::Rar4;
    QTest::newRow("RAR 5") << PackageFormat::Rar5;
}

// Files of every folder come out side by side under their own names, bytes and times intact.
void tst_FlatExtraction::everyFormatLandsInOneFolder() {
    QFETCH(PackageFormat, format);
    // 3,145,745 bytes of fixed random data, so one wrong byte anywhere shows up in the comparison.
    const QByteArray big = randomBytes(3 * 1024 * 1024 + 17);
    const QString path =
        package(format, {{u"ReadMe.txt"_s, codec::toGbk(u"[包信息]\r\n包号=3\r\n"_s)},
                         {u"scripts/01 建表.sql"_s, "SELECT 1"},
                         {u"bin/deep/qzsm.dll"_s, big},
                         {u"empty.xml"_s, {}}});
    const QString folder = freshFolder();
    QList<qint64> heard;
    const QList<archive::ExtractedFile> files =
        archive::extractFlat(path, folder, [&heard](qint64 done, qint64 total) {
            heard << done;
            return done <= total;
        });
    QStringList names;
    for (const archive::ExtractedFile& file : files)
        names << file.name;
    // Names come back in package order, with their folders dropped.
    QCOMPARE(names,
             (QStringList{u"ReadMe.txt"_s, u"01 建表.sql"_s, u"qzsm.dll"_s, u"empty.xml"_s}));
    // Exactly four entries, so no subfolder is made.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
    QCOMPARE(contentsOf(QDir(folder).filePath(u"qzsm.dll"_s)), big);
    QCOMPARE(contentsOf(QDir(folder).filePath(u"01 建表.sql"_s)), QByteArray("SELECT 1"));
    QCOMPARE(files[2].size, big.size());
    // Both the returned time and the file's own time must equal kRarEntryTime, compared in whole
    // seconds.
    QCOMPARE(files[2].modified.toSecsSinceEpoch(), kRarEntryTime);
    QCOMPARE(QFileInfo(files[2].path).lastModified().toSecsSinceEpoch(), kRarEntryTime);
    QVERIFY(!heard.isEmpty());
    // The last report equals the package file's size, so progress counts the bytes of the package
    // that have been read.
    QCOMPARE(heard.last(), QFileInfo(path).size());
}

void tst_FlatExtraction::refusedEntries_data() {
    QTest::addColumn<PackageFormat>("format");
    QTest::addColumn<QList<PackageEntry>>("entries");
    QTest::addColumn<QString>("message");
    const PackageEntry readMe{u"ReadMe.txt"_s, "[包信息]"};
    QTest::newRow("parent folder, ZIP")
        << PackageFormat::Zip << QList<PackageEntry>{readMe, {u"../evil.sql"_s, "x"}}
        << u"升级包中的[../evil.sql]指向解压目录之外，不能使用这个升级包。"_s;
    QTest::newRow("parent folder inside, RAR 5")
        << PackageFormat::Rar5 << QList<PackageEntry>{{u"a/../../evil.sql"_s, "x"}}
        << u"升级包中的[a/../../evil.sql]指向解压目录之外，不能使用这个升级包。"_s;
    QTest::newRow("absolute path, RAR 4")
        << PackageFormat::Rar4 << QList<PackageEntry>{{u"/etc/evil.sql"_s, "x"}}
        << u"升级包中的[/etc/evil.sql]指向解压目录之外，不能使用这个升级包。"_s;
    QTest::newRow("drive path, 7z")
        << PackageFormat::SevenZip << QList<PackageEntry>{{u"C:/evil.sql"_s, "x"}}
        << u"升级包中的[C:/evil.sql]指向解压目录之外，不能使用这个升级包。"_s;
    QTest::newRow("symbolic link, ZIP")
        << PackageFormat::Zip << QList<PackageEntry>{{u"passwd.xml"_s, "/etc/passwd", true}}
        << u"升级包中的[passwd.xml]是链接或特殊文件，不能使用这个升级包。"_s;
    // sqlite/x.sql and pg/X.SQL differ only in case, yet they count as one name once the folders
    // are dropped.
    QTest::newRow("one name twice, 7z")
        << PackageFormat::SevenZip
        << QList<PackageEntry>{{u"sqlite/x.sql"_s, "a"}, {u"pg/X.SQL"_s, "b"}}
        << u"升级包中有不止一个名为[X.SQL]的文件。"_s;
}

// A hostile or ambiguous entry refuses the whole package, and nothing lands outside the folder.
void tst_FlatExtraction::refusedEntries() {
    QFETCH(PackageFormat, format);
    QFETCH(QList<PackageEntry>, entries);
    QFETCH(QString, message);
    const QString path = package(format, entries);
    const QString folder = freshFolder();
    try {
        archive::extractFlat(path, folder);
        QFAIL("the package was accepted");
    } catch (const archive::ArchiveError& error) {
        QCOMPARE(error.message(), message);
        // A refusal is not a cancellation.
        QVERIFY(!error.cancelled());
    }
    // An evil.sql written through ../ would land in the temporary directory beside the out
    // folders.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"evil.sql"_s)));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(u"passwd.xml"_s)));
}

// ZIP files made on Chinese Windows name their entries in GBK, without the UTF-8 mark.
void tst_FlatExtraction::zipNamesInGbk() {
    const QString path =
        package(PackageFormat::Zip, {{u"升级/脚本一.sql"_s, "SELECT 1", false, true}});
    const QString folder = freshFolder();
    const QList<archive::ExtractedFile> files = archive::extractFlat(path, folder);
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].name, u"脚本一.sql"_s);
    QCOMPARE(contentsOf(QDir(folder).filePath(u"脚本一.sql"_s)), QByteArray("SELECT 1"));
}

void tst_FlatExtraction::brokenArchiveIsReported() {
    const QString path = m_dir.filePath(u"broken.rar"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The contents start like a RAR archive, then break off.
    file.write("Rar!\x1a\x07\x01\x00 not really");
    file.close();
    try {
        archive::extractFlat(path, freshFolder());
        QFAIL("a broken archive was accepted");
    } catch (const archive::ArchiveError& error) {
        // The message starts with 不能 and names the archive's path.
        QVERIFY2(error.message().startsWith(u"不能"_s), qPrintable(error.message()));
        QVERIFY(error.message().contains(path));
    }
}

void tst_FlatExtraction::progressCanStopTheWork() {
    const QString path = package(PackageFormat::Zip, {{u"a.dll"_s, randomBytes(2 * 1024 * 1024)},
                                                      {u"b.dll"_s, randomBytes(1024)}});
    const QString folder = freshFolder();
    try {
        // A callback that answers false at the first report stops the work with a cancelled
        // ArchiveError.
        archive::extractFlat(path, folder, [](qint64, qint64) { return false; });
        QFAIL("the extraction went on");
    } catch (const archive::ArchiveError& error) {
        QVERIFY(error.cancelled());
    }
    // The work was cancelled before b.dll, which comes after the 2 MiB a.dll, was written.
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(u"b.dll"_s)));
}

QTEST_GUILESS_MAIN(tst_FlatExtraction)
#include "tst_flatextraction.moc"
