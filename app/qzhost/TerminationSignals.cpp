/*
 * Turns SIGTERM and SIGINT into a Qt signal through a socket pair. The handler writes one byte to
 * one end, and a QSocketNotifier on the other end wakes the event loop. readSignal() then reads
 * the byte and emits requested() with a running count. endSessionOnRequest() closes the windows on
 * the first request and ends the event loop on any later one.
 */
#include "TerminationSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <sys/socket.h>
#include <unistd.h>

namespace qz::qzhost {

namespace {

// [0] written by the handler, [1] read by the event loop.
int signalSockets[2] = {-1, -1};

// Only write() is called here, since it may be used inside a signal handler; a failure is ignored.
void onSignal(int) {
    const char byte = 1;
    if (::write(signalSockets[0], &byte, 1) < 0) {
        // Nothing a signal handler could do about it.
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    // When this fails, no notifier or handler is installed, and the destructor then restores
    // nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &m_previousTerm);
    sigaction(SIGINT, &action, &m_previousInt);
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier)
        return;
    // The old handlers come back before the sockets close, so the handler never writes to a
    // descriptor that is closed.
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    sigaction(SIGINT, &m_previousInt, nullptr);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void TerminationSignals::readSignal() {
    char byte = 0;
    if (::read(signalSockets[1], &byte, 1) == 1)
        Q_EMIT requested(++m_count);
}

void endSessionOnRequest(TerminationSignals& source) {
    QObject::connect(&source, &TerminationSignals::requested, &source, [](int count) {
        // A later request ends the loop with exit code 0, even while windows are still open.
        if (count > 1) {
            QCoreApplication::exit(0);
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QApplication::closeAllWindows();
    });
}

} // namespace qz::qzhost
