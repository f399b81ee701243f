/*
 * Keeps database passwords in the desktop keyring under the service name "qzsm", with the
 * connection text as the key. With QtKeychain, each asynchronous keyring job is run to its end in
 * a local event loop, so read and write return a plain result. Without it, read finds nothing and
 * write reports failure.
 */
#include "PasswordKeyring.h"

#ifdef QZSM_WITH_KEYCHAIN
#include <QEventLoop>
#include <qt6keychain/keychain.h>
#endif

namespace qz::qzhost::PasswordKeyring {

#ifdef QZSM_WITH_KEYCHAIN

namespace {

const QString Service = QStringLiteral("qzsm");

// Runs a job of the keyring to its end; false when it failed.
bool finish(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself once it has finished.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before start(), so a job that finishes at once still ends the loop.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Blocks here until the job finishes, while still handling other events.
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

bool builtIn() {
    return true;
}

std::optional<QString> read(const QString& connection) {
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(connection);
    if (!finish(job))
        return std::nullopt;
    return job.textData();
}

bool write(const QString& connection, const QString& password) {
    QKeychain::WritePasswordJob job(Service);
    job.setKey(connection);
    job.setTextData(password);
    return finish(job);
}

#else

bool builtIn() {
    return false;
}

std::optional<QString> read(const QString&) {
    return std::nullopt;
}

bool write(const QString&, const QString&) {
    return false;
}

#endif

} // namespace qz::qzhost::PasswordKeyring
