/*
 * Provides helpers for the rest of the program: reversible scrambling of short texts, running a
 * program and waiting for it, the temporary folder, a 1-based search, deletion and opening through
 * the desktop. ScrambleText turns the key into GBK bytes and hands it to encodeText or decodeText,
 * which chain each byte to the hex pair before it; an empty key falls back to
 * defaultScrambleKey(), read from the module settings. ShellOpen goes through one replaceable
 * function kept in a function-local static, which setShellOpener swaps.
 */
#include "platform/common/QzCommon.h"

#include "platform/codec/GbkCodec.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QUrl>

namespace qz::common {

namespace {

QString effectiveKey(const QString& key) {
    return key.isEmpty() ? defaultScrambleKey() : key;
}

bool isHexDigit(QChar c) {
    return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int hexPair(const QString& text, qsizetype position) {
    const QString pair = text.mid(position, 2);
    // A pair cut short at the end of the text or holding a non-hex character throws
    // ConversionError; "0G" fails, "0a" gives 10.
    if (pair.size() != 2 || !isHexDigit(pair[0]) || !isHexDigit(pair[1]))
        throw ConversionError(
            QStringLiteral("'%1' is not a valid hexadecimal pair").arg(pair).toStdString());
    return pair.toInt(nullptr, 16);
}

QString hex(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Each output pair depends on the one before: with start 10, a byte 65 and a key byte 3, (10 + 65)
// % 255 = 75 and 75 ^ 3 = 72, written as "48", which becomes the start for the next byte. The key
// repeats every key.size() bytes.
QString encodeText(const QString& text, const QByteArray& key) {
    int start = int(QRandomGenerator::global()->bounded(256));
    QString result = hex(start);
    const QByteArray bytes = codec::toGbk(text);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int byte = quint8(bytes[i]);
        start = ((start + byte) % 255) ^ quint8(key[i % key.size()]);
        result += hex(start);
    }
    return result;
}

QString decodeText(const QString& text, const QByteArray& key) {
    if (text.isEmpty())
        return {};
    // The first pair is the random start; a text of odd length ignores its last character, so
    // "0A4" decodes to an empty text.
    int previous = hexPair(text, 0);
    QByteArray bytes;
    // Positions count from 1 in the format's description: pairs start at 3, 5, ... while the
    // position is smaller than the length.
    for (qsizetype position = 2, index = 0; position + 1 < text.size(); position += 2, ++index) {
        const int current = hexPair(text, position);
        const int mixed = current ^ quint8(key[index % key.size()]);
        // Undoes the sum modulo 255: with previous 10 and a stored 72 mixed with key byte 3 back
        // to 75, the byte is 75 - 10 = 65.
        const int plain = previous < mixed ? mixed - previous : mixed - previous + 255;
        bytes.append(char(plain));
        previous = current;
    }
    // A wrong key yields other bytes, not an error.
    return codec::fromGbkLossy(bytes);
}

} // namespace

QString defaultScrambleKey() {
    static const QString builtIn = QStringLiteral("YBQUMFEK");
    // Settings are read on each call, so a changed setting applies to the next scramble.
    const QSettings settings(QStringLiteral("qzsm"), QStringLiteral("qzsm"));
    const QString configured =
        settings.value(QStringLiteral("security/defaultScrambleKey"), builtIn).toString();
    // An emptied setting must not leave the scrambler without a key.
    return configured.isEmpty() ? builtIn : configured;
}

QString passwordKey() {
    static const QString builtIn = QStringLiteral("KMZRVQEJNYX");
    const QSettings settings(QStringLiteral("qzsm"), QStringLiteral("qzsm"));
    const QString configured =
        settings.value(QStringLiteral("security/passwordKey"), builtIn).toString();
    return configured.isEmpty() ? builtIn : configured;
}

QString ScrambleText(const QString& text, const QString& key, bool encode) {
    const QByteArray keyBytes = codec::toGbk(effectiveKey(key));
    return encode ? encodeText(text, keyBytes) : decodeText(text, keyBytes);
}

int RunProgramAndWait(const QString& commandLine, const QString& workingFolder, int showWindow,
                      QIODevice* standardOutput) {
    Q_UNUSED(showWindow)
    QStringList arguments = QProcess::splitCommand(commandLine);
    // An empty or blank command line runs nothing and reports 0, the same as a program that could
    // not start.
    if (arguments.isEmpty())
        return 0;
    const QString program = arguments.takeFirst();
    QProcess process;
    process.setWorkingDirectory(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Without a device, the child's output is forwarded to this process's own output instead of
    // being buffered.
    if (!standardOutput)
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return 0;
    process.waitForFinished(-1);
    // Output is collected only after the child ends, so the device receives all of it in one
    // write.
    if (standardOutput)
        standardOutput->write(process.readAllStandardOutput());
    // A crash gives -1; a normal exit gives its code, which can itself be 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString GetTempDirectory() {
    // The slash is added before converting, so the result ends with the native separator.
    return QDir::toNativeSeparators(QDir::tempPath() + u'/').left(255);
}

int PosFrom(const QString& sub, const QString& text, int start) {
    // A start below 1 or an empty sub gives 0 without searching.
    if (start < 1 || sub.isEmpty())
        return 0;
    // indexOf counts from 0, so start 1 searches from index 0; PosFrom("b", "abc", 1) finds index
    // 1 and returns 2, and a miss gives -1 + 1 = 0.
    return int(text.indexOf(sub, start - 1)) + 1;
}

bool DeletePath(const QString& path) {
    const QFileInfo info(path);
    // A symbolic link to a folder is removed as a link, not followed into the folder.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    // A dangling link does not exist for QFileInfo but is still a symlink, so it is removed too;
    // any other missing path returns false.
    return info.exists() || info.isSymLink() ? QFile::remove(path) : false;
}

namespace {

ShellOpener& shellOpener() {
    // The default opener treats a path without a scheme as a local file relative to the current
    // folder.
    static ShellOpener opener = [](const QString& pathOrAddress) {
        QDesktopServices::openUrl(
            QUrl::fromUserInput(pathOrAddress, QDir::currentPath(), QUrl::AssumeLocalFile));
    };
    return opener;
}

} // namespace

void ShellOpen(const QString& pathOrAddress) {
    shellOpener()(pathOrAddress);
}

ShellOpener setShellOpener(ShellOpener opener) {
    // std::exchange stores the new opener and returns the old one, so a test can put it back
    // afterwards.
    return std::exchange(shellOpener(), std::move(opener));
}

} // namespace qz::common
